/*
 * Holds a sound as float samples that are either supplied directly or rendered from a synth
 * description. A described clip is rendered on first use: SampleRate, Length and Samples call
 * Prepare, which does the work once and remembers it in rendered_. Prepare and SetSamples raise
 * version_ when they replace the samples.
 */
#include "AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace clackrun {

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Base<Asset>().Field("synth", &AudioClip::synth).Validate(&AudioClip::Check);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : samples_(std::move(samples)), sampleRate_(sampleRate), rendered_(true), fromSamples_(true) {
    SetName(std::move(name));
}

// Renders at once instead of on first use, and does not catch a SynthError, so a bad description
// fails in the caller. Prepare logs the error instead.
std::unique_ptr<AudioClip> AudioClip::Synthesize(std::string name, const SynthDescription& description) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->synth = description;
    clip->samples_ = RenderSynth(description);
    clip->sampleRate_ = description.sampleRate;
    clip->rendered_ = true;
    return clip;
}

// Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, std::span<const int16_t> pcm) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_unique<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

void AudioClip::Prepare() const {
    if (rendered_) return;
    // Set before rendering, so a failing description is tried and logged once; the clip then stays
    // empty.
    rendered_ = true;
    try {
        samples_ = RenderSynth(synth);
        sampleRate_ = synth.sampleRate;
    } catch (const SynthError& e) {
        Log::Error("Audio clip '{}': {}", Name(), e.what());
        samples_.clear();
    }
    ++version_;
}

int AudioClip::SampleRate() const {
    Prepare();
    return sampleRate_;
}

double AudioClip::Length() const {
    Prepare();
    // 22050 samples at 44100 per second give 0.5 seconds; a rate of zero or less gives 0 and
    // avoids the division.
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0;
}

// The span views samples_ directly, so a later SetSamples invalidates it.
std::span<const float> AudioClip::Samples() const {
    Prepare();
    return samples_;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    auto samples = Samples();
    std::vector<int16_t> pcm(samples.size());
    // Without the clamp, a sample beyond 1 would not fit into 16 bits.
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    return pcm;
}

void AudioClip::SetSamples(int sampleRate, std::vector<float> samples) {
    sampleRate_ = sampleRate;
    samples_ = std::move(samples);
    rendered_ = true;
    fromSamples_ = true;
    ++version_;
}

void AudioClip::Check(ValidationReport& report) const {
    // Supplied samples do not come from synth, so its contents are not judged.
    if (fromSamples_) return;
    std::vector<std::string> problems;
    CheckSynthDescription(synth, problems);
    for (std::string& p : problems) report.Error(std::move(p));
}

}  // namespace clackrun

#include "AudioClip.h"

#include <algorithm>
#include <cmath>

namespace clackrun {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

std::unique_ptr<AudioClip> AudioClip::Synthesize(std::string name, const SynthDescription& description) {
    auto clip = std::make_unique<AudioClip>(std::move(name), description.sampleRate, RenderSynth(description));
    clip->madeToLoop_ = description.loop;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, std::span<const int16_t> pcm) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_unique<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    return pcm;
}

void AudioClip::SetSamples(int sampleRate, std::vector<float> samples) {
    sampleRate_ = sampleRate;
    samples_ = std::move(samples);
    ++version_;
}

}  // namespace clackrun

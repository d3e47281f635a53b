#pragma once
// A sound asset: mono samples at one rate, played by voices of the AudioEngine.
// Content describes a clip by its synth description, rendered the first time
// the samples are needed (or at Prepare); code may also make one from samples.
// The engine uploads a clip on first play and frees the upload once the clip
// dies, stopping any voice still playing it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SynthDescription.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/scene/Asset.h"

namespace clackrun {

class AudioClip final : public Asset {
public:
    static void Describe(Type<AudioClip>& type);

    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    // Renders at once; throws SynthError for a description that does not parse.
    static std::unique_ptr<AudioClip> Synthesize(std::string name, const SynthDescription& description);
    // 16-bit data, scaled to -1..1.
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, std::span<const int16_t> pcm);

    // Renders the description now, so the first play does not. A description
    // that does not render logs an error and leaves the clip silent and empty.
    void Prepare() const;

    int SampleRate() const;  // Hz
    int Channels() const { return 1; }
    size_t Frames() const { return Samples().size(); }
    double Length() const;  // seconds
    // True when the description asked for a seamless loop; sources still choose to loop.
    bool MadeToLoop() const { return synth.loop && !fromSamples_; }

    std::span<const float> Samples() const;
    // Samples as 16-bit, clamped; for devices that take no float data.
    std::vector<int16_t> ToPcm16() const;

    // Bumped whenever the samples change, so an upload can tell it is stale.
    uint32_t Version() const { return version_; }
    void SetSamples(int sampleRate, std::vector<float> samples);

    SynthDescription synth;  // what content gives; unused once samples are set in code

private:
    void Check(ValidationReport& report) const;

    mutable std::vector<float> samples_;
    mutable int sampleRate_ = 44100;
    mutable uint32_t version_ = 1;
    mutable bool rendered_ = false;
    bool fromSamples_ = false;
};

}  // namespace clackrun

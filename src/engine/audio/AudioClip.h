#pragma once
// A sound asset: mono samples at one rate, played by voices of the AudioEngine.
// A clip is rendered from a SynthDescription when it loads, or made from sample
// data in code. The engine uploads it on first play and frees the upload once
// the clip dies, stopping any voice still playing it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SynthDescription.h"
#include "engine/core/Object.h"

namespace clackrun {

class AudioClip final : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    static std::unique_ptr<AudioClip> Synthesize(std::string name, const SynthDescription& description);
    // 16-bit data, scaled to -1..1.
    static std::unique_ptr<AudioClip> FromPcm16(std::string name, int sampleRate, std::span<const int16_t> pcm);

    // The asset name, as content and the played-sound records refer to it.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return 1; }
    size_t Frames() const { return samples_.size(); }
    double Length() const { return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0; }  // s
    // True when the description asked for a seamless loop; sources still choose to loop.
    bool MadeToLoop() const { return madeToLoop_; }

    std::span<const float> Samples() const { return samples_; }
    // Samples as 16-bit, clamped; for devices that take no float data.
    std::vector<int16_t> ToPcm16() const;

    // Bumped whenever the samples change, so an upload can tell it is stale.
    uint32_t Version() const { return version_; }
    void SetSamples(int sampleRate, std::vector<float> samples);

private:
    std::string name_;
    int sampleRate_ = 44100;  // Hz
    std::vector<float> samples_;
    uint32_t version_ = 1;
    bool madeToLoop_ = false;
};

}  // namespace clackrun

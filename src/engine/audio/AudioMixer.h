#pragma once
// A mixing tree asset: named groups, each with a level in dB, whose gains multiply
// down the tree (Master above Music, SFX, UI ...). Voices are routed to a group
// and sound at their own volume times the group's gain. Levels are set through
// exposed parameters by name, in dB; -80 dB and below is silence.
// Groups live as long as their mixer; hold them by Ref.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Type.h"

#include "engine/scene/Asset.h"

namespace clackrun {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb);

    const std::string& Name() const { return name_; }
    AudioMixerGroup* Parent() const { return parent_; }
    AudioMixer& Mixer() const { return *mixer_; }

    float VolumeDb() const { return volumeDb_; }  // this group's own level, dB
    void SetVolumeDb(float db);
    // Linear gain of this group times every group above it.
    float Gain() const;

private:
    AudioMixer* mixer_;
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

// One group as content writes it.
struct AudioMixerGroupSetting {
    static void Describe(Type<AudioMixerGroupSetting>& type);

    std::string name;
    std::string parent;   // an earlier group's name; empty hangs it under the first group
    float volume = 0;     // dB
    std::string exposed;  // the parameter that sets its level, if any
};

class AudioMixer final : public Asset {
public:
    static void Describe(Type<AudioMixer>& type);

    static constexpr float kSilenceDb = -80;  // at or below: gain 0
    static constexpr float kMaxDb = 20;
    static float DbToGain(float db);
    // dB of a linear gain; 0 gives kSilenceDb.
    static float GainToDb(float gain);

    explicit AudioMixer(std::string name = "Mixer");
    // Reads {"name", "groups": [{"name", "parent", "volume" (dB), "exposed"}]}.
    // Throws std::runtime_error naming the place of a fault.
    static std::unique_ptr<AudioMixer> FromJson(const nlohmann::json& asset);

    // With no parent a group hangs under the root, or is the root when it is the first.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr, float volumeDb = 0);
    // The first group of that name in the order they were added, or nullptr.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerGroup* Root() const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const;

    // Makes a group's level settable by name. A later Expose of the name replaces it.
    void Expose(std::string parameter, AudioMixerGroup& group);
    // False, and nothing changes, for a parameter that is not exposed. dB is
    // clamped to kSilenceDb..kMaxDb.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;

    // The authored tree. Group objects are made from it on first use; after that
    // only AddGroup changes the tree.
    std::vector<AudioMixerGroupSetting> groups;

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* Find(std::string_view parameter) const;
    void Build() const;
    void Check(ValidationReport& report) const;

    mutable std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    mutable std::vector<Parameter> parameters_;
    mutable bool built_ = false;
};

}  // namespace clackrun

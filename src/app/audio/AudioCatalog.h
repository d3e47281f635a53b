#pragma once
// The designer's table from sound cue to clip, bus and volume. The game plays
// sounds by cue through AudioSystem, never by clip.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Asset.h"

namespace clackrun {

enum class AudioCue {
    None = 0,
    BackgroundMusic = 100,
    UiClick = 200,
    UiConfirm = 201,
    UiCancel = 202,
    UiReward = 203,
    UiError = 204,
    Teleport = 300,
    PlayerDie = 301,
    LevelUp = 302,
    Shield = 303,
    Rebirth = 304,
    WinsBonus = 305,
};

enum class AudioBus { Sfx = 0, Ui = 1, Music = 2 };

// The enum's name, for logs: "LevelUp".
std::string AudioCueName(AudioCue cue);

class AudioCatalog final : public Asset {
public:
    struct Entry {
        static void Describe(Type<Entry>& type);
        AudioCue Cue() const { return cue; }
        AudioClip* Clip() const { return clip.Get(); }
        AudioBus Bus() const { return bus; }
        float Volume() const { return volume; }
        bool Loop() const { return loop; }

        AudioCue cue = AudioCue::None;
        Ref<AudioClip> clip;
        AudioBus bus = AudioBus::Sfx;
        float volume = 1;  // linear, 0..1
        bool loop = false;
    };

    static void Describe(Type<AudioCatalog>& type);

    // The entry for a cue; the table is built on first use and kept, so later
    // edits of entries are not seen. The first entry of a cue wins.
    bool TryGet(AudioCue cue, const Entry*& entry);

    std::vector<Entry> entries;

private:
    bool built_ = false;
    std::unordered_map<int, size_t> lookup_;  // cue value -> index in entries
};

}  // namespace clackrun

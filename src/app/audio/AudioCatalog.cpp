/*
 * Finds the entry of a cue through a hash index from cue value to position in the entry list,
 * built by the first lookup. The Describe methods bind the list and the fields of its entries to
 * the names the type system knows them by.
 */
#include "AudioCatalog.h"

#include "engine/core/Log.h"

namespace clackrun {

std::string AudioCueName(AudioCue cue) {
    for (const auto& [name, value] : EnumSlot<AudioCue>::names) {
        if (value == static_cast<int64_t>(cue)) return name;
    }
    return std::to_string(static_cast<int>(cue));
}

void AudioCatalog::Entry::Describe(Type<Entry>& type) {
    type.Field("cue", &Entry::cue)
        .Field("clip", &Entry::clip)
        .Field("bus", &Entry::bus)
        .Field("volume", &Entry::volume)
        .Field("loop", &Entry::loop);
}

void AudioCatalog::Describe(Type<AudioCatalog>& type) {
    type.Base<Asset>().Field("entries", &AudioCatalog::entries);
}

bool AudioCatalog::TryGet(AudioCue cue, const Entry*& entry) {
    entry = nullptr;
    if (!built_) {
        built_ = true;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Unassigned rows stay out of the index, so several of them raise no duplicate error.
            if (entries[i].cue == AudioCue::None) continue;
            if (!lookup_.emplace(static_cast<int>(entries[i].cue), i).second) {
                Log::Error("[AudioCatalog] Duplicate cue: {}.", AudioCueName(entries[i].cue));
            }
        }
    }
    auto it = lookup_.find(static_cast<int>(cue));
    // The index holds positions, not pointers, so this check covers a list that has shrunk since
    // the index was built.
    if (it == lookup_.end() || it->second >= entries.size()) return false;
    entry = &entries[it->second];
    return true;
}

}  // namespace clackrun

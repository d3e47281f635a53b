/*
 * Finds sounds by id and picks the name to display for them.
 */
#include "SoundList.h"

#include "engine/core/Strings.h"

namespace clackrun {

void SoundData::Describe(Type<SoundData>& type) {
    type.Base<BaseData>()
        .Field("clip", &SoundData::clip)
        .Field("unlockedByDefault", &SoundData::unlockedByDefault)
        .Field("requiredAds", &SoundData::requiredAds);
}

std::string SoundData::DisplayName() const {
    // A name of nothing but whitespace counts as missing; a real name is returned untrimmed.
    return Strings::Trim(Name).empty() ? ID : Name;
}

void SoundList::Describe(Type<SoundList>& type) {
    type.Base<ListBaseData<SoundData>>();
}

SoundData* SoundList::GetSoundById(std::string_view soundId) const {
    std::string_view wanted = Strings::Trim(soundId);
    if (wanted.empty()) return nullptr;
    for (const Ref<SoundData>& item : Datas) {
        // Empty slots are skipped and the first match wins. Only the requested id is trimmed, not
        // the asset's.
        if (SoundData* sound = item.Get(); sound && Strings::EqualsIgnoreCase(sound->ID, wanted)) return sound;
    }
    return nullptr;
}

}  // namespace clackrun

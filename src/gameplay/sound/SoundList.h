#pragma once
// The keyboard sounds that keycaps click with: each one a data asset, and the
// catalog that lists them in shop order (loaded from
// "Data/Sounds/ShopSoundDatabaseQZL"). Owned by the content library. Lookups
// trim the id and ignore case.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "library/core/BaseData.h"
#include "library/core/ListBaseData.h"

namespace clackrun {

class SoundData final : public BaseData {
public:
    static void Describe(Type<SoundData>& type);

    AudioClip* Clip() const { return clip.Get(); }
    // Also true for a sound that needs no ad.
    bool UnlockedByDefault() const { return unlockedByDefault || requiredAds <= 0; }
    int RequiredAds() const { return std::max(0, requiredAds); }
    Sprite* ShopIcon() const { return Avatar.Get(); }
    std::string DisplayName() const;

    Ref<AudioClip> clip;
    bool unlockedByDefault = false;
    int requiredAds = 1;  // rewarded ads to unlock it in the shop
};

class SoundList final : public ListBaseData<SoundData> {
public:
    static void Describe(Type<SoundList>& type);
    static constexpr const char* kResourcePath = "Data/Sounds/ShopSoundDatabaseQZL";

    SoundData* GetFirstSound() const { return Datas.empty() ? nullptr : Datas.front().Get(); }
    SoundData* GetSoundById(std::string_view soundId) const;
    int Count() const { return static_cast<int>(Datas.size()); }
};

}  // namespace clackrun

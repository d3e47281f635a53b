/*
 * Registers the app core's enums and classes with the TypeRegistry it is given, each under a text
 * name. It is a single run of registration calls that keeps no state of its own.
 */
#include "AppTypes.h"

#include "app/AppManager.h"
#include "app/AppRemoteDatas.h"
#include "app/audio/AudioCatalog.h"
#include "app/audio/AudioCueEmitter.h"
#include "app/audio/AudioNotifySystemQZL.h"
#include "app/audio/AudioSystem.h"
#include "app/haptics/VibrationManager.h"
#include "app/save/SaveSystem.h"
#include "app/settings/DataManager.h"
#include "app/world/WorldContext.h"
#include "app/world/WorldPortal.h"
#include "app/world/WorldPortalAdsUnlock.h"
#include "app/world/WorldSpawnPoint.h"

namespace clackrun {

void RegisterAppTypes(TypeRegistry& types) {
    // C++ enumerators carry no names at run time, so each is written out here beside its value. A
    // new cue needs its own entry to be known by name.
    types.AddEnum<AudioCue>("AudioCue", {{"None", AudioCue::None},
                                         {"BackgroundMusic", AudioCue::BackgroundMusic},
                                         {"UiClick", AudioCue::UiClick},
                                         {"UiConfirm", AudioCue::UiConfirm},
                                         {"UiCancel", AudioCue::UiCancel},
                                         {"UiReward", AudioCue::UiReward},
                                         {"UiError", AudioCue::UiError},
                                         {"Teleport", AudioCue::Teleport},
                                         {"PlayerDie", AudioCue::PlayerDie},
                                         {"LevelUp", AudioCue::LevelUp},
                                         {"Shield", AudioCue::Shield},
                                         {"Rebirth", AudioCue::Rebirth},
                                         {"WinsBonus", AudioCue::WinsBonus}});
    // Each name is paired with its value, so the order of this list need not follow the enum's.
    types.AddEnum<AudioBus>("AudioBus", {{"Sfx", AudioBus::Sfx}, {"Ui", AudioBus::Ui}, {"Music", AudioBus::Music}});
    // The text is separate from the C++ class name: renaming a class leaves its registered name
    // alone unless the string is changed too.
    types.Add<AudioCatalog>("AudioCatalog");
    types.Add<SaveSystem>("SaveSystem");
    types.Add<DataManager>("DataManager");
    types.Add<AudioSystem>("AudioSystem");
    types.Add<VibrationManager>("VibrationManager");
    types.Add<AudioNotifySystemQZL>("AudioNotifySystemQZL");
    types.Add<AudioCueEmitter>("AudioCueEmitter");
    // This class and the two after it have no include of their own name; the headers above bring
    // them in.
    types.Add<SfxEmitter>("SfxEmitter");
    types.Add<MusicStarter>("MusicStarter");
    types.Add<UIButtonAudio>("UIButtonAudio");
    types.Add<AppManager>("AppManager");
    types.Add<WorldContext>("WorldContext");
    types.Add<AppRemoteDatas>("AppRemoteDatas");
    types.Add<WorldSpawnPoint>("WorldSpawnPoint");
    types.Add<WorldPortal>("WorldPortal");
    types.Add<WorldPortalAdsUnlock>("WorldPortalAdsUnlock");
}

}  // namespace clackrun

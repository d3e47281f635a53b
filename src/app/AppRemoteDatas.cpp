/*
 * Links five tuning fields to remote configuration: ListRemoteMembers pairs each key with its
 * field, and SetUp hands the object to the assigned RemoteConfigManager.
 */
#include "AppRemoteDatas.h"

#include "engine/core/Log.h"

namespace clackrun {

void AppRemoteDatas::Describe(Type<AppRemoteDatas>& type) {
    type.Base<Component>()
        .Field("remoteConfigManager", &AppRemoteDatas::remoteConfigManager)
        .Field("TimeDelayShowGift", &AppRemoteDatas::TimeDelayShowGift)
        .Field("TimeToShowInter", &AppRemoteDatas::TimeToShowInter)
        .Field("LevelShowRate", &AppRemoteDatas::LevelShowRate)
        .Field("CanShowRate", &AppRemoteDatas::CanShowRate)
        .Field("WinBoost", &AppRemoteDatas::WinBoost);
}

void AppRemoteDatas::ListRemoteMembers(RemoteMembers& members) {
    members.Add("time_delay_show_gift", TimeDelayShowGift)
        .Add("time_to_show_inter", TimeToShowInter)
        .Add("level_show_rate", LevelShowRate)
        .Add("can_show_rate", CanShowRate)
        .Add("win_boost", WinBoost);
}

void AppRemoteDatas::SetUp() {
    Singleton<AppRemoteDatas>::SetUp();
    // The singleton's own set-up comes first, so it is done even when no manager is assigned. In
    // that case nothing is bound and the fields keep their values.
    if (!remoteConfigManager) {
        Log::Error("[AppRemoteDatas] Assign Remote Config Manager.");
        return;
    }
    remoteConfigManager->Bind(*this);
}

}  // namespace clackrun

#pragma once
// Five remotely tunable values of the app, on a boot-scene object kept for the
// process. They start from the values cached by the last run and follow the
// fetched ones once remote configuration has arrived.
#include <string>

#include "library/core/Singleton.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun {

class AppRemoteDatas final : public Singleton<AppRemoteDatas>, public RemoteBindable {
public:
    static void Describe(Type<AppRemoteDatas>& type);
    void ListRemoteMembers(RemoteMembers& members) override;

    Ref<RemoteConfigManager> remoteConfigManager;
    float TimeDelayShowGift = 30;  // seconds, "time_delay_show_gift"
    float TimeToShowInter = 120;   // seconds, "time_to_show_inter"
    int LevelShowRate = 2;         // "level_show_rate"
    bool CanShowRate = true;       // "can_show_rate"
    int WinBoost = 10;             // "win_boost"

protected:
    void SetUp() override;
};

}  // namespace clackrun

/*
 * Passes the global type registry to the registration function of each module in turn, so that a
 * single call makes the types of the engine and the game known to it. Repeated calls are harmless:
 * a static flag lets only the first one through.
 */
#include "GameTypes.h"

#include "app/AppTypes.h"
#include "bots/BotsTypes.h"
#include "camera/CameraTypes.h"
#include "enemies/EnemiesTypes.h"
#include "engine/EngineTypes.h"
#include "gameplay/GameplayTypes.h"
#include "keycap/KeycapTypes.h"
#include "library/LibraryTypes.h"
#include "player/PlayerTypes.h"
#include "publisher/PublisherTypes.h"
#include "services/ServicesTypes.h"
#include "support/SupportTypes.h"
#include "ui/GameUiTypes.h"

namespace clackrun {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a nested call made from one of them returns at once.
    done = true;
    TypeRegistry& types = TypeRegistry::Global();
    RegisterEngineTypes(types);
    RegisterServicesTypes(types);
    RegisterLibraryTypes(types);
    RegisterPublisherTypes(types);
    RegisterAppTypes(types);
    RegisterGameplayTypes(types);
    RegisterKeycapTypes(types);
    RegisterGameUiTypes(types);
    RegisterPlayerTypes(types);
    RegisterCameraTypes(types);
    RegisterSupportTypes(types);
    RegisterBotsTypes(types);
    RegisterEnemiesTypes(types);
}

}  // namespace clackrun

#include "SupportTypes.h"

#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"

namespace clackrun {

void RegisterSupportTypes(TypeRegistry& types) {
    types.Add<TeleportBlinkScreen>("TeleportBlinkScreen");
    types.Add<TeleportPresentationSystem>("TeleportPresentationSystem");
    types.Add<CheatSystemQZL>("CheatSystemQZL");
}

}  // namespace clackrun

#include "SupportTypes.h"

#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "support/tutorial/StarterTutorial.h"
#include "support/tutorial/TutorialSignalSystem.h"

namespace clackrun {

void RegisterSupportTypes(TypeRegistry& types) {
    types.Add<TeleportBlinkScreen>("TeleportBlinkScreen");
    types.Add<TeleportPresentationSystem>("TeleportPresentationSystem");
    types.Add<CheatSystemQZL>("CheatSystemQZL");
    types.Add<TutorialSignalSystem>("TutorialSignalSystem");
    types.Add<StarterTutorial>("StarterTutorial");
}

}  // namespace clackrun

#include "SupportTypes.h"

#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "support/tools/ColliderGizmoTool.h"
#include "support/tools/MissingScriptCleaner.h"
#include "support/tools/PlayerLevelBalanceTool.h"
#include "support/tools/SurfaceSnapper.h"
#include "support/tutorial/StarterTutorial.h"
#include "support/tutorial/TutorialSignalSystem.h"

namespace clackrun {

void RegisterSupportTypes(TypeRegistry& types) {
    types.Add<TeleportBlinkScreen>("TeleportBlinkScreen");
    types.Add<TeleportPresentationSystem>("TeleportPresentationSystem");
    types.Add<CheatSystemQZL>("CheatSystemQZL");
    types.Add<TutorialSignalSystem>("TutorialSignalSystem");
    types.Add<StarterTutorial>("StarterTutorial");
    types.AddEnum<SurfaceSnapCastDirectionQZL>(
        "SurfaceSnapCastDirectionQZL", {{"WorldDown", SurfaceSnapCastDirectionQZL::WorldDown},
                                        {"TransformDown", SurfaceSnapCastDirectionQZL::TransformDown},
                                        {"CustomWorldDirection", SurfaceSnapCastDirectionQZL::CustomWorldDirection}});
    types.AddEnum<SurfaceSnapHitModeQZL>("SurfaceSnapHitModeQZL",
                                         {{"ClosestValidHit", SurfaceSnapHitModeQZL::ClosestValidHit},
                                          {"HighestPoint", SurfaceSnapHitModeQZL::HighestPoint},
                                          {"BestNormalMatch", SurfaceSnapHitModeQZL::BestNormalMatch}});
    types.AddEnum<SurfaceSnapRotationModeQZL>(
        "SurfaceSnapRotationModeQZL", {{"DoNotRotate", SurfaceSnapRotationModeQZL::DoNotRotate},
                                       {"AlignUpToSurfaceNormal", SurfaceSnapRotationModeQZL::AlignUpToSurfaceNormal}});
    types.Add<SurfaceSnapper>("SurfaceSnapper");
    types.Add<ColliderGizmoTool>("ColliderGizmoTool");
    types.Add<MissingScriptCleaner>("MissingScriptCleaner");
    types.Add<PlayerLevelBalanceTool>("PlayerLevelBalanceTool");
}

}  // namespace clackrun

/*
 * Enters the support module's component classes, the tutorial step record and their enumerations
 * into the TypeRegistry it is given, each under a text name. The function keeps no state of its
 * own, so everything it does ends up in that registry. Enumerations and nested records go in ahead
 * of the class that declares them, and HintView goes in ahead of the markers built on it. A new
 * entry should keep to that order.
 */
#include "SupportTypes.h"

#include "support/hints/HintView.h"
#include "support/hints/RebirthHintView.h"
#include "support/hints/TrailHintView.h"
#include "support/hints/TutorialGatedHintView.h"
#include "support/outline/OutlineVisibilityLayerController.h"
#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"
#include "support/tools/ColliderGizmoTool.h"
#include "support/tools/MissingScriptCleaner.h"
#include "support/tools/PlayerLevelBalanceTool.h"
#include "support/tools/SurfaceSnapper.h"
#include "support/tutorial/StarterTutorial.h"
#include "support/tutorial/TutorialSignalSystem.h"
#include "support/tutorial/WorldFlowIndicatorQZL.h"

namespace clackrun {

void RegisterSupportTypes(TypeRegistry& types) {
    types.Add<TeleportBlinkScreen>("TeleportBlinkScreen");
    types.Add<TeleportPresentationSystem>("TeleportPresentationSystem");
    types.Add<CheatSystemQZL>("CheatSystemQZL");
    types.Add<TutorialSignalSystem>("TutorialSignalSystem");
    types.Add<WorldFlowIndicatorQZL>("WorldFlowIndicatorQZL");
    using Mode = StarterTutorial::StepCompleteMode;
    // The compiler does not tie these strings to the enumerators. Renaming an enumerator leaves
    // its text unchanged, and a new enumerator has no name in the registry until it gets a row
    // here.
    types.AddEnum<Mode>("StepCompleteMode", {{"Signal", Mode::Signal},
                                             {"Delay", Mode::Delay},
                                             {"ReachTarget", Mode::ReachTarget},
                                             {"StageIndexReached", Mode::StageIndexReached},
                                             {"WinsAtLeast", Mode::WinsAtLeast},
                                             {"GainTierSelected", Mode::GainTierSelected},
                                             {"Always", Mode::Always}});
    using Reach = StarterTutorial::ReachCheckMode;
    // The registered name leaves out the enclosing class, so an enumeration called ReachCheckMode
    // in some other class would ask for the same name.
    types.AddEnum<Reach>("ReachCheckMode", {{"HorizontalDistance", Reach::HorizontalDistance},
                                            {"XAxisOnly", Reach::XAxisOnly},
                                            {"ZAxisOnly", Reach::ZAxisOnly},
                                            {"Full3DDistance", Reach::Full3DDistance}});
    // A step is a type nested in StarterTutorial, yet it is registered as an entry of its own,
    // ahead of the tutorial.
    types.Add<StarterTutorial::TutorialStep>("TutorialStep");
    types.Add<StarterTutorial>("StarterTutorial");
    // Covers all nine anchors of HintView. HintView::GetPivot turns the chosen one into a point:
    // "TopLeft" stands for value 5 and gives (0, 1).
    types.AddEnum<HintView::HintAnchor>("HintAnchor", {{"Center", HintView::HintAnchor::Center},
                                                       {"Top", HintView::HintAnchor::Top},
                                                       {"Bottom", HintView::HintAnchor::Bottom},
                                                       {"Left", HintView::HintAnchor::Left},
                                                       {"Right", HintView::HintAnchor::Right},
                                                       {"TopLeft", HintView::HintAnchor::TopLeft},
                                                       {"TopRight", HintView::HintAnchor::TopRight},
                                                       {"BottomLeft", HintView::HintAnchor::BottomLeft},
                                                       {"BottomRight", HintView::HintAnchor::BottomRight}});
    using Motion = HintView::HintMotionMode;
    // A combined mode is one value, not a set of flags. HintView's Uses methods split it up:
    // "BobPulseAndRotate" answers true to UsesBob, UsesPulse and UsesWiggle, and false to
    // UsesHandPoint.
    types.AddEnum<Motion>("HintMotionMode", {{"None", Motion::None},
                                             {"Bob", Motion::Bob},
                                             {"Pulse", Motion::Pulse},
                                             {"BobAndPulse", Motion::BobAndPulse},
                                             {"RotateWiggle", Motion::RotateWiggle},
                                             {"HandPointRotate", Motion::HandPointRotate},
                                             {"BobPulseAndRotate", Motion::BobPulseAndRotate},
                                             {"BobPulseAndHandPointRotate", Motion::BobPulseAndHandPointRotate}});
    // Its anchor and motionMode fields have the two enumeration types registered just above.
    types.Add<HintView>("HintView");
    types.Add<TutorialGatedHintView>("TutorialGatedHintView");
    // This marker and TrailHintView both name TutorialGatedHintView as their base when they
    // describe themselves, so they follow it here.
    types.Add<RebirthHintView>("RebirthHintView");
    types.Add<TrailHintView>("TrailHintView");
    types.Add<OutlineVisibilityLayerController>("OutlineVisibilityLayerController");
    // The surface snap enumerations stand at namespace level, so each is registered under its full
    // C++ name, suffix included.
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

#include "SupportTypes.h"

#include "support/teleport/TeleportBlinkScreen.h"
#include "support/teleport/TeleportPresentationSystem.h"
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
    types.AddEnum<Mode>("StepCompleteMode", {{"Signal", Mode::Signal},
                                             {"Delay", Mode::Delay},
                                             {"ReachTarget", Mode::ReachTarget},
                                             {"StageIndexReached", Mode::StageIndexReached},
                                             {"WinsAtLeast", Mode::WinsAtLeast},
                                             {"GainTierSelected", Mode::GainTierSelected},
                                             {"Always", Mode::Always}});
    using Reach = StarterTutorial::ReachCheckMode;
    types.AddEnum<Reach>("ReachCheckMode", {{"HorizontalDistance", Reach::HorizontalDistance},
                                            {"XAxisOnly", Reach::XAxisOnly},
                                            {"ZAxisOnly", Reach::ZAxisOnly},
                                            {"Full3DDistance", Reach::Full3DDistance}});
    types.Add<StarterTutorial::TutorialStep>("TutorialStep");
    types.Add<StarterTutorial>("StarterTutorial");
}

}  // namespace clackrun

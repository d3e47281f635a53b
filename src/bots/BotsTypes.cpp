/*
 * Enters the bot enums and classes into the type registry, each under a text name. The enums go in
 * first, then the config, name and point data, then the components of a bot and its surroundings.
 * Every class is named by hand.
 */
#include "BotsTypes.h"

#include "bots/combat/BotDamageReceiver.h"
#include "bots/core/BotActor.h"
#include "bots/core/BotBrain.h"
#include "bots/core/BotConfig.h"
#include "bots/core/BotPoint.h"
#include "bots/core/BotPointGroup.h"
#include "bots/core/BotSystem.h"
#include "bots/movement/BotNavMotor.h"
#include "bots/names/BotNameDatabase.h"
#include "bots/names/BotNameSystem.h"
#include "bots/names/BotNameTag.h"
#include "bots/visual/BotAnimationDriver.h"
#include "bots/visual/BotSkinRandomizer.h"

namespace clackrun {

void RegisterBotsTypes(TypeRegistry& types) {
    // Each value is paired with its text by hand, so a value added to the enum has no name here
    // until a pair is added as well.
    types.AddEnum<BotPointType>("BotPointType", {{"Move", BotPointType::Move},
                                                 {"Entry", BotPointType::Entry},
                                                 {"Win", BotPointType::Win},
                                                 {"Treadmill", BotPointType::Treadmill}});
    types.AddEnum<BotPointAreaShape>("BotPointAreaShape",
                                     {{"Radius", BotPointAreaShape::Radius}, {"Box", BotPointAreaShape::Box}});
    // The text is separate from the class name: renaming the class in code leaves the registered
    // name as it was unless the string is edited too.
    types.Add<BotConfig>("BotConfig");
    types.Add<BotNameDatabase>("BotNameDatabase");
    types.Add<BotPoint>("BotPoint");
    types.Add<BotPointGroup>("BotPointGroup");
    types.Add<BotSystem>("BotSystem");
    types.Add<BotActor>("BotActor");
    types.Add<BotBrain>("BotBrain");
    types.Add<BotNavMotor>("BotNavMotor");
    types.Add<BotAnimationDriver>("BotAnimationDriver");
    types.Add<BotSkinRandomizer>("BotSkinRandomizer");
    types.Add<BotNameSystem>("BotNameSystem");
    types.Add<BotNameTag>("BotNameTag");
    types.Add<BotDamageReceiver>("BotDamageReceiver");
}

}  // namespace clackrun

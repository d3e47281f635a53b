#include "BotsTypes.h"

#include "bots/combat/BotDamageReceiver.h"

namespace clackrun {

void RegisterBotsTypes(TypeRegistry& types) {
    types.Add<BotDamageReceiver>("BotDamageReceiver");
}

}  // namespace clackrun

#include "BotDamageReceiver.h"

namespace clackrun {

void BotDamageReceiver::Describe(Type<BotDamageReceiver>& type) {
    type.Base<DamageReceiver>();
}

}  // namespace clackrun

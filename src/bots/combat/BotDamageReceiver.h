#pragma once
// Makes a bot a damage target like the player: enemies scan it, damage
// triggers and stage areas find it through its colliders, and killing it asks
// the bot's brain to die.
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun {

class BotDamageReceiver final : public DamageReceiver {
public:
    static void Describe(Type<BotDamageReceiver>& type);

    bool IsKilled() const override { return killed; }
    void Kill() override { killed = true; }

private:
    bool killed = false;
};

}  // namespace clackrun

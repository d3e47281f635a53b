#pragma once
// Makes a bot a damage target like the player: enemies scan it, damage
// triggers and stage areas find it through its colliders, and killing it asks
// the bot's brain to die. A bot whose object has gone inactive counts as killed.
#include "gameplay/world_objects/DamageReceiver.h"

namespace clackrun {

class BotActor;

class BotDamageReceiver final : public DamageReceiver {
public:
    static void Describe(Type<BotDamageReceiver>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsKilled() const override;
    bool CanReceiveDamage() const override { return IsAlive() && !IsInvulnerable() && !IsInSafeZone(); }
    void Kill() override;

    Ref<BotActor> actor;
    bool killed = false;
};

}  // namespace clackrun

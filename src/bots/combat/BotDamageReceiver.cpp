/*
 * Passes a kill on to the bot's brain and reports whether the bot still counts as a target.
 * Enabling clears the killed flag and registers the receiver; disabling undoes the registration
 * and clears the stage.
 */
#include "BotDamageReceiver.h"

#include "bots/core/BotActor.h"
#include "bots/core/BotBrain.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

void BotDamageReceiver::Describe(Type<BotDamageReceiver>& type) {
    type.Base<DamageReceiver>().Field("actor", &BotDamageReceiver::actor).Field("killed", &BotDamageReceiver::killed);
}

void BotDamageReceiver::OnCreate() {
    if (!actor) Log::Error("[BotDamageReceiver] Assign Actor.");
}

void BotDamageReceiver::OnEnable() {
    killed = false;
    RegisterReceiver();
}

void BotDamageReceiver::OnDisable() {
    UnregisterReceiver();
    ClearStage();
}

bool BotDamageReceiver::IsKilled() const {
    const BotActor* a = actor.Get();
    // A receiver without an actor reads as killed, so Kill returns early for it.
    return killed || !a || !a->Owner().ActiveInHierarchy();
}

void BotDamageReceiver::Kill() {
    if (IsKilled()) return;
    // Set before the brain is asked, so a repeated Kill during the death returns at the check
    // above.
    killed = true;
    BotActor* a = actor.Get();
    BotBrain* brain = a ? a->Brain() : nullptr;
    if (!brain) {
        Log::Error("[BotDamageReceiver] Cannot kill bot because Actor or Brain is missing.");
        return;
    }
    brain->RequestDie();
}

}  // namespace clackrun

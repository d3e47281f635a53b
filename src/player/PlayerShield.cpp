/*
 * Runs a game-time countdown that shows a visual and extends the damage receiver's
 * invulnerability. ActivateShield sets the end time, OnFrame watches for it, and EndShield closes
 * the shield by whichever path it ends, raising the end event at most once per run.
 */
#include "player/PlayerShield.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "player/PlayerDamageReceiver.h"

namespace clackrun {

void PlayerShield::Describe(Type<PlayerShield>& type) {
    type.Base<Component>()
        .Field("damageReceiver", &PlayerShield::damageReceiver)
        .Field("shieldVisualRoot", &PlayerShield::shieldVisualRoot)
        .Field("onShieldStarted", &PlayerShield::onShieldStarted)
        .Field("onShieldEnded", &PlayerShield::onShieldEnded)
        .Field("debugLog", &PlayerShield::debugLog)
        .Field("isActive", &PlayerShield::isActive)
        .Action("ActivateShield", &PlayerShield::ActivateShield)
        .Action("EndShield", &PlayerShield::EndShieldNow);
}

void PlayerShield::OnCreate() {
    if (!damageReceiver) Log::Error("[PlayerShield] Damage Receiver is missing: the shield cannot protect.");
    if (SceneObject* visual = shieldVisualRoot.Get()) visual->SetActive(false);
}

void PlayerShield::OnFrame() {
    if (isActive && Time::GameTime() >= endsAt) EndShield(true);
}

// Calling this while a shield runs restarts the full duration and raises the start event again;
// time left over is not added.
void PlayerShield::ActivateShield() {
    PlayerDamageReceiver* receiver = damageReceiver.Get();
    // A shield that showed without protecting would promise the player what it cannot keep.
    if (!receiver) {
        Log::Error("[PlayerShield] Damage Receiver is missing: the shield cannot protect.");
        return;
    }
    double now = Time::GameTime();
    isActive = true;
    endsAt = now + DurationSeconds;
    // Only ever extends the window. At time 100, a receiver already invulnerable until 115 keeps
    // 115, while the shield itself ends at 110.
    receiver->invulnerableUntil = std::max(receiver->invulnerableUntil, now + DurationSeconds);
    if (SceneObject* visual = shieldVisualRoot.Get()) visual->SetActive(true);
    onShieldStarted.Invoke();
    if (debugLog) Log::Info("[PlayerShield] Shield activated for {:.0f} seconds.", DurationSeconds);
}

void PlayerShield::EndShield(bool raiseEvent) {
    // Hidden before the active check, so the visual goes off even when no shield is running.
    if (SceneObject* visual = shieldVisualRoot.Get()) visual->SetActive(false);
    if (!isActive) return;
    // Cleared before the event, so a listener may start a new shield without having it switched
    // off here.
    isActive = false;
    if (raiseEvent) onShieldEnded.Invoke();
}

float PlayerShield::RemainingSeconds() const {
    return isActive ? static_cast<float>(std::max(0.0, endsAt - Time::GameTime())) : 0.0f;
}

}  // namespace clackrun

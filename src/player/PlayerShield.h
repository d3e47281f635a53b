#pragma once
// A timed shield: for DurationSeconds of game time it shows its visual and
// keeps the player's damage receiver invulnerable. Ending it early hides it
// and leaves the receiver's window as it was. Without a receiver it stays off.
#include "engine/core/DesignerEvent.h"
#include "engine/scene/Component.h"

namespace clackrun {

class PlayerDamageReceiver;
class SceneObject;

class PlayerShield final : public Component {
public:
    static constexpr float DurationSeconds = 10;

    static void Describe(Type<PlayerShield>& type);

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { EndShield(false); }

    void ActivateShield();
    void EndShield(bool raiseEvent = true);
    void EndShieldNow() { EndShield(true); }

    bool IsActive() const { return isActive; }
    float RemainingSeconds() const;

    Ref<PlayerDamageReceiver> damageReceiver;
    Ref<SceneObject> shieldVisualRoot;  // optional
    DesignerEvent onShieldStarted;
    DesignerEvent onShieldEnded;
    bool debugLog = false;
    bool isActive = false;
    double endsAt = 0;  // game seconds
};

}  // namespace clackrun

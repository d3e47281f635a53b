#pragma once
// A platform that fades away once the player steps into its zone, stays gone a
// while and comes back: the colliders hold until the fade ends, and return only
// when the platform is whole again. A player still on the zone when it returns
// starts the next round at once. The fade is a per-renderer colour override, so
// the shared material never changes; use a transparent material to see it.
#include <vector>

#include "engine/scene/Component.h"

namespace clackrun {

class Collider;
class MeshRenderer;
class WorldTriggerZone;

class VisibilityPlatform final : public Component {
public:
    enum class State { Ready = 0, FadingOut = 1, Hidden = 2, FadingIn = 3 };

    static void Describe(Type<VisibilityPlatform>& type);

    // Whole and standing again, waiting for the next entry.
    void ResetPlatform();
    // Starts the fade whatever the state.
    void BeginFadeOut();
    void EnterState(State next);

    State CurrentState() const { return state; }
    float Alpha() const { return alpha; }

    Ref<WorldTriggerZone> activationZone;  // required
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<Ref<Collider>> platformColliders;
    float fadeOutDuration = 0.75f;  // seconds
    float hiddenDuration = 1.5f;
    float fadeInDuration = 0.2f;

    State state = State::Ready;
    float stateTime = 0;  // game seconds in the state

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void HandlePlayerEntered(Transform& player);
    void CompleteFadeOut();
    void BeginFadeIn();
    void CompleteFadeIn();
    void SetAlpha(float value);
    void SetRenderersEnabled(bool enabled);
    void SetCollidersEnabled(bool enabled);
    void ClearZonePlayer();

    float alpha = 1;
    Ref<WorldTriggerZone> subscribedZone;
};

}  // namespace clackrun

#pragma once
// The on-screen jump button: a touch on it presses the player's jump and the
// lift releases it, so a held button jumps as high as a held key. The only way
// off the foot of a wall on a phone.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace clackrun {

class PlayerJumpButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Type<PlayerJumpButton>& type);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override { Release(); }
    void OnPause(bool) override { Release(); }

private:
    void Release();

    int pointer = -1;  // the finger holding the button
};

}  // namespace clackrun

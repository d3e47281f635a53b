/*
 * Gives listeners a movement vector each frame and passes on the touch events of one joystick.
 * SetMainJoyStick moves the subscriptions from the old stick to the new one. OnFrame raises
 * OnChangeMoveInput with CurrentMove, which prefers the "Move" action and falls back to the stick.
 */
#include "player/ControlPositionJoyStick.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Joystick.h"

namespace clackrun {

void ControlPositionJoyStick::Describe(Type<ControlPositionJoyStick>& type) {
    type.Base<Component>()
        .Field("_mJoyStick", &ControlPositionJoyStick::_mJoyStick)
        .Field("disableWhenNotUse", &ControlPositionJoyStick::disableWhenNotUse)
        .Field("tutorial", &ControlPositionJoyStick::tutorial);
}

void ControlPositionJoyStick::OnCreate() {
    JoyStickParent = GetComponent<RectTransform>();
    // The field already holds this stick, but the call is still needed to subscribe to its events.
    SetMainJoyStick(_mJoyStick.Get());
}

void ControlPositionJoyStick::SetMainJoyStick(Joystick* joystick) {
    // Unsubscribing first means that setting the same stick twice does not double its callbacks.
    if (Joystick* old = _mJoyStick.Get()) {
        old->onPointerUp.RemoveAll(*this);
        old->onPointerDown.RemoveAll(*this);
        old->onDrag.RemoveAll(*this);
    }
    _mJoyStick = joystick;
    JoyStickRect = joystick ? joystick->GetComponent<RectTransform>() : nullptr;
    // Null is allowed: the old stick is detached and movement then comes from the "Move" action
    // alone.
    if (!joystick) return;
    joystick->onPointerUp.Add(*this, [this] { OnPointerUpCallback(); });
    joystick->onPointerDown.Add(*this, [this] {
        HandlePointerDown();
        OnPointerDownCallback();
    });
    joystick->onDrag.Add(*this, [this] { OnDragCallback(); });
    Init();
    joystick->hideWhenReleased = disableWhenNotUse;
}

void ControlPositionJoyStick::HandlePointerDown() {
    OnStartTouch.Raise();
    if (SceneObject* hint = tutorial.Get()) hint->SetActive(false);
}

glm::vec2 ControlPositionJoyStick::CurrentMove() const {
    glm::vec2 v(0);
    if (InputAction* move = Input::Current().FindAction("Move")) {
        v = move->ReadVector2();
        float len = glm::length(v);
        // An input of (1, 1) becomes about (0.71, 0.71), so diagonals are no faster. The length
        // test avoids dividing by zero.
        v = len > 1e-5f ? v / len : glm::vec2(0);  // a key or pad always arrives at full length
    }
    // At this point v has length 1 or 0, so the test simply asks whether the action gave any
    // input.
    if (glm::dot(v, v) < 0.1f) {
        v = glm::vec2(0);
        if (Joystick* stick = _mJoyStick.Get()) {
            glm::vec2 s = stick->Input();
            // The stick's value is not normalised here, so a half tilt is not raised to full
            // length. Snapping is chosen per axis.
            v = {stick->snapX ? stick->Snap(s.x) : s.x, stick->snapY ? stick->Snap(s.y) : s.y};
        }
    }
    return v;
}

void ControlPositionJoyStick::OnFrame() {
    // With no listeners the input is not read at all.
    if (!OnChangeMoveInput.Empty()) OnChangeMoveInput.Raise(CurrentMove());
}

void ControlPositionJoyStick::ReleaseStick() {
    if (Joystick* stick = _mJoyStick.Get()) stick->Release();
}

}  // namespace clackrun

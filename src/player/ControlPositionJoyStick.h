#pragma once
// The floating stick's broadcaster: each frame it sends the move vector, the
// "Move" action at full length when it gives anything, else the on-screen
// stick's input, through OnChangeMoveInput (PlayerInput listens). A held stick
// is released on focus changes and pauses.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

class Joystick;
class SceneObject;

class ControlPositionJoyStick : public Component {
public:
    static void Describe(Type<ControlPositionJoyStick>& type);

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { ReleaseStick(); }
    void OnFocus(bool) override { ReleaseStick(); }
    void OnPause(bool) override { ReleaseStick(); }

    void SetMainJoyStick(Joystick* joystick);
    glm::vec2 CurrentMove() const;

    // Empty hooks for a variant of the stick: Init runs when a stick is set,
    // the other three when that stick is released, pressed and dragged.
    virtual void Init() {}
    virtual void OnPointerUpCallback() {}
    virtual void OnPointerDownCallback() {}
    virtual void OnDragCallback() {}

    static inline Event<glm::vec2> OnChangeMoveInput;
    static inline Event<> OnStartTouch;

    Ref<Joystick> _mJoyStick;
    bool disableWhenNotUse = true;
    Ref<SceneObject> tutorial;          // hidden at the first touch
    Ref<RectTransform> JoyStickParent;  // this component's own rect, taken at creation
    Ref<RectTransform> JoyStickRect;    // the stick's rect

private:
    void ReleaseStick();
    void HandlePointerDown();
};

}  // namespace clackrun

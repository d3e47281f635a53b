#pragma once
// The base of things a touch can work: a button, a slider. It shows its state
// (normal, pressed, disabled) by tinting its target graphic or by scaling its
// object while pressed. A canvas group that is not interactable disables it.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace clackrun {

class Graphic;

enum class SelectableTransition : uint8_t { None, ColorTint, Scale };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(Type<Selectable>& type);

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool IsPressed() const { return pressedBy_ >= 0; }
    // Shows the current state; the UI system calls it each frame for live selectables.
    void UpdateVisual();
    static const std::vector<Selectable*>& All() { return all_; }

    ~Selectable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // none: the first graphic on the object
    glm::vec4 normalColor{1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;  // times the resting scale, for the Scale transition

private:
    Graphic* Target() const;

    int pressedBy_ = -1;  // the pointer holding it, or -1
    bool scaled_ = false;
    glm::vec3 restingScale_{1};
    static inline std::vector<Selectable*> all_;
};

}  // namespace clackrun

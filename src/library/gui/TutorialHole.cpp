#include "TutorialHole.h"

namespace clackrun {

void TutorialHole::Describe(Type<TutorialHole>& type) {
    type.Base<Component>();
}

RectTransform& TutorialHole::rectTransform() {
    if (!m_RectTransform) m_RectTransform = EnsureRect(Owner());
    return *m_RectTransform;
}

bool TutorialHole::IsRaycastLocationValid(glm::vec2 screen, const Camera* /*camera*/) {
    // Overlay canvases map straight to the screen, so the camera adds nothing.
    bool valid = !IsActiveAndEnabled() || !rectTransform().ContainsScreenPoint(screen);
    IsInTutorialZone = !valid;
    return valid;
}

}  // namespace clackrun

#pragma once
// A tap target. onClick runs when a press is released over it without having
// turned into a drag; listeners may be named in content.
#include "engine/core/DesignerEvent.h"
#include "engine/ui/Selectable.h"

namespace clackrun {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(Type<Button>& type);

    void OnPointerClick(PointerEventData& data) override;
    // Runs onClick as a tap would, when interactable.
    void Press();

    DesignerEvent onClick;
};

}  // namespace clackrun

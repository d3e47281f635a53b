#pragma once
// A screen's show and hide driver, on the screen's root. At creation it
// collects the element animations of its object and of the descendants active
// then; a play runs them all together and calls back once the last has ended.
// While they run, the screen's canvas group takes animatingInteractable.
#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "library/gui/BaseGraphicAnim.h"

namespace clackrun {

class GUIAnim final : public Component {
public:
    static void Describe(Type<GUIAnim>& type);

    void OnCreate() override;
    // A new play stops the previous one, whose finish is then never called.
    // With nothing to play (no animations, or the state skipped) every element
    // jumps to the state and finish runs at once.
    void PlayAnim(GraphicState state, std::function<void()> finish);
    bool NeedPlayAnim(GraphicState state) const;

    CanvasGroup* Group() const { return group.Get(); }
    void SetGroup(CanvasGroup* value) { group = value; }
    const std::vector<Ref<BaseGraphicAnim>>& Anims() const { return anims; }

    bool animatingInteractable = true;
    bool skipOpenAnim = false;
    bool skipCloseAnim = false;

private:
    std::vector<Ref<BaseGraphicAnim>> anims;
    Ref<CanvasGroup> group;
};

}  // namespace clackrun

#include "TutorialGatedHintView.h"

#include <algorithm>

#include "app/save/SaveSystem.h"
#include "engine/core/Strings.h"
#include "support/tutorial/StarterTutorial.h"

namespace clackrun {

void TutorialGatedHintView::Describe(Type<TutorialGatedHintView>& type) {
    type.Base<HintView>().Field("requireStarterTutorialCompleted",
                                &TutorialGatedHintView::requireStarterTutorialCompleted);
}

void TutorialGatedHintView::OnCreate() {
    // Hidden, not deactivated: a deactivated marker would hear nothing.
    useGameObjectActive = false;
    HintView::OnCreate();
}

void TutorialGatedHintView::OnEnable() {
    HintView::OnEnable();
    StarterTutorial::CompletedChanged.Add(*this, [this] { Refresh(); });
    // A failed binding has disabled the component, which hid it and dropped
    // the subscriptions; refreshing now would act for a marker that is off.
    if (!Bind()) return;
    Refresh();
}

void TutorialGatedHintView::OnDisable() {
    StarterTutorial::CompletedChanged.RemoveAll(*this);
    Unbind();
    HideImmediate();
}

bool TutorialGatedHintView::IsStarterTutorialCompleted() const {
    SaveSystem* save = BoundSave();
    if (!save) return false;
    save->EnsureLoaded();
    const TutorialSaveDataQZL& tutorial = save->Data().tutorial;
    if (tutorial.starterTutorialCompleted) return true;
    if (Strings::EqualsIgnoreCase(tutorial.basicPathState, "completed")) return true;
    const auto& guides = tutorial.completedGuideIds;
    return std::find(guides.begin(), guides.end(), "basic_path_tutorial") != guides.end();
}

}  // namespace clackrun

/*
 * Polls the preference store every frame and switches the panel only when its state differs from
 * the trouble flag; an unset panel is skipped.
 */
#include "ui/hud/SaveTroubleNotice.h"

#include "engine/storage/PreferenceStore.h"

namespace clackrun {

void SaveTroubleNotice::Describe(Type<SaveTroubleNotice>& type) {
    type.Base<Component>().Field("panel", &SaveTroubleNotice::panel);
}

void SaveTroubleNotice::OnFrame() {
    bool trouble = !PreferenceStore::Current().WriteProblem().empty();
    if (SceneObject* shown = panel.Get(); shown && shown->ActiveSelf() != trouble) shown->SetActive(trouble);
}

}  // namespace clackrun

/*
 * Keeps one live copy of each screen, keyed by name. Lookups go through Cached, and the header's
 * templates call Instantiate when it finds nothing. The map gives the screen for a name, while
 * order_ keeps a stable sequence for closing them all.
 */
#include "GUIController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"

namespace clackrun {

BaseGUI* GUIController::Cached(const std::string& guiName) const {
    auto it = instantiatedGUIs.find(guiName);
    if (it == instantiatedGUIs.end()) return nullptr;
    BaseGUI* gui = it->second.Get();
    // A screen being destroyed counts as missing, so the next GetGUI makes a fresh copy under the
    // same name.
    return gui && !gui->IsDestroying() ? gui : nullptr;
}

BaseGUI* GUIController::Instantiate(std::string_view subPath, const std::string& guiName,
                                    BaseGUI* (*find)(SceneObject&)) {
    SceneObject* templ = nullptr;
    if (Content* content = Content::TryCurrent()) {
        templ = content->Load<SceneObject>(resourcePath + std::string(subPath) + guiName);
    }
    // Checking the template for the component first is what lets the copy's result be used below
    // without a null test.
    if (!templ || !find(*templ)) {
        LogError("Cant find " + guiName + ". Please check path and prefab name to instantiate this GUI.");
        return nullptr;
    }
    LogInfor("Instantiated GUI: " + guiName);
    SceneObject& copy = SceneObject::Instantiate(*templ, &GetTransform());
    copy.SetName(guiName);
    BaseGUI* gui = find(copy);
    if (Canvas* canvas = gui->MainCanvas()) canvas->worldCamera = mainCamera;
    instantiatedGUIs[guiName] = gui;
    // A screen made again after its destruction keeps its first place in the order instead of
    // being listed twice.
    if (std::find(order_.begin(), order_.end(), guiName) == order_.end()) order_.push_back(guiName);
    return gui;
}

void GUIController::HideAllGUI() {
    // Works on a copy, since a Close that leads to a new screen would grow order_ during the loop.
    std::vector<std::string> names = order_;
    for (const std::string& name : names) {
        if (BaseGUI* gui = Cached(name)) gui->Close();
    }
}

void GUIController::LogInfor(std::string_view content) const {
    if (showLog) Log::Info("[GuiController] {}", content);
}

void GUIController::LogError(std::string_view content) const {
    Log::Error("[GuiController] {}", content);
}

}  // namespace clackrun

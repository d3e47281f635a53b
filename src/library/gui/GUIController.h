#pragma once
// Opens and closes screens by class. The first Open of a class loads its
// template from "GUI/" + the class name (a class may name a sub-folder with
// `static constexpr const char* kGuiSubPath = "Shop/";`), copies it under the
// controller's own object, which survives scene loads, and keeps that one copy
// for the process. Screens are found by class name alone, so screen class
// names are unique.
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "library/core/Singleton.h"
#include "library/gui/BaseGUI.h"

namespace clackrun {

class GUIController final : public AutoInstantiateSingletonJV<GUIController> {
public:
    static void Describe(Type<GUIController>& type) {
        type.Base<Component>()
            .Field("showLog", &GUIController::showLog)
            .Field("mainCamera", &GUIController::mainCamera)
            .Field("resourcePath", &GUIController::resourcePath);
    }

    // The screen, loaded on first use, after its Open; null when there is no template.
    template <class T>
    T* Open() {
        T* gui = GetGUI<T>();
        if (gui) gui->Open();
        return gui;
    }
    // Closes the screen if it was ever made; never loads a template.
    template <class T>
    T* Close() {
        T* gui = dynamic_cast<T*>(Cached(Name<T>()));
        if (gui) gui->Close();
        return gui;
    }
    // The screen if it was ever made; never loads a template.
    template <class T>
    T* Find() const {
        return dynamic_cast<T*>(Cached(Name<T>()));
    }
    // The screen, made on first use; null when there is no template.
    template <class T>
    T* GetGUI() {
        return GetGUI<T>(GetSubPath<T>(), Name<T>());
    }
    template <class T>
    T* GetGUI(std::string_view subPath, const std::string& guiName) {
        if (T* cached = dynamic_cast<T*>(Cached(guiName))) return cached;
        return dynamic_cast<T*>(
            Instantiate(subPath, guiName, [](SceneObject& root) -> BaseGUI* { return root.GetComponent<T>(); }));
    }
    template <class T>
    static std::string GetSubPath() {
        if constexpr (requires { T::kGuiSubPath; }) {
            return T::kGuiSubPath ? std::string(T::kGuiSubPath) : std::string();
        } else {
            return {};
        }
    }
    // Close on every screen made so far, closed ones too, in the order they were made.
    void HideAllGUI();

    bool showLog = false;    // information lines on each new screen
    Ref<Camera> mainCamera;  // given to each new screen's canvas; nothing sets it
    std::string resourcePath = "GUI/";

private:
    template <class T>
    static std::string Name() {
        return detail::ShortTypeName(typeid(T).name());
    }
    BaseGUI* Cached(const std::string& guiName) const;
    BaseGUI* Instantiate(std::string_view subPath, const std::string& guiName, BaseGUI* (*find)(SceneObject&));
    void LogInfor(std::string_view content) const;
    void LogError(std::string_view content) const;

    std::unordered_map<std::string, Ref<BaseGUI>> instantiatedGUIs;
    std::vector<std::string> order_;  // names in the order the screens were made
};

}  // namespace clackrun

#include "BaseGUI.h"

#include "engine/scene/SceneObject.h"

namespace clackrun {

void BaseGUI::Describe(Type<BaseGUI>& type) {
    type.Base<Component>();
}

void BaseGUI::SetUp() {
    anim = GetComponent<GUIAnim>();
}

Canvas* BaseGUI::MainCanvas() {
    if (!mainCanvas) mainCanvas = GetComponent<Canvas>();
    return mainCanvas.Get();
}

std::string BaseGUI::GuiName() const {
    return detail::ShortTypeName(typeid(*this).name());
}

void BaseGUI::Open() {
    Owner().SetActive(true);
    Ref<BaseGUI> self(this);
    auto opened = [self] {
        if (self) self->OnOpened();
    };
    if (anim) {
        anim->PlayAnim(GraphicState::Visible, opened);
    } else {
        opened();  // a screen without a driver shows at once
    }
}

void BaseGUI::Close() {
    if (CloseCallback) {
        auto callback = std::move(CloseCallback);
        CloseCallback = nullptr;
        callback();
    }
    CloseCallback = nullptr;
    Ref<BaseGUI> self(this);
    auto closed = [self] {
        if (!self) return;
        self->Owner().SetActive(false);
        self->OnClosed();
    };
    if (anim) {
        anim->PlayAnim(GraphicState::Hidden, closed);
    } else {
        closed();
    }
}

void BaseGUI::OnClosed() {
    Owner().SetActive(false);
}

}  // namespace clackrun

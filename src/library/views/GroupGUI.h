#pragma once
// A popup with a row of tabs built once, at creation, from a data list;
// selecting a tab displays its datum. Every Open selects the tab at
// OpenTabIndex() again and displays it.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/gui/BasePopupGUI.h"

namespace clackrun {

// One selectable tab button holding a datum; on an object with a Button.
template <class T>
class BaseTab : public Component {
public:
    static void Describe(Type<BaseTab>& type) {
        type.template Base<Component>()
            .Field("titleText", &BaseTab::titleText)
            .Field("bgImage", &BaseTab::bgImage)
            .Field("selectedSprite", &BaseTab::selectedSprite)
            .Field("unselectedSprite", &BaseTab::unselectedSprite)
            .Field("setBGNativeSize", &BaseTab::setBGNativeSize)
            .Field("isSelected", &BaseTab::isSelected);
    }

    void OnFirstFrame() override {
        if (Button* button = this->Owner().template GetComponent<Button>()) {
            button->onClick.AddListener(*this, [this] { OnClick(); });
        }
    }
    virtual void SetData(T data) { Data = std::move(data); }
    void SetSelect(bool isSelect) {
        isSelected = isSelect;
        if (!bgImage) return;
        bgImage->sprite = isSelect ? selectedSprite : unselectedSprite;
        if (setBGNativeSize) bgImage->SetNativeSize();
    }
    // Each "_" becomes a line break.
    void SetTitle(const std::string& title) {
        if (titleText) titleText->SetText(Strings::Replace(title, "_", "\n"));
    }
    const T& GetData() const { return Data; }

    Ref<Text> titleText;
    Ref<Image> bgImage;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> unselectedSprite;
    bool setBGNativeSize = false;
    bool isSelected = false;
    Event<BaseTab&> OnSelect;

protected:
    // A click on the selected tab does nothing.
    virtual void OnClick() {
        if (!isSelected) OnSelect.Raise(*this);
    }

private:
    T Data{};
};

// Used through a subclass that names the data, titles and how a datum shows.
template <class T>
class GroupGUI : public BasePopupGUI {
public:
    static void Describe(Type<GroupGUI>& type) {
        type.template Base<BasePopupGUI>()
            .Field("tabTemplate", &GroupGUI::tabTemplate)
            .Field("tabsParent", &GroupGUI::tabsParent);
    }

    void Open() override {
        BasePopupGUI::Open();
        SetTab(OpenTabIndex());
    }
    // An index with no tab is logged and changes nothing.
    void SetTab(int index) {
        BaseTab<T>* tab = index >= 0 && static_cast<size_t>(index) < tabs.size() ? tabs[size_t(index)].Get() : nullptr;
        if (!tab) {
            Log::Error("[{}] No tab {} among {}", this->GuiName(), index, tabs.size());
            return;
        }
        SelectTab(*tab);
    }
    void SetPosition(float position) { GoTo(position); }

    const std::vector<Ref<BaseTab<T>>>& Tabs() const { return tabs; }
    BaseTab<T>* SelectedTab() const { return selectedTab.Get(); }

    Ref<BaseTab<T>> tabTemplate;
    Ref<Transform> tabsParent;

protected:
    virtual std::vector<T> Datas() = 0;
    // At least as many as Datas.
    virtual std::vector<std::string> Titles() = 0;
    virtual void Display(T data) = 0;
    virtual int OpenTabIndex() { return 0; }
    // Scrolls the tab row, 0 at the start and 1 at the end.
    virtual void GoTo(float position) {}

    void SetUp() override {
        BasePopupGUI::SetUp();
        if (!tabTemplate) return;
        std::vector<T> datas = Datas();
        std::vector<std::string> titles = Titles();
        if (titles.size() < datas.size()) {
            Log::Error("[{}] {} titles for {} tabs", this->GuiName(), titles.size(), datas.size());
        }
        for (size_t i = 0; i < datas.size(); ++i) {
            SceneObject& copy = SceneObject::Instantiate(tabTemplate->Owner(), tabsParent.Get());
            copy.SetActive(true);
            auto* tab = copy.GetComponent<BaseTab<T>>();
            tab->OnSelect.Add(*this, [this](BaseTab<T>& selected) { SelectTab(selected); });
            tab->SetData(datas[i]);
            tab->SetSelect(false);
            tab->SetTitle(i < titles.size() ? titles[i] : std::string());
            tabs.emplace_back(tab);
        }
    }

    void SelectTab(BaseTab<T>& tab) {
        if (BaseTab<T>* old = selectedTab.Get()) old->SetSelect(false);
        selectedTab = &tab;
        tab.SetSelect(true);
        Display(tab.GetData());
    }

    std::vector<Ref<BaseTab<T>>> tabs;
    Ref<BaseTab<T>> selectedTab;
};

}  // namespace clackrun

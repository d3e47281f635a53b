#pragma once
// Bases for list and tab screens built from data.
//
// ItemView<T> is one pooled entry showing a datum; BaseDataView<T> shows a
// catalog item's name, description and icon; ListItemView<TView, S> fills a
// container with entries from a sequence, taking them from the shared pool and
// handing them back on every Display, so an entry object may show another
// datum, at another place, after each Display.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/core/BaseData.h"
#include "library/core/PoolObjects.h"
#include "library/core/RecyclableObject.h"
#include "library/extensions/ComponentExtension.h"

namespace clackrun {

template <class T>
class ItemView : public RecyclableObject {
public:
    static void Describe(Type<ItemView>& type) { type.template Base<RecyclableObject>(); }

    virtual void SetData(T data, int index) {
        HoldingData = std::move(data);
        Index = index;
        RefreshView();
    }
    virtual void RefreshView() {}

    const T& GetHoldingData() const { return HoldingData; }
    int GetIndex() const { return Index; }

private:
    T HoldingData{};
    int Index = 0;
};

// T is a BaseData class; entries hold a reference to the item.
template <class T>
class BaseDataView : public ItemView<Ref<T>> {
public:
    static void Describe(Type<BaseDataView>& type) {
        type.template Base<ItemView<Ref<T>>>()
            .Field("nameText", &BaseDataView::nameText)
            .Field("descriptionText", &BaseDataView::descriptionText)
            .Field("avatarImage", &BaseDataView::avatarImage)
            .Field("setNativeSizeAvatar", &BaseDataView::setNativeSizeAvatar);
    }

    void SetData(Ref<T> data, int index) override {
        ItemView<Ref<T>>::SetData(data, index);
        const T* item = data.Get();
        if (nameText) nameText->SetText(item ? item->Name : "");
        if (descriptionText) descriptionText->SetText(item ? item->Description : "");
        if (avatarImage) {
            avatarImage->sprite = item ? item->Avatar : Ref<Sprite>();
            if (setNativeSizeAvatar) avatarImage->SetNativeSize();
        }
    }

    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Image> avatarImage;
    bool setNativeSizeAvatar = false;  // the image takes the sprite's own size
};

// TView is an ItemView<S>.
template <class TView, class S>
class ListItemView : public Component {
public:
    static void Describe(Type<ListItemView>& type) {
        type.template Base<Component>()
            .Field("entryTemplate", &ListItemView::entryTemplate)
            .Field("itemParent", &ListItemView::itemParent);
    }

    // Hands every entry back, then shows each datum in order on an entry from
    // the pool.
    template <class Range>
    void Display(const Range& datas) {
        Clear();
        int index = 0;
        for (const auto& data : datas) {
            TView* entry = GetItem(index);
            if (!entry) break;
            entry->SetData(S(data), index);
            OnItemDisplayed(*entry, index);
            ++index;
        }
        OnDisplayed();
    }
    void RefreshView() {
        for (size_t i = 0; i < usingItems.size(); ++i) {
            if (TView* entry = usingItems[i].Get()) entry->RefreshView();
        }
    }
    // One more entry at the end; OnItemDisplayed is not called for it. Null
    // without an entry template.
    TView* AddItem(S data) {
        int index = static_cast<int>(usingItems.size());
        TView* entry = SpawnItem();
        if (entry) entry->SetData(std::move(data), index);
        return entry;
    }
    // Back to the pool; an entry that is not in the list is left alone.
    void Remove(TView& item) {
        if (TView* found = ComponentExtension::PopComponent(usingItems, &item)) found->Recycle();
    }
    void Clear() {
        std::vector<Ref<TView>> entries = std::move(usingItems);
        usingItems.clear();
        for (Ref<TView>& entry : entries) {
            if (TView* live = entry.Get()) live->Recycle();
        }
    }
    const std::vector<Ref<TView>>& Items() const { return usingItems; }

    Ref<TView> entryTemplate;
    Ref<Transform> itemParent;

protected:
    virtual void OnDisplayed() {}
    virtual void OnItemSpawned(TView& item) {}
    virtual void OnItemDisplayed(TView& item, int index) {}

    TView* GetItem(int index) {
        if (index >= 0 && static_cast<size_t>(index) < usingItems.size()) {
            if (TView* entry = usingItems[static_cast<size_t>(index)].Get()) return entry;
        }
        return SpawnItem();
    }
    // Null, logged, without an entry template.
    TView* SpawnItem() {
        if (!entryTemplate) {
            Log::Error("[ListItemView] {} has no entry template", this->Owner().Name());
            return nullptr;
        }
        TView& entry = PoolObjects::Ins()->Spawn(*entryTemplate, itemParent.Get());
        entry.GetTransform().SetLocalScale(Vec3(1));
        OnItemSpawned(entry);
        usingItems.emplace_back(entry);
        return &entry;
    }

    std::vector<Ref<TView>> usingItems;  // in display order
};

}  // namespace clackrun

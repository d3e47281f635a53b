#pragma once
// One item of the gift popup: its picture (one holder per kind, only the
// matching one shown), its name and a Get button with the ad icon. The card
// only reports the tap; the popup claims. A copy of the popup's hidden
// template, destroyed when the popup builds its next offer.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/gifts/InterstitialGiftItemViewData.h"

namespace clackrun {

class Button;
class Image;
class Sprite;
class Text;

class InterstitialGiftCard final : public Component {
public:
    static void Describe(Type<InterstitialGiftCard>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    const InterstitialGiftItemViewData& Data() const { return data; }
    void Bind(const InterstitialGiftItemViewData& viewData);
    void SetBusy(bool busy);
    void HandleClick();
    void ResolveReferences();
    void Subscribe();
    void Unsubscribe();

    // Depth first below root, each child's own name before its subtree; null for a blank name.
    static Transform* FindChild(Transform* root, std::string_view childName);
    template <class T>
    static T* FindChildComponent(Transform* root, std::string_view childName);
    SceneObject* FindChildObject(std::string_view childName) const;
    // Changes the active state only when the target exists and differs.
    static void SetActive(SceneObject* target, bool active);
    // The root shows exactly when there is a sprite; the image takes it.
    static void ApplyIcon(SceneObject* root, Image* image, Sprite* sprite);

    Ref<SceneObject> skinIconRoot;
    Ref<Image> skinIconImage;
    Ref<SceneObject> soundIconRoot;
    Ref<Image> soundIconImage;
    Ref<SceneObject> trailIconRoot;
    Ref<Image> trailIconImage;
    Ref<Text> nameText;
    Ref<Button> getButton;
    Ref<Text> getButtonText;  // the first label under the Get button
    Ref<SceneObject> adsIconRoot;
    std::string getLabel = "Get";
    bool autoResolveReferences = true;

    Event<InterstitialGiftCard&> Clicked;

private:
    InterstitialGiftItemViewData data;
    Event<>::Id clickListener = 0;
};

template <class T>
T* InterstitialGiftCard::FindChildComponent(Transform* root, std::string_view childName) {
    Transform* child = FindChild(root, childName);
    return child ? child->Owner().GetComponent<T>() : nullptr;
}

}  // namespace clackrun

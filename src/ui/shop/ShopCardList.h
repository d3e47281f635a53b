#pragma once
// The card list both shops rebuild: the cards a shop made last time are found
// by their name prefix under the list's root and removed, and the card views it
// holds are destroyed after their click handlers are dropped.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

class Transform;

class ShopCardList {
public:
    // Removes the children of root named with prefix (in any case), but not the template.
    static void ClearGenerated(Transform* root, const SceneObject* keep, std::string_view prefix);

    template <class Card, class Owner>
    static void DestroyViews(std::vector<Ref<Card>>& views, Owner& owner) {
        for (const Ref<Card>& view : views) {
            if (Card* card = view.Get()) {
                card->Clicked.RemoveAll(owner);
                card->Owner().SetActive(false);
                SceneObject::Destroy(card->Owner());
            }
        }
        views.clear();
    }
};

}  // namespace clackrun

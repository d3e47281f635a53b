/*
 * Hides and destroys generated cards under a list root, sparing one kept object.
 */
#include "ui/shop/ShopCardList.h"

#include <string>

#include "engine/core/Strings.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void ShopCardList::ClearGenerated(Transform* root, const SceneObject* keep, std::string_view prefix) {
    if (!root) return;
    const std::string lowered = Strings::ToLower(prefix);
    const auto& children = root->Owner().Children();
    // Runs from the last child to the first, so a child leaving the list does not shift the
    // indexes still to visit.
    for (size_t i = children.size(); i-- > 0;) {
        SceneObject& child = *children[i];
        if (&child == keep) continue;
        if (Strings::StartsWith(Strings::ToLower(child.Name()), lowered)) {
            child.SetActive(false);
            SceneObject::Destroy(child);
        }
    }
}

}  // namespace clackrun

/*
 * Supplies three card frames by name, each drawn at the first request for it. Register hands
 * Lookup to the content system, which can then resolve the names.
 */
#include "ui/shop/ShopSprites.h"

#include <string_view>

#include "engine/scene/Content.h"
#include "engine/ui/Sprite.h"

namespace clackrun {

namespace {

Object* Lookup(std::string_view name) {
    // Names outside the three give null before any drawing.
    if (name != "shop_card" && name != "shop_card_worn" && name != "shop_card_pick") return nullptr;
    // A frame already drawn is returned as it is, so repeated lookups share one sprite.
    if (Sprite* made = Sprite::Find(name)) return made;
    const glm::vec4 outline(0.11f, 0.106f, 0.227f, 1);  // the screens' dark outline
    if (name == "shop_card") Sprite::RoundedRect("shop_card", {96, 96}, 22, 6, {0.42f, 0.36f, 0.94f, 1}, outline);
    if (name == "shop_card_worn") {
        Sprite::RoundedRect("shop_card_worn", {96, 96}, 22, 9, {0.2f, 0.72f, 0.42f, 1}, {1.0f, 0.78f, 0.24f, 1});
    }
    if (name == "shop_card_pick") Sprite::RoundedRect("shop_card_pick", {96, 96}, 24, 7, {1, 1, 1, 0}, {1, 1, 1, 1});
    return Sprite::Find(name);
}

}  // namespace

void ShopSprites::Register() {
    static bool registered = false;
    // Repeated calls add the lookup once.
    if (registered) return;
    registered = true;
    Content::AddNamedObjects(Lookup);
}

}  // namespace clackrun

#pragma once
// The shop cards' frames, drawn once and named for content: "shop_card" (a
// card not worn), "shop_card_worn" (the worn one, in a gold frame) and
// "shop_card_pick" (the ring round the selected card).
namespace clackrun {

class ShopSprites {
public:
    static void Register();
};

}  // namespace clackrun

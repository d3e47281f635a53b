/*
 * Applies the described fields once, in OnCreate, to components already on the same object: the
 * drawing type first, then the sprite, then the font. Each part is handled separately, so a sprite
 * that cannot be set is logged and the font is still tried.
 */
#include "UiStyle.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace clackrun {

void UiStyle::Describe(Type<UiStyle>& type) {
    type.Base<Component>()
        .Field("sprite", &UiStyle::sprite)
        .Field("font", &UiStyle::font)
        .Field("imageType", &UiStyle::imageType);
}

void UiStyle::OnCreate() {
    if (Image* image = GetComponent<Image>()) image->type = imageType;
    if (!sprite.empty()) {
        // Runs before Find so that the lookup by name can see the built-in sprites.
        Sprite::MakeDefaults();
        Image* image = GetComponent<Image>();
        Sprite* found = Sprite::Find(sprite);
        if (!image || !found) {
            Log::Error("[UiStyle] '{}' has {}", Owner().Path(),
                       image ? "no sprite named '" + sprite + "'" : std::string("no image"));
        } else {
            image->sprite = found;
        }
    }
    if (!font.empty()) {
        Text* text = GetComponent<Text>();
        Font* found = Font::Find(font);
        if (!text) {
            Log::Error("[UiStyle] '{}' has no label", Owner().Path());
        } else if (found) {
            text->font = found;
        } else {
            Log::Warning("[UiStyle] No font '{}': '{}' keeps the small one", font, Owner().Path());
        }
    }
}

}  // namespace clackrun

#pragma once
// A label: rich text in a font, wrapped and aligned in its rectangle, with an
// optional outline drawn as offset copies behind the glyphs.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace clackrun {

class Text final : public Graphic {
public:
    static void Describe(Type<Text>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    Font* GetFont() const;

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    // The layout at the rectangle's current size; cached until an input changes.
    const TextLayoutResult& Layout() const;
    // The size the text wants with no wrapping, canvas units.
    glm::vec2 PreferredSize() const;
    // The height it wants when wrapped at that width.
    float PreferredHeight(float width) const;
    TextSettings Settings() const;

    std::string text;
    Ref<Font> font;       // none: the small font
    float fontSize = 24;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    bool autoSize = false;
    float minSize = 10;
    float maxSize = 40;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    TextVerticalOverflow verticalOverflow = TextVerticalOverflow::Truncate;
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // canvas units; 0: no outline

private:
    struct Cache {
        std::string text;
        TextSettings settings;
        glm::vec2 size{-1};
        TextLayoutResult result;
    };
    mutable Cache cache_;
};

}  // namespace clackrun

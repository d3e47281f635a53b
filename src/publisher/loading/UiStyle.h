#pragma once
// Gives the image and the label on its object a built-in sprite and a shipped
// font by name when created, and the image its drawing type, for screens
// written as content: sprites and fonts are not assets, so a template cannot
// point at them itself, and an image's own "type" field reads as the class.
// An empty name leaves that part alone.
#include <string>

#include "engine/ui/Image.h"

namespace clackrun {

class UiStyle final : public Component {
public:
    static void Describe(Type<UiStyle>& type);

    void OnCreate() override;

    std::string sprite;  // "panel", "button", "bar", "round", "ring", "knob" or "shade"
    std::string font;    // "display", "small" or "emoji"
    ImageType imageType = ImageType::Simple;
};

}  // namespace clackrun

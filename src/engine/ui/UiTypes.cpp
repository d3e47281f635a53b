/*
 * Makes the UI layer known by name in two ways: it installs a lookup that turns names into
 * sprites, icons and fonts, and it fills a type registry with the UI enums and classes. The lookup
 * is installed once per process, while the registry part runs on every call for whichever registry
 * is passed in. The two halves share no data, since the lookup captures nothing and works through
 * the static functions of Sprite and Font.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Strings.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace clackrun {

void RegisterUiTypes(TypeRegistry& types) {
    // Content names the built-in sprites and the shipped fonts as it names assets, and any
    // emoji as an icon sprite: "icon:🔊" draws that glyph the first time it is named.
    static bool named = false;
    // The flag belongs to the process, not to a registry, so a second registry gets its types
    // without adding a second lookup to Content. It is a plain bool, so calls must not overlap on
    // different threads.
    if (!named) {
        named = true;
        // The return type is written out because the branches return different pointer types,
        // which a lambda could not deduce into one. With no captures, the lookup does not depend
        // on the registry staying alive.
        Content::AddNamedObjects([](std::string_view name) -> Object* {
            // The built-in sprites have to exist before the search below. This runs on every
            // lookup, so MakeDefaults must tolerate repeated calls.
            Sprite::MakeDefaults();
            // Sprites are tried first, so a sprite hides a font of the same name. An icon name
            // that is already a known sprite also ends here and is not built again.
            if (Sprite* sprite = Sprite::Find(name)) return sprite;
            constexpr std::string_view kIcon = "icon:";
            // Something must follow the prefix: "icon:" alone is 5 characters, fails the size test
            // and falls through to the font search.
            if (name.starts_with(kIcon) && name.size() > kIcon.size()) {
                size_t at = kIcon.size();
                // Decoding starts at byte 5, just past the prefix, and takes a single code point,
                // so an emoji made of several joined code points is drawn from its first one only.
                // The sprite is given the whole name, prefix included.
                return &Sprite::Icon(std::string(name), Strings::NextCodePoint(name, at), 96);
            }
            // Last resort: whatever the font search returns is the answer for this name.
            return Font::Find(name);
        });
    }
    // The compiler does not check these lists against the enums. A new enumerator has no name in
    // the registry until a pair is added here, and renaming one in C++ leaves the text in quotes
    // as it was.
    types.AddEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                         {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                                         {"WorldSpace", CanvasRenderMode::WorldSpace}});
    types.AddEnum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                       {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    types.AddEnum<ImageType>(
        "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    types.AddEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial360", FillMethod::Radial360}});
    types.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    types.AddEnum<TextOverflow>("TextOverflow", {{"Wrap", TextOverflow::Wrap}, {"Overflow", TextOverflow::Overflow}});
    types.AddEnum<TextVerticalOverflow>("TextVerticalOverflow", {{"Truncate", TextVerticalOverflow::Truncate},
                                                                 {"Overflow", TextVerticalOverflow::Overflow}});
    // The pairs bind text to enumerators, not to positions, so reordering a list does not change
    // which value a name stands for.
    types.AddEnum<SelectableTransition>("SelectableTransition", {{"None", SelectableTransition::None},
                                                                 {"ColorTint", SelectableTransition::ColorTint},
                                                                 {"Scale", SelectableTransition::Scale}});
    types.AddEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}});
    types.AddEnum<ScrollMovement>("ScrollMovement", {{"Unrestricted", ScrollMovement::Unrestricted},
                                                     {"Elastic", ScrollMovement::Elastic},
                                                     {"Clamped", ScrollMovement::Clamped}});
    types.AddEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                       {"MinSize", FitMode::MinSize},
                                       {"PreferredSize", FitMode::PreferredSize}});
    types.AddEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                     {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                     {"FixedRowCount", GridConstraint::FixedRowCount}});

    // From here on classes are added, after all the enums above. General classes come ahead of the
    // specific ones: Graphic before Image and Text, Selectable before Button and Slider,
    // LayoutGroup before the linear and grid groups. Put a new class after those it builds on.
    types.Add<Font>("Font");
    types.Add<Sprite>("Sprite");
    types.Add<RectTransform>("RectTransform");
    types.Add<Canvas>("Canvas");
    types.Add<CanvasScaler>("CanvasScaler");
    types.Add<CanvasGroup>("CanvasGroup");
    types.Add<RectMask>("RectMask");
    types.Add<Graphic>("Graphic");
    types.Add<Image>("Image");
    types.Add<Text>("Text");
    types.Add<Selectable>("Selectable");
    types.Add<Button>("Button");
    types.Add<Slider>("Slider");
    types.Add<ScrollRect>("ScrollRect");
    types.Add<EventTrigger>("EventTrigger");
    types.Add<LayoutElement>("LayoutElement");
    types.Add<ContentSizeFitter>("ContentSizeFitter");
    types.Add<LayoutGroup>("LayoutGroup");
    types.Add<LinearLayoutGroup>("LinearLayoutGroup");
    types.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.Add<GridLayoutGroup>("GridLayoutGroup");
    types.Add<Joystick>("Joystick");
}

}  // namespace clackrun

/*
 * Draws placeholder ads on a canvas of its own, from the state the ad service reports. Sync drives
 * it: it reads the service's screen, has Build create the objects the first time there is
 * something to show, and from then on switches, places and recolours those same objects. Build
 * leaves the views, the full-screen body and the close button hidden and keeps handles to them in
 * members. Which ads are up, where the views and the close button sit and how many seconds are
 * left all come from the service.
 */
#include "LocalAdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/ads/LocalAdService.h"

namespace clackrun {
namespace {

constexpr glm::vec4 kInk{0.09f, 0.08f, 0.16f, 1};  // outlines and dark text
constexpr glm::vec4 kBadge{1.0f, 0.82f, 0.18f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// The default covers the interstitial and also the medium rectangle, whose art block BuildView
// colours with this.
glm::vec4 Accent(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return {0.16f, 0.72f, 0.78f, 1};
        case AdFormat::Rewarded:
            return {1.0f, 0.55f, 0.16f, 1};
        default:
            return {0.55f, 0.36f, 0.95f, 1};
    }
}

// Looks the sprite up by name before making it, so later calls share one sprite. The three helpers
// below do the same, each under its own name.
Sprite& Panel() {
    if (Sprite* s = Sprite::Find("ad_panel")) return *s;
    return Sprite::RoundedRect("ad_panel", {64, 64}, 22, 6, {1, 1, 1, 1}, kInk);
}
Sprite& Pill() {
    if (Sprite* s = Sprite::Find("ad_pill")) return *s;
    return Sprite::RoundedRect("ad_pill", {48, 48}, 22, 4, {1, 1, 1, 1}, kInk);
}
Sprite& Disc() {
    if (Sprite* s = Sprite::Find("ad_disc")) return *s;
    return Sprite::Circle("ad_disc", 96);
}
Sprite& Shade() {
    if (Sprite* s = Sprite::Find("ad_shade")) return *s;
    return Sprite::Gradient("ad_shade", {4, 128}, {0.03f, 0.02f, 0.08f, 0.96f}, {0.16f, 0.12f, 0.30f, 0.96f});
}

SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& object = SceneObject::Create(name, &parent.GetTransform());
    EnsureRect(object);
    return object;
}

// No sprite: a plain rectangle.
Image& AddImage(SceneObject& object, Sprite* sprite, glm::vec4 color, bool hits) {
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    // Slicing keeps the corners of a bordered sprite in shape at any size. A null sprite, or one
    // without a border, is drawn simple.
    image.type = sprite && sprite->HasBorder() ? ImageType::Sliced : ImageType::Simple;
    image.color = color;
    image.raycastTarget = hits;
    return image;
}

Text& AddText(SceneObject& object, std::string text, float size, bool display, TextAnchor alignment) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    if (display) label.font = Font::Find("display");  // none: the small font
    label.fontSize = size;
    label.alignment = alignment;
    label.color = kWhite;
    label.outlineColor = kInk;
    label.outlineWidth = display ? 3.0f : 2.0f;
    // Labels take no hits, so a tap on a caption goes to the target beneath it.
    label.raycastTarget = false;
    label.horizontalOverflow = TextOverflow::Overflow;
    return label;
}

// A rectangle at a fixed size around a point of the parent: anchor and pivot in 0..1.
RectTransform& Anchor(SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = EnsureRect(object);
    rect.SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, position is the gap between matching corners: anchor {0,
    // 1} with position {14, -14} puts the object's top left corner 14 right of and 14 below the
    // parent's.
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A tap target that shows nothing of its own: the service decides what a press does.
void AddTarget(SceneObject& object) {
    object.AddComponent<Button>().transition = SelectableTransition::None;
}

// The yellow "Ad" pill every placeholder wears.
void AddBadge(SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    SceneObject& badge = Child(parent, "Badge");
    Anchor(badge, anchor, position, size);
    AddImage(badge, &Pill(), kBadge, false);
    SceneObject& label = Child(badge, "Label");
    EnsureRect(label).Stretch();
    Text& text = AddText(label, "Ad", size.y * 0.62f, true, TextAnchor::MiddleCenter);
    text.color = kInk;
    text.outlineWidth = 0;
}

void SetActive(SceneObject* object, bool active) {
    // Accepts null and acts only on a change, so Sync can call it over and over at little cost.
    // SetText below works the same way.
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->SetText(value);
}

}  // namespace

std::string LocalAdOverlay::Title(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "App-open ad";
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::Rewarded:
            return "Rewarded ad";
        case AdFormat::Banner:
            return "Banner ad";
        case AdFormat::Mrec:
            return "Medium rectangle ad";
    }
    // Reached only by a value outside the enum, as the switch names each format.
    return "Ad";
}

std::string LocalAdOverlay::Countdown(AdFormat format, float secondsLeft) {
    // Rounds up, so 1.2 seconds left reads as 2 and 0 appears only at the end. The small
    // subtraction absorbs float error: 2.00005 gives 2 instead of 3. Negative time counts as 0.
    int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft) - 1e-4f));
    return fmt::format("{} in {}", format == AdFormat::Rewarded ? "Reward" : "Closes", seconds);
}

// Takes x, y, width and height, measured from the parent's bottom left corner.
void LocalAdOverlay::Place(SceneObject& object, glm::vec4 rect) {
    RectTransform& r = EnsureRect(object);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({rect.x, rect.y});
    r.SetSizeDelta({rect.z, rect.w});
}

// Here size only picks the layout and its proportions. The view gets its real rectangle from Sync,
// through Place.
LocalAdOverlay::View LocalAdOverlay::BuildView(const char* name, const char* caption, glm::vec2 size) {
    SceneObject& root = *root_;
    // The strip behind the banner in the SDK's background colour, clear by default.
    SceneObject& strip = Child(root, (std::string(name) + "Backdrop").c_str());
    Image& backdrop = AddImage(strip, nullptr, glm::vec4(0), false);
    SceneObject& view = Child(root, name);
    AddImage(view, &Panel(), {1.0f, 0.97f, 0.88f, 1}, true);
    AddTarget(view);
    Text* text = nullptr;
    // For 300 by 250 the limit is 200, so the medium rectangle takes this branch; for 320 by 50 it
    // is about 213, so the banner takes the other.
    if (size.y >= 2 * size.x / 3) {
        // A tall view: the badge in its top left corner, a coloured block as the
        // advertiser's picture and the caption wrapped beneath it.
        AddBadge(view, {0, 1}, {14, -14}, {60, 40});
        SceneObject& art = Child(view, "Art");
        Anchor(art, {0.5f, 1}, {0, -30}, {size.x * 0.36f, size.x * 0.36f});
        AddImage(art, &Panel(), Accent(AdFormat::Mrec), false);
        SceneObject& mark = Child(art, "Label");
        EnsureRect(mark).Stretch();
        AddText(mark, "AD", size.x * 0.12f, true, TextAnchor::MiddleCenter);
        SceneObject& label = Child(view, "Caption");
        RectTransform& rect = EnsureRect(label);
        rect.Stretch();
        rect.SetOffsetMin({16, 12});
        // The caption starts below the art: at width 300 the art is 108 high and begins 30 down,
        // so it ends at 138, and the caption's top inset is 148.
        rect.SetOffsetMax({-16, -(size.x * 0.36f + 40)});
        text = &AddText(label, caption, 26, false, TextAnchor::MiddleCenter);
        text->horizontalOverflow = TextOverflow::Wrap;
    } else {
        // At height 50 the badge is 36 high and 54 wide. It starts at 10 and ends at 64, and the
        // caption begins at 74.
        float badge = std::min(size.y - 14, 36.0f);
        AddBadge(view, {0, 0.5f}, {10, 0}, {badge * 1.5f, badge});
        SceneObject& label = Child(view, "Caption");
        RectTransform& rect = EnsureRect(label);
        rect.Stretch();
        rect.SetOffsetMin({badge * 1.5f + 20, 4});
        rect.SetOffsetMax({-10, -4});
        text = &AddText(label, caption, std::min(size.y * 0.4f, 28.0f), false, TextAnchor::MiddleCenter);
    }
    text->color = kInk;
    text->outlineWidth = 0;
    strip.SetActive(false);
    view.SetActive(false);
    // The strip is handed back through its image, since Sync needs the colour as well and reaches
    // the object with Owner().
    return {&view, &backdrop};
}

void LocalAdOverlay::Build() {
    // Set before the runtime check, so Sync calls Build once at most. Without a runtime there is
    // no root, and Sync stops at its own check.
    built_ = true;
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return;
    SceneObject& root = SceneObject::Create("AdOverlay");
    // Keeps the overlay alive when the game loads another scene, since Build does not run a second
    // time.
    runtime->KeepAcrossLoads(root);
    root_ = &root;
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas_ = &canvas;

    banner_ = BuildView("Banner", "Sample banner", {320, 50});
    mrec_ = BuildView("Mrec", "Sample medium rectangle", {300, 250});

    // The full-screen ad: a body that counts a click anywhere, a card in the
    // middle, and the close button above them in the corner the service keeps free.
    SceneObject& body = Child(root, "Body");
    EnsureRect(body).Stretch();
    AddImage(body, &Shade(), kWhite, true);
    AddTarget(body);
    body_ = &body;
    AddBadge(body, {0, 1}, {24, -24}, {96, 56});

    SceneObject& card = Child(body, "Card");
    Anchor(card, {0.5f, 0.5f}, {0, 10}, {720, 400});
    // The colour is a starting value: Sync sets the accent of the format being shown, and fills in
    // the title and countdown left empty below.
    card_ = &AddImage(card, &Panel(), Accent(AdFormat::Interstitial), false);
    SceneObject& title = Child(card, "Title");
    Anchor(title, {0.5f, 1}, {0, -40}, {660, 90});
    title_ = &AddText(title, "", 68, true, TextAnchor::MiddleCenter);
    SceneObject& line = Child(card, "Message");
    Anchor(line, {0.5f, 0.5f}, {0, 10}, {640, 80});
    AddText(line, "A stand-in for a real advertiser.\nTap anywhere to visit it.", 28, false, TextAnchor::MiddleCenter);
    SceneObject& pill = Child(card, "Action");
    Anchor(pill, {0.5f, 0}, {0, 40}, {300, 72});
    AddImage(pill, &Pill(), {0.36f, 0.85f, 0.36f, 1}, false);
    SceneObject& pillText = Child(pill, "Label");
    EnsureRect(pillText).Stretch();
    AddText(pillText, "Learn more", 34, true, TextAnchor::MiddleCenter);

    SceneObject& timer = Child(body, "Countdown");
    Anchor(timer, {0.5f, 0}, {0, 36}, {320, 60});
    AddImage(timer, &Pill(), {0.09f, 0.08f, 0.16f, 0.85f}, false);
    SceneObject& timerText = Child(timer, "Label");
    EnsureRect(timerText).Stretch();
    countdown_ = &AddText(timerText, "", 32, true, TextAnchor::MiddleCenter);

    // A child of the root, not of the body, because Place needs the root's corner as its origin.
    // Hiding the body therefore does not hide it, and Sync switches both.
    SceneObject& close = Child(root, "Close");
    AddImage(close, &Disc(), kInk, true);
    AddTarget(close);
    SceneObject& ring = Child(close, "Ring");
    EnsureRect(ring).Stretch(6);
    AddImage(ring, &Disc(), {0.95f, 0.30f, 0.35f, 1}, false);
    SceneObject& cross = Child(close, "Label");
    EnsureRect(cross).Stretch();
    AddText(cross, "X", 48, true, TextAnchor::MiddleCenter);
    close_ = &close;

    body.SetActive(false);
    close.SetActive(false);
}

void LocalAdOverlay::Sync() {
    AdScreen screen = ads_.Screen();
    bool any = screen.fullScreen || !screen.views.empty();
    if (!built_) {
        // Until the first ad appears no scene objects are made.
        if (!any) return;
        Build();
    }
    if (!root_) return;
    SetActive(root_.Get(), any);
    // Switching the root off hides everything beneath it. The children keep their old state, which
    // the code below corrects the next time something is shown.
    if (!any) return;
    // Set on each pass, so a change in pixel density is picked up while an ad is up.
    canvas_->scaleFactor = ads_.PixelsPerPoint();
    glm::vec2 size = ads_.ScreenSize();

    for (auto [format, view] : {std::pair{AdFormat::Banner, &banner_}, std::pair{AdFormat::Mrec, &mrec_}}) {
        const AdScreen::View* shown = nullptr;
        for (const AdScreen::View& v : screen.views) {
            if (v.format == format) shown = &v;
        }
        SceneObject* strip = view->backdrop ? &view->backdrop->Owner() : nullptr;
        SetActive(view->object.Get(), shown != nullptr);
        // A fully transparent background needs no strip. Without a shown view backed is false too,
        // so the strip goes away together with its view.
        bool backed = shown && shown->background.a > 0;
        SetActive(strip, backed);
        if (!shown) continue;
        Place(*view->object, shown->rect);
        if (backed) {
            // The strip takes its height and vertical place from the view but runs across the
            // whole screen width.
            Place(*strip, {0, shown->rect.y, size.x, shown->rect.w});
            view->backdrop->color = {shown->background.r, shown->background.g, shown->background.b,
                                     shown->background.a};
        }
    }

    SetActive(body_.Get(), screen.fullScreen.has_value());
    SetActive(close_.Get(), screen.fullScreen.has_value());
    // Both switches above must come first, as they hide the body and close button once the ad has
    // ended. Past this line the optional holds a format and can be read.
    if (!screen.fullScreen) return;
    AdFormat format = *screen.fullScreen;
    card_->color = Accent(format);
    SetText(title_.Get(), Title(format));
    SetText(countdown_.Get(), Countdown(format, screen.secondsLeft));
    Place(*close_, screen.closeButton);
}

}  // namespace clackrun

#pragma once
// Draws what the local ad SDK has on screen as placeholders that say they are
// ads, on one canvas above every screen of the game. The banner and the medium
// rectangle are panels labelled "Ad" where the SDK puts them; a full-screen ad
// covers the window with an "Ad" badge, the format's name, its countdown and a
// close button. It only mirrors LocalAdService::Screen(): presses reach the
// service from the host at the same rectangles, so what is drawn is what is hit.
//
// The host calls Sync once a host frame, also while a full-screen ad stops the
// game's frames. The objects sit on a kept root named "AdOverlay", made at the
// first Sync that has something to show; they die with the runtime, and the
// overlay may outlive them.
#include <string>

#include "engine/core/Object.h"
#include "services/ads/AdService.h"

namespace clackrun {

class Canvas;
class Image;
class LocalAdService;
class RectTransform;
class SceneObject;
class Text;

class LocalAdOverlay {
public:
    static constexpr int kSortingOrder = 30000;  // above every screen

    explicit LocalAdOverlay(const LocalAdService& ads) : ads_(ads) {}

    void Sync();
    // The kept root, or null before the first ad or after the runtime died.
    SceneObject* Root() const { return root_.Get(); }

    // "Rewarded ad", "Interstitial ad", "App-open ad".
    static std::string Title(AdFormat format);
    // "Reward in 3" for a rewarded ad, "Closes in 2" otherwise; whole seconds, rounded up.
    static std::string Countdown(AdFormat format, float secondsLeft);

private:
    struct View {
        Ref<SceneObject> object;
        Ref<Image> backdrop;  // the SDK's background colour across the window's width
    };

    void Build();
    View BuildView(const char* name, const char* caption, glm::vec2 size);
    void Place(SceneObject& object, glm::vec4 rect);  // {x, y, w, h} in points, lower-left origin

    const LocalAdService& ads_;
    Ref<SceneObject> root_;
    Ref<Canvas> canvas_;
    View banner_;
    View mrec_;
    Ref<SceneObject> body_;
    Ref<Image> card_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<SceneObject> close_;
    bool built_ = false;
};

}  // namespace clackrun

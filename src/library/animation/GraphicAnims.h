#pragma once
// Looping animations of what the object shows: a sprite's alpha, a colour
// cycle, a scrolling texture and animated "Loading" dots.
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "library/animation/LoopingAnim.h"

namespace clackrun {

// Breathes a sprite's alpha between fade and fadeFull, in real time.
class FadingSpriteRenderer final : public LoopingAnim {
public:
    static void Describe(Type<FadingSpriteRenderer>& type);
    void Play() override;
    // Leaves the sprite at fadeFull.
    void Stop() override;

    Ref<SpriteRenderer> mainSR;
    float timeDo = 1;   // up to fadeFull
    float timeDo2 = 1;  // back to fade
    float fadeFull = 1;
    float fade = 0.5f;
    int loop = 0;  // rounds in all; -1 for ever, 0 or 1 once
};

// Cycles the sprite renderer's colour (or the image's, without one) through
// colors, in game time.
class ColoringAnim final : public LoopingAnim {
public:
    static void Describe(Type<ColoringAnim>& type);
    void OnCreate() override;
    void Play() override;
    // Shows the first colour again.
    void Stop() override;
    std::string ID() const;

    float timeDo = 0;  // seconds per colour
    std::vector<Color> colors;

private:
    Routine IEColor();

    Ref<SpriteRenderer> spriteRenderer;
    Ref<Image> image;
};

// Scrolls the main texture of the renderer on its object, in game time.
class MaterialOffsetAnim final : public LoopingAnim {
public:
    static void Describe(Type<MaterialOffsetAnim>& type);
    void OnCreate() override;
    void OnFrame() override;
    void Play() override { isPlaying = true; }
    void Stop() override { isPlaying = false; }
    bool IsPlaying() const { return isPlaying; }
    Vec2 Offset() const { return offset; }

    // The renderer property the offset is written to, as (x, y, 0, 0).
    static constexpr const char* kOffsetProperty = "_MainTexOffset";

    Vec2 deltaSpeed{0};  // texture units a second

private:
    Ref<MeshRenderer> render;
    bool isPlaying = false;
    Vec2 offset{0};
};

// Writes prefix followed by 0, 1, ... loop patterns, one step every time
// seconds of real time, round and round.
class LoadingTextAnim final : public LoopingAnim {
public:
    static void Describe(Type<LoadingTextAnim>& type);
    void OnCreate() override;
    void Play() override;
    void Stop() override;
    // On both labels, each when present.
    void SetText(const std::string& text);

    std::string prefix = "Loading";
    std::string pattern = ".";
    int loop = 3;  // a negative count shows the prefix alone
    float time = 0.5f;

private:
    Routine IEDots();

    Ref<Text> mainText;
    Ref<WorldText> textUGUI;
    RoutineHandle IEAnimation;
};

}  // namespace clackrun

#pragma once
// Decorative animations of the object they sit on. A LoopingAnim repeats
// until stopped; it plays once before its first frame when autoPlay is set, or
// on every enable when it also starts in enable. A SingleAnimation plays once
// and reports its end. Timings are seconds; each kind says whether it runs in
// real time (moving on while the game is paused) or in game time.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace clackrun {

enum class AnimAxis { X = 0, Y = 1, Z = 2 };
// Where the rest position sits on a yoyo's path.
enum class AnimPivot { Positive = 0, Center = 1, Negative = 2 };

class LoopingAnim : public Component {
public:
    static void Describe(Type<LoopingAnim>& type);

    virtual bool MustStartInEnable() const { return false; }
    virtual void Play() = 0;
    virtual void Stop() = 0;
    bool StartInEnable() const { return MustStartInEnable() || startInEnable; }

    void OnEnable() override;
    void OnFirstFrame() override;

    bool autoPlay = true;
    bool startInEnable = false;
};

class SingleAnimation : public Component {
public:
    static void Describe(Type<SingleAnimation>& type) { type.Base<Component>(); }
    // finish runs at the end, when given.
    virtual void Play(std::function<void()> finish) = 0;
    virtual void Stop() = 0;
};

// Plays or stops a set of looping animations together.
class LoopAnimGroup final : public Component {
public:
    static void Describe(Type<LoopAnimGroup>& type);

    bool IsAnimating() const { return isAnimating; }
    // A change plays (true) or stops (false) every member in order; the same
    // value again does nothing.
    void SetIsAnimating(bool value);

    std::vector<Ref<LoopingAnim>> anims;

private:
    bool isAnimating = false;
};

// Scrolls a background panel down by its own height, again and again, in real time.
class BGLoop final : public Component {
public:
    static void Describe(Type<BGLoop>& type);
    void OnFirstFrame() override;

    float timeMove = 0;

private:
    Tween loop;
};

// The two points a yoyo moves between, from a rest position.
struct YoyoPath {
    Vec3 first{0};
    Vec3 second{0};
    static YoyoPath Make(Vec3 rest, AnimAxis axis, AnimPivot pivot, float distance, bool reverse);
};

}  // namespace clackrun

#pragma once
// The lock on a shop card and the little show when an item becomes owned: the
// lock shakes about its z axis, pops up in scale, then fades out and hides.
// Both shop cards carry it and list its settings with DescribeCardLock; the
// sound card animates on real time, the skin card on game time. The sequence
// is tied to the card's object and dies with it.
//
// Also the name lookup the cards use to find their parts.
#include <initializer_list>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace clackrun {

class ShopCardLock {
public:
    template <class T>
    static void DescribeCardLock(Type<T>& type) {
        type.Field("lockRoot", &ShopCardLock::lockRoot)
            .Field("playUnlockFeedback", &ShopCardLock::playUnlockFeedback)
            .Field("addCanvasGroupIfMissing", &ShopCardLock::addCanvasGroupIfMissing)
            .Field("shakeDuration", &ShopCardLock::shakeDuration)
            .Field("shakeStrength", &ShopCardLock::shakeStrength)
            .Field("shakeVibrato", &ShopCardLock::shakeVibrato)
            .Field("popScale", &ShopCardLock::popScale)
            .Field("popDuration", &ShopCardLock::popDuration)
            .Field("fadeDuration", &ShopCardLock::fadeDuration);
    }

    // Depth first from root (root included, children in order), the first
    // object whose name matches one of names, ignoring case; names are tried
    // in order.
    static SceneObject* FindNamed(SceneObject& root, std::initializer_list<std::string_view> names);

    // Takes the lock's canvas group, when it has one, and its scale as the default.
    void CacheLock();
    // Shown when locked, at the default scale with no rotation; its group at
    // alpha 1 locked and 0 unlocked, never taking input.
    void ApplyLockState(bool locked);
    // The show; without playUnlockFeedback or a lock, just unlocked at once.
    void PlayUnlockFeedback(SceneObject& card, bool realTime);
    // Stops the show where it stands, not completing it.
    void KillUnlockFeedback();
    bool IsUnlockAnimating() const { return isUnlockAnimating; }
    float FeedbackSeconds() const;

    Ref<SceneObject> lockRoot;
    bool playUnlockFeedback = true;
    bool addCanvasGroupIfMissing = true;
    float shakeDuration = 0.22f;  // seconds, at least 0.01
    float shakeStrength = 14;     // degrees about local z
    int shakeVibrato = 16;
    float popScale = 1.12f;  // of the default scale
    float popDuration = 0.12f;
    float fadeDuration = 0.18f;

private:
    Ref<CanvasGroup> lockCanvasGroup;
    glm::vec3 lockDefaultScale{1};
    Sequence unlockSequence;
    bool isUnlockAnimating = false;
};

}  // namespace clackrun

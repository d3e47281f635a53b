/*
 * Finds card parts by name and drives the lock of a card between its resting states and the unlock
 * show. CacheLock takes the resting scale, ApplyLockState puts the lock at rest, and
 * PlayUnlockFeedback runs a sequence that ends in the unlocked resting state. The
 * isUnlockAnimating flag keeps these from disturbing one another.
 */
#include "ui/shop/ShopCardLock.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Strings.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

namespace {

SceneObject* FindOne(SceneObject& object, std::string_view name) {
    if (Strings::EqualsIgnoreCase(object.Name(), name)) return &object;
    for (const auto& child : object.Children()) {
        if (SceneObject* found = FindOne(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* ShopCardLock::FindNamed(SceneObject& root, std::initializer_list<std::string_view> names) {
    // An earlier name wins over a shallower object: with "IMG_Lock" before "Lock", a deep IMG_Lock
    // beats a Lock directly under the root.
    for (std::string_view name : names) {
        if (SceneObject* found = FindOne(root, name)) return found;
    }
    return nullptr;
}

void ShopCardLock::CacheLock() {
    SceneObject* lock = lockRoot.Get();
    if (!lock) return;
    if (!lockCanvasGroup) lockCanvasGroup = lock->GetComponent<CanvasGroup>();
    // During the show the scale is a passing value, up to the pop and beyond, so taking it then
    // would make the lock rest at the wrong size.
    if (!isUnlockAnimating) lockDefaultScale = lock->GetTransform().LocalScale();
}

void ShopCardLock::ApplyLockState(bool locked) {
    SceneObject* lock = lockRoot.Get();
    if (!lock) return;
    lock->SetActive(locked);
    // The show changes scale and rotation, so both are put back even when hiding, ready for the
    // next time the lock is shown.
    lock->GetTransform().SetLocalScale(lockDefaultScale);
    lock->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (CanvasGroup* group = lockCanvasGroup.Get()) {
        group->SetAlpha(locked ? 1.0f : 0.0f);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

// Shake and pop run together, so the longer one counts, and the fade is added when a canvas group
// is held. The defaults give 0.22 + 0.18 = 0.40 seconds, or 0.22 without a group.
float ShopCardLock::FeedbackSeconds() const {
    float burst = std::max(std::max(0.01f, shakeDuration), std::max(0.01f, popDuration));
    return lockCanvasGroup ? burst + std::max(0.01f, fadeDuration) : burst;
}

void ShopCardLock::PlayUnlockFeedback(SceneObject& card, bool realTime) {
    SceneObject* lock = lockRoot.Get();
    if (!playUnlockFeedback || !lock) {
        ApplyLockState(false);
        return;
    }
    // A show still running is stopped first, so two sequences do not drive the same lock.
    KillUnlockFeedback();
    if (!lockCanvasGroup && addCanvasGroupIfMissing) {
        lockCanvasGroup = lock->GetComponent<CanvasGroup>();
        if (!lockCanvasGroup) lockCanvasGroup = lock->AddComponent<CanvasGroup>();
    }
    lockDefaultScale = lock->GetTransform().LocalScale();
    isUnlockAnimating = true;
    lock->SetActive(true);
    Transform& t = lock->GetTransform();
    t.SetLocalScale(lockDefaultScale);
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (CanvasGroup* group = lockCanvasGroup.Get()) {
        group->SetAlpha(1);
        group->blocksRaycasts = false;
        group->interactable = false;
    }

    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::ShakeRotation(t, std::max(0.01f, shakeDuration), {0, 0, shakeStrength}, shakeVibrato, 90));
    // Join starts the pop together with the shake; the fade appended below waits for both to end.
    sequence.Join(Tweens::Scale(t, lockDefaultScale * popScale, std::max(0.01f, popDuration)).SetEase(Ease::OutBack));
    if (CanvasGroup* group = lockCanvasGroup.Get()) {
        sequence.Append(Tweens::Fade(*group, 0, std::max(0.01f, fadeDuration)).SetEase(Ease::OutQuad));
    }
    sequence.SetUpdate(realTime).SetTarget(card).OnComplete([this] {
        isUnlockAnimating = false;
        unlockSequence = {};
        ApplyLockState(false);
    });
    unlockSequence = sequence;
}

void ShopCardLock::KillUnlockFeedback() {
    if (unlockSequence) unlockSequence.Kill();
    unlockSequence = {};
    // With the flag down, the next CacheLock and Bind may set the lock's state again.
    isUnlockAnimating = false;
}

}  // namespace clackrun

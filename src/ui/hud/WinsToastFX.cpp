/*
 * Plays a claimed amount as toast text, then as icons that fly to a target image. ShowWinsGlobal
 * finds the toast through current_, ShowWins sets the text and starts ShowRoutine, and the routine
 * times the text fade, the break of the amount icon and PlayIcons. From there the flight tweens
 * carry control: each completion destroys its icon and lowers pendingIconCount through
 * CompleteOneIcon. CompletePlayback ends the playback, and isPlaying keeps it from raising
 * GlobalCompleted twice. Tweens whose callbacks capture this are held in activeSequences, so that
 * they can be killed before the toast goes away.
 */
#include "WinsToastFX.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

void WinsToastFX::Describe(Type<WinsToastFX>& type) {
    type.Base<Component>()
        .Field("canvasGroup", &WinsToastFX::canvasGroup)
        .Field("amountText", &WinsToastFX::amountText)
        .Field("amountIcon", &WinsToastFX::amountIcon)
        .Field("iconSpawnAnchor", &WinsToastFX::iconSpawnAnchor)
        .Field("iconRoot", &WinsToastFX::iconRoot)
        .Field("targetImage", &WinsToastFX::targetImage)
        .Field("scaleTarget", &WinsToastFX::scaleTarget)
        .Field("iconPrefab", &WinsToastFX::iconPrefab)
        .Field("textFormat", &WinsToastFX::textFormat)
        .Field("iconCount", &WinsToastFX::iconCount)
        .Field("overrideSpawnedIconSize", &WinsToastFX::overrideSpawnedIconSize)
        .Field("spawnedIconSize", &WinsToastFX::spawnedIconSize)
        .Field("minBurstDistance", &WinsToastFX::minBurstDistance)
        .Field("maxBurstDistance", &WinsToastFX::maxBurstDistance)
        .Field("iconStaggerSeconds", &WinsToastFX::iconStaggerSeconds)
        .Field("holdBeforeCollectSeconds", &WinsToastFX::holdBeforeCollectSeconds)
        .Field("debugLog", &WinsToastFX::debugLog)
        .Action("Debug Show +5 Wins", &WinsToastFX::DebugShow)
        .Action("Log Runtime Status", &WinsToastFX::LogRuntimeStatus);
}

// With no current toast, GlobalCompleted is not raised either, so a caller must not wait for it on
// this path.
void WinsToastFX::ShowWinsGlobal(const std::string& amountText) {
    WinsToastFX* toast = current_.Get();
    if (!toast) {
        // The HUD is away (a claim that ends behind the loading screen): the counter shows the balance when it
        // opens again.
        Log::Info("[WinsToastFX] No HUD on screen for +{} Wins.", amountText);
        return;
    }
    toast->ShowWins(amountText);
}

void WinsToastFX::OnCreate() {
    current_ = this;
    ResolveReferences();
    HideToastInstant();
}

void WinsToastFX::OnEnable() {
    current_ = this;
    ResolveReferences();
    EnsureRootVisible();
}

// The routine stops first so that it cannot start new icons during the cleanup. Killing a flight
// only drops its handle, so ClearIcons has to destroy the icon objects. Completion comes last:
// listeners find the toast already cleaned up, and a toast cut short still releases whoever waits
// for it.
void WinsToastFX::OnDisable() {
    // Another toast may have become current since, and its registration must survive this one
    // going away.
    if (current_.Get() == this) current_.Reset();
    StopRoutine(routine);
    KillActiveSequences();
    ClearIcons();
    SetAmountVisualAlpha(0);
    ResetAmountIconTransform();
    CompletePlayback(true);
}

void WinsToastFX::OnDestroy() {
    if (current_.Get() == this) current_.Reset();
    KillActiveSequences();
    CompletePlayback(true);
}

// Fills only references that are still empty, so assigned ones win. It is cheap to repeat and runs
// again before each use. targetImage, scaleTarget and iconPrefab have no fallback and must be
// assigned.
void WinsToastFX::ResolveReferences() {
    if (!canvasGroup) canvasGroup = Owner().GetComponent<CanvasGroup>();
    if (!amountText) amountText = Owner().GetComponentInChildren<Text>(true);
    // Takes the first graphic beside or below the text under the same parent. The text is itself a
    // Graphic, so it has to be skipped.
    if (!amountIcon && amountText) {
        SceneObject* scope = amountText->Owner().Parent();
        if (!scope) scope = &amountText->Owner();
        for (Graphic* g : scope->GetComponentsInChildren<Graphic>(true)) {
            if (g != amountText.Get()) {
                amountIcon = g;
                break;
            }
        }
    }
    if (!iconSpawnAnchor) iconSpawnAnchor = Owner().GetComponent<RectTransform>();
    if (!iconRoot) iconRoot = Owner().GetComponent<RectTransform>();
}

// The root group stays at alpha 1 even while the toast is hidden. Hiding works through the alpha
// of the text and the icon, which lets the text fade while the icon is still breaking.
void WinsToastFX::EnsureRootVisible() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void WinsToastFX::HideToastInstant() {
    EnsureRootVisible();
    SetAmountVisualAlpha(0);
    ResetAmountIconTransform();
}

void WinsToastFX::SetGraphicAlpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void WinsToastFX::SetAmountVisualAlpha(float alpha) {
    SetGraphicAlpha(amountText.Get(), alpha);
    SetGraphicAlpha(amountIcon.Get(), alpha);
}

void WinsToastFX::ResetAmountIconTransform() {
    if (Graphic* icon = amountIcon.Get()) {
        icon->GetTransform().SetLocalScale(glm::vec3(1));
        icon->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

void WinsToastFX::LogRuntimeStatus() {
    auto name = [](auto& ref) -> std::string { return ref ? ref->Owner().Name() : std::string("NULL"); };
    Log::Info(
        "[WinsToastFX] current={}, canvasGroup={}, amountText={}, amountIcon={}, spawnAnchor={}, iconRoot={}, "
        "targetImage={}, scaleTarget={}, iconPrefab={}",
        current_.Get() == this, name(canvasGroup), name(amountText), name(amountIcon), name(iconSpawnAnchor),
        name(iconRoot), name(targetImage), name(scaleTarget), name(iconPrefab));
}

// Returns before isPlaying is set when there is no text, so that failure raises no completion.
// Blank input counts as zero: with the default format, " 5 " shows "+5 Wins" and "  " shows "+0
// Wins".
void WinsToastFX::ShowWins(const std::string& amount) {
    ResolveReferences();
    if (!amountText) {
        Log::Error("[WinsToastFX] Missing Amount Text.");
        return;
    }
    isPlaying = true;
    pendingIconCount = 0;
    std::string_view trimmed = Strings::Trim(amount);
    std::string shown = trimmed.empty() ? "0" : std::string(trimmed);
    amountText->SetText(Format::Composite(textFormat, shown));
    // An earlier routine must end before the new one starts, or both would drive the alpha of the
    // same text.
    StopRoutine(routine);
    routine = StartRoutine(ShowRoutine());
}

Routine WinsToastFX::ShowRoutine() {
    EnsureRootVisible();
    SetAmountVisualAlpha(1);
    ResetAmountIconTransform();
    co_await Wait::RealSeconds(ShowSeconds);

    // The break starts together with the text fade and runs beside it; the routine does not wait
    // for it here.
    if (amountIcon) breakSequence = BuildAmountIconBreakSequence();
    double fadeStart = Time::RealTime();
    for (;;) {
        // Progress comes from the clock, not from counted frames: 0.05 s into the 0.2 s fade, t is
        // 0.25 and the alpha 0.75. The clamp makes a long frame end the fade at exactly 0.
        float t = std::clamp(static_cast<float>(Time::RealTime() - fadeStart) / FadeSeconds, 0.0f, 1.0f);
        SetGraphicAlpha(amountText.Get(), 1 - t);
        if (t >= 1) break;
        co_await Wait::NextFrame();
    }
    SetGraphicAlpha(amountText.Get(), 0);
    // The fade has used 0.2 s of the 0.28 s delay, so 0.08 s remain. FadeSeconds must not exceed
    // IconBreakToBurstDelay for this to hold.
    co_await Wait::RealSeconds(IconBreakToBurstDelay - FadeSeconds);
    PlayIcons();
    while (breakSequence.IsActive()) co_await Wait::NextFrame();
    // The break leaves the icon at scale 0. Its alpha drops first, so the reset to full scale is
    // not seen.
    SetAmountVisualAlpha(0);
    ResetAmountIconTransform();
}

// Needs a valid amountIcon, which ShowRoutine checks. The five swings last 0.245 s and the four
// scale steps 0.27 s, 0.515 s together, so the burst at 0.28 s falls within the first swell to
// 1.72.
Tween WinsToastFX::BuildAmountIconBreakSequence() {
    Transform& icon = amountIcon->GetTransform();
    // value is the angle around z when rotate is set, otherwise a uniform scale.
    struct Step {
        bool rotate;
        float value;
        float seconds;
        Ease ease;
    };
    static constexpr Step steps[] = {
        {true, -5, 0.08f, Ease::OutSine},     {true, 8, 0.06f, Ease::InOutSine},
        {true, -13, 0.045f, Ease::InOutSine}, {true, 18, 0.035f, Ease::InOutSine},
        {true, 0, 0.025f, Ease::OutSine},     {false, 1.72f, 0.075f, Ease::OutBack},
        {false, 0.18f, 0.055f, Ease::InBack}, {false, 1.12f, 0.065f, Ease::OutBack},
        {false, 0, 0.075f, Ease::InBack},
    };
    Sequence sequence = Tweens::Sequence();
    for (const Step& s : steps) {
        Tween step = s.rotate ? Tweens::LocalRotate(icon, glm::vec3(0, 0, s.value), s.seconds)
                              : Tweens::Scale(icon, s.value, s.seconds);
        sequence.Append(step.SetEase(s.ease));
    }
    Tween made(sequence.SetUpdate(true).SetTarget(amountIcon->Owner()));
    activeSequences.push_back(made);
    // The handle removes itself when killed, so activeSequences does not collect finished tweens.
    made.OnKill([this, made] { std::erase(activeSequences, made); });
    return made;
}

int WinsToastFX::ResolveIconCount() const {
    return std::clamp(iconCount, 1, 20);
}

// Converts the local origin of rect into the local space of iconRoot, so that start and target can
// be compared even when they sit under different parents. Needs iconRoot to be set.
glm::vec2 WinsToastFX::GetLocalPoint(RectTransform& rect) const {
    // Through the screen, which every screen-space canvas shares.
    return iconRoot->ScreenToLocal(rect.LocalToScreen(glm::vec2(0)));
}

// Tries 12 random points in the ring around start and keeps the one with the highest score: the
// summed distance to the points already chosen, plus a quarter of its height above start. With
// start at (0, 0) and one chosen point at (0, -200), the candidate (0, 200) scores 50 + 400 = 450,
// while (0, -150) scores 50. The first icon has no neighbours, so only height counts for it.
glm::vec2 WinsToastFX::PickBurstPoint(glm::vec2 start, const std::vector<glm::vec2>& chosen) const {
    float low = minBurstDistance;
    // A maximum set below the minimum collapses the range to the minimum instead of reversing it.
    float high = std::max(minBurstDistance, maxBurstDistance);
    glm::vec2 best = start + glm::vec2(0, Random::Range(low, high));
    float bestScore = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 12; ++i) {
        glm::vec2 direction;
        // Redraws points outside the unit circle; keeping the corners of the square would favour
        // diagonal directions.
        do {
            direction = glm::vec2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        } while (glm::dot(direction, direction) > 1);
        // A vector shorter than 0.1 has no dependable direction, and a zero one cannot be
        // normalized, so both point straight up.
        direction = glm::dot(direction, direction) < 0.01f ? glm::vec2(0, 1) : glm::normalize(direction);
        glm::vec2 candidate = start + direction * Random::Range(low, high);
        float score = 0.25f * std::max(0.0f, candidate.y - start.y);
        for (glm::vec2 p : chosen) score += glm::distance(candidate, p);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Each point is scored against those before it, so the list has to be built in order.
std::vector<glm::vec2> WinsToastFX::BuildBurstPoints(glm::vec2 start, int count) const {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) points.push_back(PickBurstPoint(start, points));
    return points;
}

void WinsToastFX::PlayIcons() {
    ResolveReferences();
    if (!iconRoot || !iconSpawnAnchor || !targetImage || !iconPrefab) {
        Log::Error("[WinsToastFX] Missing Icon Root, Spawn Anchor, Target Image, or Icon Prefab.");
        // Completing at once keeps listeners from waiting for icons that will not come.
        // ShowRoutine goes on and still hides the text and icon.
        CompletePlayback(true);
        return;
    }
    int n = ResolveIconCount();
    // Set to the full count before the first spawn, because SpawnIcon may count an icon as done
    // immediately. Counting up inside the loop could reach zero early and complete the toast too
    // soon.
    pendingIconCount = n;
    glm::vec2 start = GetLocalPoint(*iconSpawnAnchor);
    glm::vec2 target = GetLocalPoint(targetImage->GetRect());
    std::vector<glm::vec2> bursts = BuildBurstPoints(start, n);
    if (debugLog) {
        Log::Info("[WinsToastFX] Play icons x{} from ({}, {}) to ({}, {}).", n, start.x, start.y, target.x, target.y);
    }
    // With 12 icons and the default stagger of 0.02 s, the last one starts 0.22 s after the first.
    for (int i = 0; i < n; ++i) SpawnIcon(start, target, bursts[i], i * iconStaggerSeconds);
}

glm::vec2 WinsToastFX::GetSpawnedIconSize() const {
    // Each axis is raised to at least 1, so (64, 0) becomes (64, 1).
    if (overrideSpawnedIconSize) return glm::max(spawnedIconSize, glm::vec2(1));
    return targetImage ? targetImage->GetRect().Size() : spawnedIconSize;
}

void WinsToastFX::SpawnIcon(glm::vec2 start, glm::vec2 target, glm::vec2 burst, float delay) {
    SceneObject& icon = SceneObject::Instantiate(iconPrefab->Owner(), &iconRoot->GetTransform());
    icon.SetActive(true);
    icon.SetName(iconPrefab->Owner().Name());
    icon.GetTransform().SetAsLastSibling();
    icon.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    icon.GetTransform().SetLocalScale(glm::vec3(StartScale));
    int layer = iconRoot->Owner().Layer();
    icon.ForEachInTree([layer](SceneObject& o) { o.SetLayer(layer); });
    RectTransform* rect = icon.GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("[WinsToastFX] The icon template must be a rect transform.");
        SceneObject::Destroy(icon);
        // A failed icon counts as landed; otherwise pendingIconCount would never reach zero.
        CompleteOneIcon();
        return;
    }
    icons.push_back(icon);
    if (JumpIcon* jump = icon.GetComponent<JumpIcon>()) {
        jump->SetIcon(targetImage->sprite, false);
        jump->SetSize(GetSpawnedIconSize());
    }
    if (Image* image = icon.GetComponentInChildren<Image>(true)) image->SetAlpha(1);
    CanvasGroup* group = icon.GetComponent<CanvasGroup>();
    if (!group) group = &icon.AddComponent<CanvasGroup>();
    group->alpha = 1;
    // Keeps the flying icon at its own alpha, whatever the groups above it are set to.
    group->ignoreParentGroups = true;
    group->interactable = false;
    group->blocksRaycasts = false;
    rect->SetAnchoredPosition(rect->AnchoredPositionAt(start));

    Sequence flight = Tweens::Sequence();
    if (delay > 0) flight.AppendInterval(delay);
    flight.Append(Tweens::Scale(icon.GetTransform(), PopScale, 0.12f).SetEase(Ease::OutBack));
    flight.Join(Tweens::AnchorPos(*rect, rect->AnchoredPositionAt(burst), BurstSeconds).SetEase(Ease::OutBack));
    flight.Append(Tweens::Scale(icon.GetTransform(), 1.0f, 0.08f).SetEase(Ease::OutSine));
    // The random extra belongs to the hold: 0.15 gives 0.15 to 0.29 s, while a hold of 0 gives no
    // pause at all.
    if (holdBeforeCollectSeconds > 0) flight.AppendInterval(holdBeforeCollectSeconds + Random::Range(0.0f, 0.14f));
    // The jitter spreads the flights over 0.54 to 0.74 s, so the landings do not follow the
    // stagger strictly.
    flight.Append(Tweens::AnchorPos(*rect, rect->AnchoredPositionAt(target), FlySeconds + Random::Range(-0.08f, 0.12f))
                      .SetEase(Ease::InCubic));
    Tween made(flight.SetUpdate(true).SetTarget(icon));
    activeSequences.push_back(made);
    Ref<SceneObject> iconRef(icon);
    // Completion runs last, so listeners of GlobalCompleted no longer find this icon in the list.
    // The icon is held by Ref because it may already be gone.
    made.OnComplete([this, made, iconRef] {
        std::erase(activeSequences, made);
        DestinationSpring();
        if (SceneObject* o = iconRef.Get()) SceneObject::Destroy(*o);
        std::erase(icons, iconRef);
        CompleteOneIcon();
    });
    made.OnKill([this, made] { std::erase(activeSequences, made); });
}

void WinsToastFX::DestinationSpring() {
    Transform* target = scaleTarget.Get();
    if (!target) return;
    // Icons can land closer together than the 0.28 s bounce. Ending the running bounce and
    // returning to scale 1 makes each landing start from the same size.
    Tweens::Kill(*target);
    target->SetLocalScale(glm::vec3(1));
    Sequence bounce = Tweens::Sequence();
    bounce.Append(Tweens::Scale(*target, 1.18f, 0.1f)).Append(Tweens::Scale(*target, 1.0f, 0.18f));
    Tween made(bounce.SetUpdate(true).SetTarget(*target));
    activeSequences.push_back(made);
    made.OnKill([this, made] { std::erase(activeSequences, made); });
}

void WinsToastFX::CompleteOneIcon() {
    int before = pendingIconCount;
    pendingIconCount = std::max(0, pendingIconCount - 1);
    if (before <= 1) CompletePlayback(true);
}

// isPlaying is cleared before the event is raised, so a listener that asks sees the toast as
// finished, and a second call, such as OnDestroy after OnDisable, raises nothing.
void WinsToastFX::CompletePlayback(bool notify) {
    if (!isPlaying) return;
    isPlaying = false;
    pendingIconCount = 0;
    if (notify) GlobalCompleted.Raise();
}

void WinsToastFX::KillActiveSequences() {
    // The kill callbacks erase from activeSequences, so the list is moved out first; erasing from
    // the vector being walked would invalidate its iterators.
    std::vector<Tween> running = std::move(activeSequences);
    activeSequences.clear();
    for (auto it = running.rbegin(); it != running.rend(); ++it) it->Kill();
}

void WinsToastFX::ClearIcons() {
    for (Ref<SceneObject>& icon : icons) {
        if (SceneObject* o = icon.Get()) SceneObject::Destroy(*o);
    }
    icons.clear();
}

int WinsToastFX::LiveIconCount() const {
    int live = 0;
    // Skips icons that are gone or already being destroyed but still listed.
    for (const Ref<SceneObject>& icon : icons) live += icon.Get() && !icon->IsDestroying();
    return live;
}

}  // namespace clackrun

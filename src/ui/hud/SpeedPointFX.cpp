/*
 * Turns a gained amount into animated labels on a ring. A gain event reaches Play, which builds
 * the text and calls SpawnPopup for each label; a tween then drives Step until Finished drops the
 * entry. Each running popup has an entry in activeSequences and its angle in activeAngles, and the
 * two lists must change together because PickAngle reads the angles to keep new labels apart.
 * Tween callbacks find their popup by id, since entries move as the list grows and shrinks.
 */
#include "SpeedPointFX.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/numbers/NumberFormatter.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace clackrun {

namespace {

std::string TrimmedText(const std::string& text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative char values,
    // which bytes outside ASCII can give.
    auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    // For all-blank text the forward search stops at the end and the backward one at the
    // beginning, so the test fails and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

constexpr float kDegrees = 3.14159265358979f / 180.0f;

}  // namespace

void SpeedPointFX::Describe(Type<SpeedPointFX>& type) {
    type.Base<Component>()
        .Field("popupPrefab", &SpeedPointFX::popupPrefab)
        .Field("spawnArea", &SpeedPointFX::spawnArea)
        .Field("maxPopupsPerGain", &SpeedPointFX::maxPopupsPerGain)
        .Field("textFormat", &SpeedPointFX::textFormat)
        .Field("debugLog", &SpeedPointFX::debugLog)
        .Action("Debug Play", &SpeedPointFX::DebugPlay)
        .Action("Log Runtime Status", &SpeedPointFX::LogRuntimeStatus);
}

void SpeedPointFX::ResolveReferences() {
    if (!spawnArea) spawnArea = GetComponent<RectTransform>();
}

// Can be called repeatedly: the stored function is cleared after it runs, so a second call removes
// nothing. Clearing boundSystem lets BindWorld accept the same system again later.
void SpeedPointFX::UnbindWorld() {
    if (unbind) unbind();
    unbind = nullptr;
    boundSystem.Reset();
}

// One event makes one popup, whatever the size of the gain; the plus sign comes from textFormat.
void SpeedPointFX::HandleSpeedPointGained(const BigNumber& amount) {
    Play(NumberFormatter::Short(amount, 0), 1);
}

bool SpeedPointFX::IsPopupPrefabUsableForHud() const {
    return popupPrefab && popupPrefab->GetComponentInChildren<Graphic>(true) != nullptr;
}

// A usable prefab leaves the flag unset, so the check runs again on each Play until it first
// fails.
void SpeedPointFX::ValidatePopupPrefab() {
    // A template that draws in the world instead of on the canvas shows nothing
    // over the HUD; say so once, and spawn it all the same.
    if (warnedInvalidPrefab || IsPopupPrefabUsableForHud()) return;
    warnedInvalidPrefab = true;
    Log::Error(
        "[SpeedPointFX] Popup Prefab has no UI graphic: it would be rendered in the world, and HUD canvas feedback "
        "needs UI Image and rich text components.");
}

void SpeedPointFX::Play(const std::string& amountText, int popupCount) {
    ResolveReferences();
    if (!popupPrefab || !spawnArea) {
        Log::Error("[SpeedPointFX] Missing Popup Prefab or Spawn Area.");
        return;
    }
    ValidatePopupPrefab();
    std::string amount = TrimmedText(amountText);
    if (amount.empty()) amount = "0";
    std::string text = Format::Composite(textFormat, amount);
    // At least one popup and at most maxPopupsPerGain, itself raised to 1 if lower. With a limit
    // of 6, a count of 0 gives 1 and a count of 10 gives 6, the last starting 5 * 0.02 = 0.1 s
    // after the first.
    int count = popupCount <= 0 ? 1 : std::min(popupCount, std::max(1, maxPopupsPerGain));
    for (int i = 0; i < count; ++i) SpawnPopup(text, static_cast<float>(i) * SpawnInterval);
    if (debugLog) Log::Info("[SpeedPointFX] Play {} x{} around circle in {}.", text, count, spawnArea->Owner().Name());
}

void SpeedPointFX::SpawnPopup(const std::string& displayText, float delay) {
    RectTransform& area = *spawnArea;
    SceneObject& popup = SceneObject::Instantiate(*popupPrefab, &area.GetTransform());
    popup.SetName(popupPrefab->Name());
    popup.SetActive(true);
    // A copy made under the area is already its last child, so it draws on top.
    Transform& transform = popup.GetTransform();
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(StartScale));
    // The copy carries the prefab's layers, so its whole tree is moved to the layer of the area it
    // is drawn in.
    SetLayerRecursively(popup, area.Owner().Layer());
    if (auto* rect = popup.GetComponent<RectTransform>()) {
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->SetPivot(glm::vec2(0.5f));
    }

    // Picked before this popup's own angle is stored, so it is scored only against the others.
    // Popups of one Play call avoid each other too, as each stores its angle before the next is
    // spawned.
    float angle = PickAngle();
    glm::vec2 direction(std::cos(angle * kDegrees), std::sin(angle * kDegrees));
    glm::vec2 start = GetRingPosition(angle, Random::Range(-RingJitter, RingJitter));
    glm::vec2 end = start + direction * Random::Range(OutwardPopMin, OutwardPopMax);
    // Position, text and alpha are set before the tween starts, so a delayed popup already waits
    // at its start point, small and opaque.
    SetPopupPosition(popup, start);
    SetPopupText(popup, displayText);
    SetPopupAlpha(popup, 1);

    uint64_t id = nextId++;
    activeAngles.push_back(angle);
    Popup& entry = activeSequences.emplace_back();
    entry.id = id;
    entry.object = Ref<SceneObject>(&popup);
    entry.start = start;
    entry.end = end;
    entry.angle = angle;
    // The callbacks hold a checked reference instead of the bare pointer, because the tween could
    // otherwise call into a component that is gone.
    Ref<SpeedPointFX> self(this);
    Tween tween = Tweens::Float(0, 1, MoveSeconds,
                                [self, id](float p) {
                                    if (self) self->Step(id, p);
                                })
                      .SetEase(Ease::Linear)
                      .SetUpdate(true)
                      .SetTarget(popup)
                      .OnComplete([self, id] {
                          if (!self) return;
                          for (Popup& p : self->activeSequences) {
                              // Only marks the popup; Finished does the removal and uses the mark
                              // to tell a natural end from an early kill.
                              if (p.id == id) p.completed = true;
                          }
                      })
                      .OnKill([self, id] {
                          if (self) self->Finished(id);
                      });
    if (delay > 0) tween.SetDelay(delay);
    entry.tween = tween;
}

void SpeedPointFX::Step(uint64_t id, float progress) {
    auto it = std::find_if(activeSequences.begin(), activeSequences.end(), [id](const Popup& p) { return p.id == id; });
    if (it == activeSequences.end() || !it->object) return;
    SceneObject& popup = *it->object;
    SetPopupPosition(popup, it->start + (it->end - it->start) * EaseOutBackSoft(progress));
    popup.GetTransform().SetLocalScale(glm::vec3(ScaleAt(progress)));
    // Below FadeStart the alpha of 1 set at spawn still holds, so nothing is written.
    if (progress >= FadeStart) SetPopupAlpha(popup, AlphaAt(progress));
}

void SpeedPointFX::Finished(uint64_t id) {
    auto it = std::find_if(activeSequences.begin(), activeSequences.end(), [id](const Popup& p) { return p.id == id; });
    if (it == activeSequences.end()) return;
    // Moved out before the erase, which would otherwise destroy the angle and object needed below.
    Popup popup = std::move(*it);
    activeSequences.erase(it);
    // Exact float comparison works here because both lists were given the same value. If two
    // popups share an angle, removing either equal entry has the same effect.
    auto angle = std::find(activeAngles.begin(), activeAngles.end(), popup.angle);
    if (angle != activeAngles.end()) activeAngles.erase(angle);
    // A popup killed early is not destroyed here; KillActiveSequences does that itself.
    if (popup.completed && popup.object) SceneObject::Destroy(*popup.object);
}

void SpeedPointFX::KillActiveSequences(bool complete) {
    // Last first; each kill takes its entry out of the lists.
    std::vector<Popup> running = activeSequences;
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        it->tween.Kill(complete);
        // A popup the animation leaves behind would hang half-faded over the HUD.
        if (it->object && !it->object->IsDestroying()) SceneObject::Destroy(*it->object);
    }
    activeSequences.clear();
    activeAngles.clear();
}

void SpeedPointFX::OnDisable() {
    // Unbinding comes first so that no gain can add a popup during the clean-up. Nothing here
    // binds again on enable; the owner has to call BindWorld.
    UnbindWorld();
    KillActiveSequences(false);
}

void SpeedPointFX::OnDestroy() {
    UnbindWorld();
    KillActiveSequences(false);
}

// Best of CandidateCount random angles by distance to the nearest live popup. The random bonus of
// up to 12 degrees keeps the choice from being strict: a candidate 30 degrees clear with a bonus
// of 12 scores 42 and beats one 40 clear with a bonus of 1.
float SpeedPointFX::PickAngle() {
    float best = Random::Range(0.0f, 360.0f);
    float bestScore = std::numeric_limits<float>::lowest();
    for (int i = 0; i < CandidateCount; ++i) {
        float candidate = Random::Range(0.0f, 360.0f);
        float score = ScoreAngle(candidate) + Random::Range(0.0f, 12.0f);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Distance in degrees to the nearest live angle along the shorter arc, 0 to 180. For angle 10 and
// a live 350, the difference 340 wraps to -20 and scores 20. With no live popups every angle gets
// the same 180, leaving the choice to chance.
float SpeedPointFX::ScoreAngle(float angle) const {
    if (activeAngles.empty()) return 180;
    float smallest = std::numeric_limits<float>::max();
    for (float other : activeAngles) {
        float delta = std::fmod(other - angle, 360.0f);
        if (delta < 0) delta += 360;
        if (delta > 180) delta -= 360;
        smallest = std::min(smallest, std::abs(delta));
    }
    return smallest;
}

glm::vec2 SpeedPointFX::GetRingPosition(float angle, float radiusOffset) {
    ResolveReferences();
    UiRect rect = spawnArea ? spawnArea->LocalRect() : UiRect{};
    // The shorter side sets the circle, so it fits a wide area. A 300 by 160 area gives 80 - 18 =
    // 62, and jitter spreads that over 46 to 78; the floor of 8 keeps a tiny or missing area from
    // giving a negative radius.
    float radius = std::max(8.0f, std::min(rect.Width(), rect.Height()) * 0.5f - CirclePadding + radiusOffset);
    glm::vec2 center(rect.min.x + rect.Width() * 0.5f, rect.min.y + rect.Height() * 0.5f);
    return center + radius * glm::vec2(std::cos(angle * kDegrees), std::sin(angle * kDegrees));
}

float SpeedPointFX::EaseOutBackSoft(float value) {
    float t = value - 1;
    return t * t * (t * 2.05f + 1.05f) + 1;
}

// Two linear pieces that meet at PeakScale: 0.11 is halfway up and gives 0.71, 0.61 is halfway
// down and gives 1.12.
float SpeedPointFX::ScaleAt(float p) {
    if (p < 0.22f) return StartScale + (PeakScale - StartScale) * std::clamp(p / 0.22f, 0.0f, 1.0f);
    return PeakScale + (EndScale - PeakScale) * std::clamp((p - 0.22f) / 0.78f, 0.0f, 1.0f);
}

float SpeedPointFX::AlphaAt(float p) {
    if (p < FadeStart) return 1;
    // Dividing by the length of the fade makes it start at exactly 1, with no jump; at 0.66 it is
    // 0.34 / 0.68 = 0.5.
    return std::clamp((1 - p) / (1 - FadeStart), 0.0f, 1.0f);
}

void SpeedPointFX::SetPopupPosition(SceneObject& popup, glm::vec2 position) {
    if (auto* rect = popup.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(position);
        glm::vec3 local = popup.GetTransform().LocalPosition();
        // Anchored position covers only x and y, so any depth is reset to keep the label in the
        // plane of its parent.
        popup.GetTransform().SetLocalPosition({local.x, local.y, 0});
    } else {
        popup.GetTransform().SetLocalPosition({position.x, position.y, 0});
    }
}

void SpeedPointFX::SetPopupText(SceneObject& popup, const std::string& text) {
    // Inactive labels are included, and all of them get the same text.
    std::vector<Text*> labels;
    popup.GetComponentsInChildren(labels, true);
    for (Text* label : labels) label->SetText(text);
}

void SpeedPointFX::SetPopupAlpha(SceneObject& popup, float alpha) {
    if (auto* group = popup.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
    std::vector<Graphic*> graphics;
    popup.GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetAlpha(alpha);
}

void SpeedPointFX::SetLayerRecursively(SceneObject& object, int layer) {
    object.ForEachInTree([layer](SceneObject& o) { o.SetLayer(layer); });
}

void SpeedPointFX::LogRuntimeStatus() {
    ResolveReferences();
    std::string area = spawnArea ? spawnArea->Owner().Name() : "NULL";
    glm::vec2 size = spawnArea ? spawnArea->Size() : glm::vec2(0);
    // Reads NULL after a disable, since OnDisable drops the binding.
    std::string gain = boundSystem ? boundSystem->Owner().Name() : "NULL";
    Log::Info("[SpeedPointFX] popupPrefab={}, spawnArea={}, areaSize=({}, {}), speedGain={}, validPopup={}",
              popupPrefab ? popupPrefab->Name() : "NULL", area, size.x, size.y, gain, IsPopupPrefabUsableForHud());
}

}  // namespace clackrun

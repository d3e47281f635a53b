/*
 * Runs a lobby stand that previews one trail, offers it for rewarded ads and equips it from a pad.
 * Enabling binds to the persistent TrailSystem first, and without it goes no further; then it
 * builds the preview, sets up the button and reads ownership. The preview hangs from a pivot under
 * visualRoot, with an empty mover that OnFrame carries around a circle through PlaceMover. A
 * completed ad run unlocks through TrailSystem, whose events come back through HandleTrailChanged
 * to RefreshState. The builder, the button setup and the pad's equip path all find their trail
 * through ResolveTrail.
 */
#include "gameplay/lobby/LobbyTrailAdDisplay.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/trail/TrailData.h"
#include "gameplay/trail/TrailSystem.h"
#include "gameplay/trail/TrailVfxController.h"
#include "gameplay/world_objects/WatchAdsButton.h"

namespace clackrun {

namespace {

// Switches off and detaches before destroying, so the object has left its parent whenever the
// destruction takes effect. The child sweep in ClearPreview counts on that shrinking list.
void DestroyNow(SceneObject& object) {
    object.SetActive(false);
    object.GetTransform().SetParent(nullptr);
    SceneObject::Destroy(object);
}

}  // namespace

void LobbyTrailAdDisplay::Describe(Type<LobbyTrailAdDisplay>& type) {
    using D = LobbyTrailAdDisplay;
    type.Base<Component>()
        .Field("trailList", &D::trailList)
        .Field("trailItemId", &D::trailItemId)
        .Field("visualRoot", &D::visualRoot)
        .Field("previewCamera", &D::previewCamera)
        .Field("clearVisualRootBeforeSpawn", &D::clearVisualRootBeforeSpawn)
        .Field("preserveTemplateLocalTransform", &D::preserveTemplateLocalTransform)
        .Field("forceLocalIdentity", &D::forceLocalIdentity)
        .Field("useInvisibleEmitterMover", &D::useInvisibleEmitterMover)
        .Field("previewOrbitRadius", &D::previewOrbitRadius)
        .Field("previewLocalCenter", &D::previewLocalCenter)
        .Field("forcePreviewEmission", &D::forcePreviewEmission)
        .Field("clearPreviewTrailOnBuild", &D::clearPreviewTrailOnBuild)
        .Field("movePreview", &D::movePreview)
        .Field("orbitDegreesPerSecond", &D::orbitDegreesPerSecond)
        .Field("rotateTrailVisualWithMovement", &D::rotateTrailVisualWithMovement)
        .Field("watchAdsButton", &D::watchAdsButton)
        .Field("configureWatchButton", &D::configureWatchButton)
        .Field("fallbackRequiredAds", &D::fallbackRequiredAds)
        .Field("rewardedAdLocation", &D::rewardedAdLocation)
        .Field("hideWatchButtonWhenOwned", &D::hideWatchButtonWhenOwned)
        .Field("equipAfterUnlock", &D::equipAfterUnlock)
        .Field("equipOwnedWhenPlayerInTrigger", &D::equipOwnedWhenPlayerInTrigger)
        .Field("refreshPreviewAfterUnlock", &D::refreshPreviewAfterUnlock)
        .Field("debugCurrentTrailId", &D::debugCurrentTrailId)
        .Field("debugOwned", &D::debugOwned)
        .Action("Rebuild Preview", &D::RebuildPreview)
        .Action("Refresh State", &D::RefreshState);
}

void LobbyTrailAdDisplay::OnEnable() {
    BindTrailSystem();
    // Without the system neither the listener nor the preview is set up, and binding is tried
    // again only at the next enable.
    if (!trailSystem) return;
    if (WatchAdsButton* button = watchAdsButton.Get()) {
        // Replaces an earlier listener, so one completed ad run unlocks once.
        if (buttonListener) button->OnGetSucess.RemoveListener(buttonListener);
        buttonListener = button->OnGetSucess.AddListener(*this, [this] { UnlockTrailFromAd(); });
    }
    RebuildPreview();
    ConfigureWatchButton();
    RefreshState();
}

// The preview and orbitAngle are kept while disabled; the next enable rebuilds the preview from
// that angle.
void LobbyTrailAdDisplay::OnDisable() {
    if (WatchAdsButton* button = watchAdsButton.Get(); button && buttonListener)
        button->OnGetSucess.RemoveListener(buttonListener);
    buttonListener = 0;
    UnbindTrailSystem();
}

void LobbyTrailAdDisplay::BindTrailSystem() {
    TrailSystem* system = TrailSystem::Ins();
    if (!system) {
        Log::Error("[LobbyTrailAdDisplay] Persistent TrailSystem is not available.");
        return;
    }
    // Already bound, so the handlers must not be added twice.
    if (system == trailSystem.Get()) return;
    UnbindTrailSystem();
    trailSystem = system;
    system->OwnedTrailChanged.Add(*this, &LobbyTrailAdDisplay::HandleTrailChanged);
    system->EquippedTrailChanged.Add(*this, &LobbyTrailAdDisplay::HandleTrailChanged);
}

void LobbyTrailAdDisplay::UnbindTrailSystem() {
    if (TrailSystem* system = trailSystem.Get()) {
        system->OwnedTrailChanged.Remove(*this, &LobbyTrailAdDisplay::HandleTrailChanged);
        system->EquippedTrailChanged.Remove(*this, &LobbyTrailAdDisplay::HandleTrailChanged);
    }
    trailSystem = nullptr;
}

void LobbyTrailAdDisplay::HandleTrailChanged(std::string id) {
    // Compares with the configured id, ignoring case and outer spaces, so news about other trails
    // costs no refresh.
    if (Strings::EqualsIgnoreCase(Strings::Trim(id), Strings::Trim(trailItemId))) RefreshState();
}

TrailData* LobbyTrailAdDisplay::ResolveTrail() const {
    // An assigned list has the last word: its answer is returned as it is, without falling back to
    // the system's catalog. Callers check for null.
    if (TrailList* list = trailList.Get()) return list->GetTrailById(trailItemId);
    if (TrailSystem* system = trailSystem.Get()) return system->GetItem(trailItemId);
    return nullptr;
}

float LobbyTrailAdDisplay::Radius() const {
    // Keeps the mover off the pivot's centre, so the orbit still has some width: a radius of 0 or
    // -2 counts as 0.01.
    return std::max(0.01f, previewOrbitRadius);
}

void LobbyTrailAdDisplay::ClearPreview() {
    if (SceneObject* visual = currentVisual.Get()) {
        // Emission is stopped and cleared while the visual still exists, and only on a controller
        // that was initialized, since a failed build can leave one that was not.
        if (TrailVfxController* controller = currentController.Get(); controller && controller->IsInitialized()) {
            controller->StopRuntimeEmission();
            controller->ClearAll();
        }
        DestroyNow(*visual);
    }
    // The visual has already been detached, so the pivot goes with just the mover beneath it. The
    // mover gets no destroy call of its own.
    if (Transform* pivot = runtimePivot.Get()) DestroyNow(pivot->Owner());
    currentVisual = nullptr;
    currentController = nullptr;
    runtimePivot = nullptr;
    runtimeEmitterMover = nullptr;
    Transform* root = visualRoot.Get();
    if (!clearVisualRootBeforeSpawn || !root) return;
    // Backward, since each call removes a child from the list. This takes everything under
    // visualRoot, including objects the stand did not create.
    for (size_t i = root->ChildCount(); i-- > 0;) DestroyNow(root->GetChild(i).Owner());
}

void LobbyTrailAdDisplay::RebuildPreview() {
    TrailData* trail = ResolveTrail();
    const SceneObject* visualTemplate = trail ? trail->VisualTemplate() : nullptr;
    // Tested before ClearPreview, so an incomplete setup keeps the preview that is already there.
    if (!trail || !visualTemplate || !visualRoot) {
        Log::Error(
            "[LobbyTrailAdDisplay] Assign Trail Config/Trail Item Id, a trail with a Visual Template, and Visual "
            "Root.");
        return;
    }
    ClearPreview();
    SceneObject& pivot = SceneObject::Create("TrailPreview_Pivot", visualRoot.Get());
    pivot.GetTransform().SetLocal(previewLocalCenter, glm::quat(1, 0, 0, 0), glm::vec3(1));
    SceneObject& mover = SceneObject::Create("TrailPreview_InvisibleEmitterMover", &pivot.GetTransform());
    mover.GetTransform().SetLocal({Radius(), 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1));
    runtimePivot = &pivot.GetTransform();
    runtimeEmitterMover = &mover.GetTransform();

    // With the mover in use the visual rides on it; otherwise it hangs directly from the pivot.
    Transform* parent = useInvisibleEmitterMover ? &mover.GetTransform() : &pivot.GetTransform();
    SceneObject& visual = SceneObject::Instantiate(*visualTemplate, parent);
    visual.SetName(visualTemplate->Name());
    Transform& pose = visual.GetTransform();
    if (forceLocalIdentity || !preserveTemplateLocalTransform)
        pose.SetLocal(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    // Overrides the position even when the template's pose is kept. PlaceMover later sets the
    // rotation too, so what lasts of a kept pose is its scale.
    pose.SetLocalPosition(useInvisibleEmitterMover ? glm::vec3(0) : glm::vec3(Radius(), 0, 0));
    currentVisual = &visual;

    TrailVfxController* controller = visual.GetComponent<TrailVfxController>();
    if (!controller) {
        Log::Error("[LobbyTrailAdDisplay] The trail template's root must contain a TrailVfxController.");
        // Takes down the half-built preview. With runtimeEmitterMover cleared, OnFrame then has
        // nothing to move.
        ClearPreview();
        return;
    }
    currentController = controller;
    // The controller is told to emit from the object that matches the chosen layout: the mover, or
    // the visual itself.
    Transform* emissionRoot = useInvisibleEmitterMover ? &mover.GetTransform() : &visual.GetTransform();
    if (!controller->Initialize(visualRoot.Get(), previewCamera.Get(), emissionRoot)) {
        Log::Error("[LobbyTrailAdDisplay] Trail preview controller initialization failed.");
        ClearPreview();
        return;
    }
    // Clearing comes before emission starts, so it cannot wipe what the new preview has begun to
    // draw.
    if (clearPreviewTrailOnBuild) controller->ClearAll();
    if (forcePreviewEmission) controller->StartRuntimeEmission();
    // Applies the current angle at once, so a preview with movePreview off is still placed and
    // turned.
    PlaceMover();
}

void LobbyTrailAdDisplay::PlaceMover() {
    Transform* mover = runtimeEmitterMover.Get();
    if (!mover) return;
    float a = glm::radians(orbitAngle);
    float r = Radius();
    // A circle in the pivot's horizontal plane: with radius 2, an angle of 0 gives (2, 0, 0) and
    // 90 degrees gives (0, 0, 2).
    mover->SetLocalPosition({std::cos(a) * r, 0, std::sin(a) * r});
    Transform* visual = currentVisual ? &currentVisual->GetTransform() : nullptr;
    if (!visual) return;
    if (!rotateTrailVisualWithMovement) {
        visual->SetLocalRotation(glm::quat(1, 0, 0, 0));
        return;
    }
    Transform* pivot = runtimePivot.Get();
    // The direction in which the position moves as the angle grows: at 0 degrees it is (0, 0, 1),
    // at a right angle to the radius.
    glm::vec3 tangent{-std::sin(a), 0, std::cos(a)};
    // Turned from the pivot's space into world space because SetRotation, unlike the
    // SetLocalRotation above, takes a world rotation. A rotated stand therefore still gets a
    // visual that faces along its orbit.
    glm::vec3 forward = pivot ? pivot->TransformDirection(tangent) : tangent;
    visual->SetRotation(Math::LookRotation(glm::normalize(forward)));
}

void LobbyTrailAdDisplay::OnFrame() {
    if (!movePreview || !runtimeEmitterMover) return;
    // Held in degrees and advanced by frame time: 90 degrees per second over 0.5 s adds 45. The
    // angle does not advance while the mover is missing.
    orbitAngle += orbitDegreesPerSecond * Time::Delta();
    PlaceMover();
}

int LobbyTrailAdDisplay::RequiredAds() const {
    TrailData* trail = ResolveTrail();
    int premium = trail ? trail->PremiumCost() : 0;
    // The trail's own cost wins when positive, else the fallback, with a floor of one ad: cost 5
    // gives 5, cost 0 with fallback 3 gives 3, and cost 0 with fallback 0 gives 1.
    return premium > 0 ? premium : std::max(1, fallbackRequiredAds);
}

std::string LobbyTrailAdDisplay::RewardedAdLocation() const {
    // Blank means empty or only spaces; other text is returned untrimmed. With a blank field and a
    // trail id of "fire" the result is "get_lobby_trail_fire".
    if (!Strings::Trim(rewardedAdLocation).empty()) return rewardedAdLocation;
    TrailData* trail = ResolveTrail();
    return "get_lobby_trail_" + (trail ? trail->ID : std::string());
}

void LobbyTrailAdDisplay::ConfigureWatchButton() {
    WatchAdsButton* button = watchAdsButton.Get();
    // If the trail cannot be resolved, the button keeps the total and location it already has.
    if (!configureWatchButton || !button || !ResolveTrail()) return;
    button->SetTotal(RequiredAds());
    button->location = RewardedAdLocation();
}

void LobbyTrailAdDisplay::RefreshState() {
    TrailData* trail = ResolveTrail();
    TrailSystem* system = trailSystem.Get();
    if (!trail || !system) {
        Log::Error(
            "[LobbyTrailAdDisplay] Assign Trail Config/Trail Item Id and ensure the persistent TrailSystem is "
            "available.");
        return;
    }
    debugCurrentTrailId = trail->ID;
    debugOwned = system->IsOwned(trail->ID);
    if (WatchAdsButton* button = watchAdsButton.Get(); button && hideWatchButtonWhenOwned) {
        // Acts only when visibility and ownership disagree with the rule that an owned trail has
        // no button, so repeated refreshes do not toggle it.
        if (button->Owner().ActiveSelf() == debugOwned) button->Owner().SetActive(!debugOwned);
    }
}

void LobbyTrailAdDisplay::UnlockTrailFromAd() {
    TrailData* trail = ResolveTrail();
    TrailSystem* system = trailSystem.Get();
    if (!trail || !system) {
        Log::Error(
            "[LobbyTrailAdDisplay] Cannot unlock trail. Assign Trail Config/Trail Item Id and ensure the persistent "
            "TrailSystem is available.");
        return;
    }
    // Unlocking comes first so that the trail is owned by the time it is equipped. The closing
    // refresh updates the button even if no event arrives.
    system->UnlockTrail(trail->ID);
    if (equipAfterUnlock) system->EquipTrail(trail->ID);
    if (refreshPreviewAfterUnlock) RebuildPreview();
    RefreshState();
}

void LobbyTrailAdDisplay::EquipOwnedTrailFromTrigger() {
    if (!equipOwnedWhenPlayerInTrigger) return;
    TrailData* trail = ResolveTrail();
    TrailSystem* system = trailSystem.Get();
    if (!trail || !system) {
        Log::Error(
            "[LobbyTrailAdDisplay] Cannot equip owned trail. Assign Trail Config/Trail Item Id and ensure the "
            "persistent TrailSystem is available.");
        return;
    }
    // Called repeatedly while the player stays on the pad, so it goes on only for an owned trail
    // that is not worn yet; a trail still for sale is passed over without a log entry.
    if (!system->IsOwned(trail->ID) || system->IsEquipped(trail->ID)) return;
    system->EquipTrail(trail->ID);
    RefreshState();
}

void LobbyTrailAdEquipTrigger::Describe(Type<LobbyTrailAdEquipTrigger>& type) {
    type.Base<Component>().Field("display", &LobbyTrailAdEquipTrigger::display);
}

void LobbyTrailAdEquipTrigger::OnEntityEnter(SceneObject& entity) {
    if (entity.CompareTag("Player") && display) display->EquipOwnedTrailFromTrigger();
}

// Lets a trail unlocked while the player is already standing on the pad be equipped without
// stepping off and on again.
void LobbyTrailAdEquipTrigger::OnEntityStay(SceneObject& entity) {
    if (entity.CompareTag("Player") && display) display->EquipOwnedTrailFromTrigger();
}

}  // namespace clackrun

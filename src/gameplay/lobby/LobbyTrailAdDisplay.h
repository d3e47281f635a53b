#pragma once
// A lobby stand that shows off one trail: a live trail effect carried round a
// small orbit above the stand, with a world button beside it that sells the
// trail for rewarded ads (a trail that costs none still asks for
// fallbackRequiredAds). The button hides once the trail is owned, however it
// was obtained; stepping onto the stand's pad then equips it when it is not
// worn. Ownership and equipment live in the persistent TrailSystem; the stand
// keeps only display state. The preview objects are children of visualRoot and
// live until the next build.
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "player/IEntityEnter.h"

namespace clackrun {

class SceneObject;
class TrailData;
class TrailList;
class TrailSystem;
class TrailVfxController;
class Transform;
class WatchAdsButton;

class LobbyTrailAdDisplay final : public Component {
public:
    static void Describe(Type<LobbyTrailAdDisplay>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void RebuildPreview();
    void UnlockTrailFromAd();
    void EquipOwnedTrailFromTrigger();
    void RefreshState();
    void ConfigureWatchButton();
    TrailData* ResolveTrail() const;
    std::string RewardedAdLocation() const;
    int RequiredAds() const;
    void ClearPreview();

    SceneObject* CurrentVisual() const { return currentVisual.Get(); }
    TrailVfxController* CurrentController() const { return currentController.Get(); }
    Transform* Pivot() const { return runtimePivot.Get(); }
    Transform* Mover() const { return runtimeEmitterMover.Get(); }
    float OrbitAngle() const { return orbitAngle; }

    Ref<TrailList> trailList;  // none: the trail system's catalog
    std::string trailItemId;
    Ref<Transform> visualRoot;  // also the world root of the preview's sprite particles
    Ref<Transform> previewCamera;
    bool clearVisualRootBeforeSpawn = true;
    bool preserveTemplateLocalTransform = false;
    bool forceLocalIdentity = true;  // wins over preserveTemplateLocalTransform
    bool useInvisibleEmitterMover = true;
    float previewOrbitRadius = 0.75f;  // metres, at least 0.01
    glm::vec3 previewLocalCenter{0};   // in visualRoot space
    bool forcePreviewEmission = true;
    bool clearPreviewTrailOnBuild = true;
    bool movePreview = true;
    float orbitDegreesPerSecond = 90;
    bool rotateTrailVisualWithMovement = false;
    Ref<WatchAdsButton> watchAdsButton;
    bool configureWatchButton = true;
    int fallbackRequiredAds = 1;                             // at least 1
    std::string rewardedAdLocation = "get_lobby_trail_ads";  // blank: "get_lobby_trail_" + the trail's id
    bool hideWatchButtonWhenOwned = true;
    bool equipAfterUnlock = true;
    bool equipOwnedWhenPlayerInTrigger = true;
    bool refreshPreviewAfterUnlock = false;

    // Read-outs.
    std::string debugCurrentTrailId;
    bool debugOwned = false;

private:
    void BindTrailSystem();
    void UnbindTrailSystem();
    void HandleTrailChanged(std::string id);
    void PlaceMover();
    float Radius() const;

    Ref<TrailSystem> trailSystem;
    Ref<SceneObject> currentVisual;
    Ref<TrailVfxController> currentController;
    Ref<Transform> runtimePivot;
    Ref<Transform> runtimeEmitterMover;
    float orbitAngle = 0;  // degrees
    uint64_t buttonListener = 0;
};

// The trail stand's pad: the player standing on it wears the stand's trail once it is owned.
class LobbyTrailAdEquipTrigger final : public Component, public IEntityEnter, public IEntityStay {
public:
    static void Describe(Type<LobbyTrailAdEquipTrigger>& type);

    void OnEntityEnter(SceneObject& entity) override;
    void OnEntityStay(SceneObject& entity) override;

    Ref<LobbyTrailAdDisplay> display;
};

}  // namespace clackrun

/*
 * Presses the keycaps under the player's feet and plays the equipped sound for them. Each frame,
 * nine points around the bottom of the player's capsule are tested against the registered grids,
 * and each grid is handed the full set of cells to hold down. A grid's press event comes back here
 * and plays the sound, with one random gap shared by all grids. Nothing is pressed until
 * Initialize supplies the player; grids may register before or after that, since both paths apply
 * the render policy.
 */
#include "keycap/grid/KeyCapSystem.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioSystem.h"
#include "app/save/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerBody.h"
#include "player/PlayerController.h"

namespace clackrun {

void KeyCapSystem::Describe(Type<KeyCapSystem>& type) {
    // Set up before the grids of its scene, which register with it when enabled.
    type.Base<Component>()
        .Field("soundDatabase", &KeyCapSystem::soundDatabase)
        .Field("soundVolume", &KeyCapSystem::soundVolume)
        .Field("soundIntervalRange", &KeyCapSystem::soundIntervalRange)
        .Field("nearDetailRadius", &KeyCapSystem::nearDetailRadius)
        .Field("cullRadius", &KeyCapSystem::cullRadius)
        .Field("cullingCamera", &KeyCapSystem::cullingCamera)
        .Field("useCameraFrustumCulling", &KeyCapSystem::useCameraFrustumCulling)
        .Field("shadowCasting", &KeyCapSystem::shadowCasting)
        .Field("receiveShadows", &KeyCapSystem::receiveShadows)
        .Field("maxPressDistance", &KeyCapSystem::maxPressDistance)
        .Field("maxVerticalDistance", &KeyCapSystem::maxVerticalDistance)
        .Field("footSampleRadiusMultiplier", &KeyCapSystem::footSampleRadiusMultiplier)
        .Priority(-100);
}

// Order matters: the upper interval is raised to the already clamped lower one, and the cull
// radius to the clamped detail radius. An interval of (0.2, 0.1) becomes (0.2, 0.2).
void KeyCapSystem::NormalizeSettings() {
    soundVolume = std::clamp(soundVolume, 0.0f, 1.0f);
    soundIntervalRange.x = std::max(soundIntervalRange.x, 0.0f);
    soundIntervalRange.y = std::max(soundIntervalRange.y, soundIntervalRange.x);
    nearDetailRadius = std::max(nearDetailRadius, 0.0f);
    cullRadius = std::max(cullRadius, nearDetailRadius);
    maxPressDistance = std::max(maxPressDistance, 0.01f);
    maxVerticalDistance = std::max(maxVerticalDistance, 0.01f);
    footSampleRadiusMultiplier = std::max(footSampleRadiusMultiplier, 0.0f);
}

bool KeyCapSystem::Initialize(SaveSystem* sharedSaveSystem, PlayerController* player) {
    if (!sharedSaveSystem || !player) {
        Log::Error("[KeyCapSystem] SaveSystem and Player are required.");
        SetEnabled(false);
        return false;
    }
    // Drops the earlier binding first, so initializing again with another save system does not
    // leave this subscribed to the old one.
    Shutdown();
    saveSystem = Ref<SaveSystem>(sharedSaveSystem);
    playerController = Ref<PlayerController>(player);
    sharedSaveSystem->DataChanged.AddOnce(*this, &KeyCapSystem::HandleSaveDataChanged);
    RefreshEquippedSound();
    DropDestroyed();
    // Grids that registered before the player was known got no policy then, so they get it now.
    for (Ref<KeyCapRuntimeController>& c : gridControllers) ApplyRenderPolicy(c.Get());
    SetEnabled(true);
    return true;
}

void KeyCapSystem::Shutdown() {
    if (SaveSystem* save = saveSystem.Get()) save->DataChanged.Remove(*this, &KeyCapSystem::HandleSaveDataChanged);
    saveSystem.Reset();
    playerController.Reset();
}

void KeyCapSystem::OnDestroy() {
    Shutdown();
    Singleton<KeyCapSystem>::OnDestroy();
}

void KeyCapSystem::HandleSaveDataChanged(SaveData&) {
    // Writers raise the change before they edit the document, so the sound is
    // looked up again at the next press rather than inside the event.
    refreshPending_ = true;
}

void KeyCapSystem::RefreshEquippedSound() {
    // Cleared before the lookup, so a failed one is not repeated and logged at every press; the
    // next try waits for another save change or Initialize.
    refreshPending_ = false;
    SoundList* catalog = soundDatabase.Get();
    if (!catalog) {
        equippedSoundClip.Reset();
        Log::Error("[KeyCapSystem] Sound Database is missing.");
        return;
    }
    SaveSystem* save = saveSystem.Get();
    if (!save) return;
    save->EnsureLoaded();
    const std::string id = save->Data().shop.equippedSoundId;
    SoundData* sound = catalog->GetSoundById(id);
    // The first sound stands in only for a blank id. An id the catalogue does not know leaves the
    // clip empty and logs the error below.
    if (!sound && Strings::Trim(id).empty()) sound = catalog->GetFirstSound();
    AudioClip* clip = sound ? sound->Clip() : nullptr;
    equippedSoundClip = Ref<AudioClip>(clip);
    if (!clip) Log::Error("[KeyCapSystem] Equipped sound '{}' is missing or has no AudioClip.", id);
}

void KeyCapSystem::Register(KeyCapRuntimeController* controller) {
    if (!controller) return;
    // A second registration would subscribe the press handler twice, so a repeated call is
    // ignored.
    for (Ref<KeyCapRuntimeController>& c : gridControllers)
        if (c.Get() == controller) return;
    gridControllers.emplace_back(controller);
    // listenerIds runs parallel to gridControllers: entry i is the handler id for grid i, so every
    // add and erase must touch both lists.
    listenerIds.push_back(controller->OnCellPressed().handlers.Add(*this, &KeyCapSystem::HandleGridCellPressed));
    ApplyRenderPolicy(controller);
}

void KeyCapSystem::Unregister(KeyCapRuntimeController* controller) {
    for (size_t i = 0; i < gridControllers.size(); ++i) {
        if (gridControllers[i].Get() != controller) continue;
        if (controller) controller->OnCellPressed().handlers.Remove(listenerIds[i]);
        gridControllers.erase(gridControllers.begin() + static_cast<ptrdiff_t>(i));
        listenerIds.erase(listenerIds.begin() + static_cast<ptrdiff_t>(i));
        return;
    }
}

void KeyCapSystem::DropDestroyed() {
    // Walks backwards so that an erase shifts only entries already checked. A destroyed grid's
    // event went with it, so there is no handler to remove, only the id.
    for (size_t i = gridControllers.size(); i-- > 0;) {
        if (gridControllers[i]) continue;
        gridControllers.erase(gridControllers.begin() + static_cast<ptrdiff_t>(i));
        listenerIds.erase(listenerIds.begin() + static_cast<ptrdiff_t>(i));
    }
}

void KeyCapSystem::ApplyRenderPolicy(KeyCapRuntimeController* controller) {
    PlayerController* player = playerController.Get();
    if (!controller || !player) return;
    Camera* camera = cullingCamera.Get();
    if (useCameraFrustumCulling && !camera)
        Log::Error("[KeyCapSystem] Culling Camera is required when Camera Frustum Culling is enabled.");
    // Distances are measured from the player. Frustum culling is passed on only when there is a
    // camera to cull by, even if the setting is on.
    controller->ApplyRenderPolicy(&player->GetTransform(), camera, nearDetailRadius, cullRadius,
                                  useCameraFrustumCulling && camera, shadowCasting, receiveShadows);
}

void KeyCapSystem::HandleGridCellPressed(KeyCapCoord) {
    PlayPressSound();
}

void KeyCapSystem::PlayPressSound() {
    if (refreshPending_) RefreshEquippedSound();
    const AudioClip* clip = equippedSoundClip.Get();
    if (!clip) return;
    // Presses inside the gap are dropped, not queued, so several cells going down in one frame
    // make one sound while the gap is above zero.
    if (Time::RealTime() < nextSoundTime) return;
    // The audio service is persistent and expected; without it the press stays silent.
    AudioSystem* audio = AudioSystem::Ins();
    if (!audio) return;
    audio->PlaySfx(clip, soundVolume);
    // A new gap is drawn only after a sound was sent out. A press at 10 s that draws 0.05 silences
    // presses until 10.05 s.
    nextSoundTime = static_cast<float>(Time::RealTime()) + Random::Range(soundIntervalRange.x, soundIntervalRange.y);
}

void KeyCapSystem::OnFrame() {
    if (playerController) UpdateGridInteraction();
}

void KeyCapSystem::UpdateGridInteraction() {
    DropDestroyed();
    PlayerController* player = playerController.Get();
    if (!player) return;
    PlayerBody* body = player->Body();
    CharacterController* cc = body ? body->GetCharacterController() : nullptr;
    if (!cc) return;
    // The capsule's box where its transform is now: the physics copy only
    // catches up with a teleport at the next physics step.
    const glm::vec3 middle = cc->WorldCenterPoint();
    // The sample height is the capsule's bottom raised by 0.08. With a height of 1.8 and the
    // middle at y = 1, that is 1 - 0.9 + 0.08 = 0.18.
    glm::vec3 centre{middle.x, middle.y - cc->WorldHeight() * 0.5f + 0.08f, middle.z};
    const float r = std::max(0.01f, cc->radius * footSampleRadiusMultiplier);
    const glm::vec3 R = player->GetTransform().Right() * r;
    const glm::vec3 F = player->GetTransform().Forward() * r;
    // One over the square root of two, which puts the diagonal samples on the same circle as the
    // straight ones: for r = 0.3 they lie about 0.212 along each axis.
    constexpr float kDiagonal = 0.70710677f;
    footSamples = {centre,
                   centre + R,
                   centre - R,
                   centre + F,
                   centre - F,
                   centre + kDiagonal * (R + F),
                   centre - kDiagonal * (R + F),
                   centre + kDiagonal * (R - F),
                   centre - kDiagonal * (R - F)};
    // A snapshot, since a press handler may register or drop grids.
    std::vector<Ref<KeyCapRuntimeController>> grids = gridControllers;
    for (Ref<KeyCapRuntimeController>& ref : grids) {
        KeyCapRuntimeController* controller = ref.Get();
        // The snapshot holds references, so a grid destroyed by an earlier grid's handler is
        // skipped here.
        if (!controller) continue;
        pressedIndicesBuffer.clear();
        pressedCoordsBuffer.clear();
        for (const glm::vec3& sample : footSamples) {
            KeyCapCoord coord;
            int index = -1;
            float distance = 0;
            if (!controller->TryWorldPositionToCell(sample, coord, index, distance)) continue;
            if (distance > maxPressDistance) continue;
            glm::vec3 centreWorld;
            if (!controller->TryGetCellCenterWorld(index, centreWorld)) continue;
            // The distance check above is horizontal and in grid-local units; this one is along
            // world y, and keeps a grid well above or below the feet from being pressed.
            if (std::abs(sample.y - centreWorld.y) > maxVerticalDistance) continue;
            // Several samples often land on one cell, which is listed once. The centre is sampled
            // first, so the cell under the middle of the feet, if it passes the checks, leads the
            // list.
            if (std::find(pressedIndicesBuffer.begin(), pressedIndicesBuffer.end(), index) !=
                pressedIndicesBuffer.end())
                continue;
            pressedIndicesBuffer.push_back(index);
            pressedCoordsBuffer.push_back(coord);
        }
        // Called with empty lists too: that is how cells are released once the feet have left
        // them.
        controller->PressCells(pressedIndicesBuffer, pressedCoordsBuffer);
    }
}

}  // namespace clackrun

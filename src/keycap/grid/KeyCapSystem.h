#pragma once
// Ties a scene's baked grids to the player. Each frame it samples nine points
// under the player's feet, finds the cells below them on every registered
// grid and makes each grid's pressed set equal to what it found; every newly
// pressed cell plays the equipped keyboard sound, with a random pause of real
// time after each sound; a save change is looked up again at the next press. It also hands every grid's renderer the
// detail target (the player), distances, camera and shadows. It acts only once Initialize has given it the save system
// and the player; until then grids draw as baked and nothing is pressed. No world binding calls Initialize.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include "app/save/SaveData.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "gameplay/sound/SoundList.h"
#include "keycap/grid/KeyCapRuntimeController.h"
#include "library/core/Singleton.h"

namespace clackrun {

class SaveSystem;
class PlayerController;

// One cell's press amount moving towards its target, both 0..1. The chunk
// renderer keeps its amounts in maps; this is the same state as an object.
class KeyCapPressRuntime {
public:
    explicit KeyCapPressRuntime(int cellIndex) : CellIndex(cellIndex) {}
    void SetTarget(float value) { Target = std::clamp(value, 0.0f, 1.0f); }
    void SetCurrent(float value) { Current = std::clamp(value, 0.0f, 1.0f); }
    void SetImmediate(float value) { Target = Current = std::clamp(value, 0.0f, 1.0f); }
    bool CanBeRemoved() const { return Math::Approximately(Current, 0) && Math::Approximately(Target, 0); }

    int CellIndex;
    float Current = 0;
    float Target = 0;
};

class KeyCapSystem final : public Singleton<KeyCapSystem> {
public:
    static void Describe(Type<KeyCapSystem>& type);

    void OnFrame() override;
    void OnDestroy() override;

    bool Initialize(SaveSystem* sharedSaveSystem, PlayerController* player);
    void Shutdown();
    void Register(KeyCapRuntimeController* controller);
    void Unregister(KeyCapRuntimeController* controller);
    void PlayPressSound();
    void RefreshEquippedSound();
    void NormalizeSettings();
    // One frame's foot sampling; OnFrame runs it while a player is bound.
    void UpdateGridInteraction();
    // The nine sample points of the last UpdateGridInteraction.
    const std::array<glm::vec3, 9>& FootSamples() const { return footSamples; }
    const std::vector<Ref<KeyCapRuntimeController>>& GridControllers() const { return gridControllers; }
    const AudioClip* EquippedSoundClip() const { return equippedSoundClip.Get(); }

    Ref<SoundList> soundDatabase;
    float soundVolume = 1;                       // 0..1
    glm::vec2 soundIntervalRange{0.04f, 0.08f};  // real seconds of rest after a press sound
    float nearDetailRadius = 12;                 // metres
    float cullRadius = 35;                       // metres
    Ref<Camera> cullingCamera;
    bool useCameraFrustumCulling = true;
    KeyCapShadowCasting shadowCasting = KeyCapShadowCasting::Off;
    bool receiveShadows = true;
    float maxPressDistance = 0.5f;      // grid-local metres from a foot sample to its cell centre
    float maxVerticalDistance = 0.65f;  // world metres
    float footSampleRadiusMultiplier = 1;

protected:
    void SetUp() override { NormalizeSettings(); }

private:
    void ApplyRenderPolicy(KeyCapRuntimeController* controller);
    void DropDestroyed();
    void HandleSaveDataChanged(SaveData& data);
    void HandleGridCellPressed(KeyCapCoord coord);

    std::vector<Ref<KeyCapRuntimeController>> gridControllers;
    std::vector<Event<KeyCapCoord>::Id> listenerIds;  // parallel to gridControllers
    std::vector<int> pressedIndicesBuffer;
    std::vector<KeyCapCoord> pressedCoordsBuffer;
    std::array<glm::vec3, 9> footSamples{};
    Ref<PlayerController> playerController;
    Ref<SaveSystem> saveSystem;
    Ref<AudioClip> equippedSoundClip;
    float nextSoundTime = 0;       // real seconds
    bool refreshPending_ = false;  // the save changed since the last lookup
};

}  // namespace clackrun

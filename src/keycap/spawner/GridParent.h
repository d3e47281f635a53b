#pragma once
// One list of keycap places, spawned in order by the KeycapSpawner. Places are
// authored one by one in Slots, or as rectangles of keys with a colour palette
// and a seed, which are expanded to slots (after the authored ones) when the
// grid is created; the same seed always gives the same floor.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace clackrun {

class Keycap;

// One keycap place, in world space.
struct KeycapSlot {
    static void Describe(Type<KeycapSlot>& type);

    glm::vec3 position{0};
    glm::vec3 scale{1};
    glm::quat rotation{1, 0, 0, 0};
    Ref<Material> KeycapMaterial;  // none keeps the template's body material
    Ref<Material> LetterMaterial;  // none keeps the template's letter material
    Color color = Color::White();  // multiplies the body material, per key
    int letter = -1;               // letter layer on the top, 0..25 for A..Z; -1 for none
};

// A rectangle of keys on the grid's plane: columns along the grid's local x,
// rows along its local z, the first key at origin (grid-local metres).
struct KeycapRect {
    static void Describe(Type<KeycapRect>& type);

    glm::vec3 origin{0};
    int columns = 1;
    int rows = 1;
};

// Authoring pair of a key's label and its letter material.
struct LetterMaterial {
    static void Describe(Type<LetterMaterial>& type);
    std::string Key;
    Ref<clackrun::Material> Material;
};

// Marks an authoring group of grids; nothing reads it at run time.
class KeycapGroup final : public Component {
public:
    static void Describe(Type<KeycapGroup>& type) { type.Base<Component>(); }
};

// An authored key place; nothing reads it at run time.
class KeycapPoint final : public Component {
public:
    static void Describe(Type<KeycapPoint>& type);
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

// Authoring palette of body materials.
class KeycapColorData final : public Asset {
public:
    static void Describe(Type<KeycapColorData>& type);
    std::vector<Ref<Material>> Materials;
};

class GridParent final : public Component, public IGizmoSource {
public:
    static void Describe(Type<GridParent>& type);
    static constexpr int kBatchSize = 500;
    static constexpr float kBatchPause = 0.05f;  // real seconds after each batch

    void OnCreate() override;
    // A box of gizmosSize at every slot while drawGizmos is set.
    void DrawGizmos(Gizmos& gizmos, bool selected) override;

    // Places every slot with keys from the pool, kBatchSize at a time, pausing
    // after each batch; a count that is a multiple of the batch size ends with
    // an empty batch and one more pause.
    Routine IESpawnPrefab(const Keycap& keycap);
    // Appends a slot; an authoring call.
    void Add(glm::vec3 scale, glm::vec3 position, glm::quat rotation);
    // Appends the slots of rects; runs once, at creation.
    void ExpandRects();
    // Puts one key at a slot: pose, letter, colour and materials.
    static void PlaceAt(Keycap& key, const KeycapSlot& slot);

    Ref<clackrun::Collider> Collider;  // authoring data
    glm::vec3 Normal{0, 1, 0};
    std::vector<KeycapSlot> Slots;
    bool drawGizmos = false;
    glm::vec3 gizmosSize{0.8f, 0.2f, 0.8f};  // metres
    Ref<KeycapColorData> colorData;
    Ref<KeycapColorData> letterData;

    std::vector<KeycapRect> rects;
    glm::vec2 spacing{0.9f, 0.9f};  // metres between key centres along local x and z
    glm::vec3 keyScale{1};          // local scale of every key from rects
    std::vector<Color> palette;     // body colours drawn for keys from rects; white when empty
    int seed = 1;                   // picks colours and letters

private:
    bool expanded_ = false;
};

}  // namespace clackrun

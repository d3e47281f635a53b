/*
 * Turns rectangles of keys into world-space slots when the grid is created, then fills the slots
 * with pooled keys in batches. Slots is the list both halves share: expansion appends to it and
 * the spawn routine walks it by index, so rectangles have to be expanded before spawning starts.
 * PlaceAt carries one slot's whole look and pose onto a key.
 */
#include "keycap/spawner/GridParent.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "keycap/spawner/Keycap.h"
#include "library/core/PoolObjects.h"

namespace clackrun {

void KeycapSlot::Describe(Type<KeycapSlot>& type) {
    type.Field("position", &KeycapSlot::position)
        .Field("scale", &KeycapSlot::scale)
        .Field("rotation", &KeycapSlot::rotation)
        .Field("KeycapMaterial", &KeycapSlot::KeycapMaterial)
        .Field("LetterMaterial", &KeycapSlot::LetterMaterial)
        .Field("color", &KeycapSlot::color)
        .Field("letter", &KeycapSlot::letter);
}

void KeycapRect::Describe(Type<KeycapRect>& type) {
    type.Field("origin", &KeycapRect::origin).Field("columns", &KeycapRect::columns).Field("rows", &KeycapRect::rows);
}

void LetterMaterial::Describe(Type<LetterMaterial>& type) {
    type.Field("Key", &LetterMaterial::Key).Field("Material", &LetterMaterial::Material);
}

void KeycapPoint::Describe(Type<KeycapPoint>& type) {
    type.Base<Component>().Field("position", &KeycapPoint::position).Field("rotation", &KeycapPoint::rotation);
}

void KeycapColorData::Describe(Type<KeycapColorData>& type) {
    type.Base<Asset>().Field("Materials", &KeycapColorData::Materials);
}

void GridParent::Describe(Type<GridParent>& type) {
    type.Base<Component>()
        .Field("Collider", &GridParent::Collider)
        .Field("Normal", &GridParent::Normal)
        .Field("Slots", &GridParent::Slots)
        .Field("drawGizmos", &GridParent::drawGizmos)
        .Field("gizmosSize", &GridParent::gizmosSize)
        .Field("colorData", &GridParent::colorData)
        .Field("letterData", &GridParent::letterData)
        .Field("rects", &GridParent::rects)
        .Field("spacing", &GridParent::spacing)
        .Field("keyScale", &GridParent::keyScale)
        .Field("palette", &GridParent::palette)
        .Field("seed", &GridParent::seed);
}

void GridParent::OnCreate() {
    ExpandRects();
}

void GridParent::DrawGizmos(Gizmos& gizmos, bool) {
    if (!drawGizmos) return;
    for (const KeycapSlot& slot : Slots) gizmos.DrawWireCube(slot.position, gizmosSize);
}

void GridParent::ExpandRects() {
    // A second call would append every rectangle again and put two keys in each place.
    if (expanded_) return;
    expanded_ = true;
    // A generator of its own: the floor depends on the seed alone, not on what
    // else drew from the game's generator first.
    RandomGenerator random(static_cast<uint64_t>(seed));
    const Transform& grid = GetTransform();
    glm::quat rotation = grid.Rotation();
    for (const KeycapRect& rect : rects) {
        for (int row = 0; row < rect.rows; ++row) {
            for (int column = 0; column < rect.columns; ++column) {
                // spacing.y runs along local z, not up. With an origin of zero and spacing 0.9,
                // column 3 of row 2 lands at (2.7, 0, 1.8).
                glm::vec3 local = rect.origin + glm::vec3(column * spacing.x, 0, row * spacing.y);
                KeycapSlot slot;
                // The slot keeps the world position of this moment; moving the grid later does not
                // move it.
                slot.position = grid.TransformPoint(local);
                slot.rotation = rotation;
                slot.scale = keyScale;
                // Draw order is part of the floor: colour, then letter, key by key. An empty
                // palette skips the colour draw, so the same seed then gives other letters, and
                // resizing one rectangle changes the keys of those after it.
                slot.color =
                    palette.empty() ? Color::White() : palette[random.Range(0, static_cast<int>(palette.size()))];
                slot.letter = random.Range(0, 26);
                Slots.push_back(std::move(slot));
            }
        }
    }
}

// Only the pose is set; the slot keeps its defaults of white, letter -1 and no materials.
void GridParent::Add(glm::vec3 scale, glm::vec3 position, glm::quat rotation) {
    KeycapSlot slot;
    slot.scale = scale;
    slot.position = position;
    slot.rotation = rotation;
    Slots.push_back(std::move(slot));
}

// Sets every property, even null materials and letter -1, so that each slot value reaches a key
// that the pool may have handed out before.
void GridParent::PlaceAt(Keycap& key, const KeycapSlot& slot) {
    Transform& t = key.GetTransform();
    t.SetPositionAndRotation(slot.position, slot.rotation);
    t.SetLocalScale(slot.scale);
    key.SetLetter(slot.LetterMaterial.Get());
    key.SetLetterIndex(slot.letter);
    key.SetSwitchMaterial(slot.KeycapMaterial.Get());
    key.SetColor(slot.color);
    key.SettleColliders();
}

// The template is held by reference across the pauses, so it must outlive the routine. The slot
// count is read once: 1200 slots make 1200 / 500 + 1 = 3 batches of 500, 500 and 200, and an empty
// list still takes one pause.
Routine GridParent::IESpawnPrefab(const Keycap& keycap) {
    const int count = static_cast<int>(Slots.size());
    const int batches = count / kBatchSize + 1;
    for (int batch = 0; batch < batches; ++batch) {
        const int end = std::min((batch + 1) * kBatchSize, count);
        for (int i = batch * kBatchSize; i < end; ++i) {
            Keycap& key = PoolObjects::Ins()->Spawn(keycap, &GetTransform());
            PlaceAt(key, Slots[i]);
        }
        // On the real clock: a world loads behind the loading screen even while a popup has paused the game.
        co_await Wait::RealSeconds(kBatchPause);
    }
}

}  // namespace clackrun

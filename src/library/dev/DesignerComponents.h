#pragma once
// Components that designers place while building scenes. Their settings ride
// along in content; their work is done by named actions from the authoring
// tool, never by the running game.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "library/core/Singleton.h"
#include "library/core/TransformExtension.h"

namespace clackrun {

// Lays copies of a template out on a grid of xCount by zCount under its object.
class GridSort final : public Component {
public:
    static void Describe(Type<GridSort>& type);
    // Replaces the object's children with a fresh grid of copies.
    void Sort();
    // Local position of the cell in column x, row z.
    Vec3 CellPosition(int x, int z) const;

    int xCount = 0;
    int zCount = 0;
    float distanceX = 0;  // metres between columns
    float distanceZ = 0;  // metres between rows
    float scale = 1;      // local scale of each copy
    Ref<SceneObject> prefab;
    SortAnchor XAnchor = SortAnchor::First;
    SortAnchor ZAnchor = SortAnchor::First;
};

// Winds its object's children up a spiral: child i rises i steps and turns i
// angle steps about the local up axis.
class SpiralSort final : public Component {
public:
    static void Describe(Type<SpiralSort>& type);
    void Sort();

    float stepHeight = 0;  // metres
    float stepAngle = 0;   // degrees
};

// Names the detail level a designer is editing on a renderer with a far mesh.
class LODEdit final : public Component {
public:
    static void Describe(Type<LODEdit>& type);
    Ref<MeshRenderer> lod;
    std::string levelName = "lod_level";
};

// A stable id a designer gives an object, for tools that track it across edits.
class Identificator final : public Component {
public:
    static void Describe(Type<Identificator>& type);
    // Gives the object a fresh id when it has none.
    void GenerateID();
    std::string UniqueID;
};

// The renderers a designer turns into mesh colliders.
class MeshColliderEdit final : public Component {
public:
    static void Describe(Type<MeshColliderEdit>& type);
    // Lists the mesh renderers below the object.
    void CollectRenderers();
    std::vector<Ref<MeshRenderer>> renderers;
};

// Where the editor's screenshots go.
class TakeScreenShot final : public Singleton<TakeScreenShot> {
public:
    static void Describe(Type<TakeScreenShot>& type);
    std::string path = "D:/Screenshots";
};

// Marks an object in the editor's scene view with a sphere.
class GizmosDrawR final : public Component {
public:
    static void Describe(Type<GizmosDrawR>& type);
    // Draws the marker, larger and in its own colour while selected.
    void DrawGizmos(bool selected);

    float size = 1;  // metres
    float selectedSize = 1;
    Color gizmosColor = Color::White();
    Color selectedGizmosColor = Color::White();
    bool useWireSphere = false;
};

enum class FilterType { None = 0, Tag = 1, Name = 2, ContainName = 3 };

// An inspector hint: a reference field picks among the object's children,
// optionally filtered by tag or name.
struct OnChildrenAttribute {
    OnChildrenAttribute() = default;
    OnChildrenAttribute(std::string value, FilterType type) : filterValue_(std::move(value)), filterType_(type) {}
    FilterType GetFilterType() const { return filterType_; }
    const std::string& FilterValue() const { return filterValue_; }
    // Whether a child passes the filter.
    bool Accepts(const SceneObject& child) const;

private:
    std::string filterValue_;
    FilterType filterType_ = FilterType::None;
};

// An inspector hint: a reference field picks among the object's own components.
struct OnThisAttribute {};

}  // namespace clackrun

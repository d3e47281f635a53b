#pragma once
// Places the active children of its object: in a column, a row or a grid, with
// padding, spacing and an alignment for the block. The layout pass runs at the
// end of each frame before drawing; ForceRebuild runs it at once for code that
// must measure a freshly filled list. Children are anchored to the top-left.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextLayout.h"

namespace clackrun {

class RectTransform;
class SceneObject;

struct RectOffset {
    static void Describe(Type<RectOffset>& type);
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
};

class LayoutGroup : public Component {
public:
    static void Describe(Type<LayoutGroup>& type);

    // The size the group wants on an axis (0 x, 1 y), from its children.
    virtual float Preferred(int axis) = 0;
    virtual void Apply() = 0;

    // Runs fitters and groups over a tree, children before parents.
    static void Rebuild(SceneObject& root);
    // Every canvas.
    static void RebuildAll();
    // The element's wanted size on an axis: a LayoutElement, a nested group, a
    // label, else its current size.
    static float PreferredOf(RectTransform& rect, int axis);
    static float FlexibleOf(RectTransform& rect, int axis);

    void OnCreate() override;

    RectOffset padding;
    float spacing = 0;  // canvas units; grids use cellSpacing
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's rectangle at x, y from the parent's top-left, with a size.
    static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

// A row (axis 0) or column (axis 1).
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Type<LinearLayoutGroup>& type);
    float Preferred(int axis) override;
    void Apply() override;

    bool controlChildWidth = false;  // set children's widths, else keep them
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;  // spare room goes to children
    bool childForceExpandHeight = false;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    float ChildSize(RectTransform& child, int axis) const;
    int axis_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    static void Describe(Type<HorizontalLayoutGroup>& type);
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    static void Describe(Type<VerticalLayoutGroup>& type);
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled left to right, then top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Type<GridLayoutGroup>& type);
    float Preferred(int axis) override;
    void Apply() override;

    glm::vec2 cellSize{100};
    glm::vec2 cellSpacing{0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

private:
    glm::ivec2 Grid(size_t count) const;  // columns, rows
};

}  // namespace clackrun

/*
 * Sizes and places UI elements by rules instead of fixed positions. RebuildAll starts at the
 * active root canvases, and each tree is walked children first, running an object's
 * ContentSizeFitter before its LayoutGroup. Sizes travel upwards through Preferred and
 * PreferredOf, which may recurse into nested groups; positions travel downwards through Apply and
 * Place, which write to the children's RectTransforms. Linear groups share spare room among their
 * children, while grids give every child the same cell. Offsets inside a group run from its top
 * left corner with y growing downwards, and Place converts them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace clackrun {

void RectOffset::Describe(Type<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Base<Component>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    type.Base<Component>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// Each axis is fitted on its own, x before y. For a preferred size, an enabled layout group on the
// object wins over a text, and a text over the general rule in PreferredOf.
void ContentSizeFitter::Apply() {
    RectTransform& rect = EnsureRect(Owner());
    FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float size = 0;
        if (modes[axis] == FitMode::MinSize) {
            LayoutElement* e = Owner().GetComponent<LayoutElement>();
            // Only a LayoutElement supplies a minimum; without one, or with a negative value, the
            // size becomes 0.
            size = e ? std::max(0.0f, axis == 0 ? e->minWidth : e->minHeight) : 0;
        } else if (LayoutGroup* group = Owner().GetComponent<LayoutGroup>(); group && group->Enabled()) {
            size = group->Preferred(axis);
        } else if (Text* text = Owner().GetComponent<Text>()) {
            // A wrapped label grows down at its current width.
            size = axis == 0 ? text->PreferredSize().x
                             : (horizontalFit == FitMode::Unconstrained ? text->PreferredHeight(rect.Size().x)
                                                                        : text->PreferredSize().y);
        } else {
            // Here only a LayoutElement's preferred size can change anything; without one, an
            // enabled fitter gets the current size back.
            size = LayoutGroup::PreferredOf(rect, axis);
        }
        // Tiny differences are ignored, so rounding does not cause a new write on every rebuild.
        if (std::abs(rect.Size()[axis] - size) > 1e-4f) rect.SetSize(axis, size);
    }
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Base<Component>()
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::OnCreate() {
    EnsureRect(Owner());
}

// Collects the children that take part, in sibling order. Inactive children, those told to ignore
// layout and those without a RectTransform are left out, so they take up neither room nor spacing.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        if (LayoutElement* e = child->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        if (RectTransform* r = child->GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

// topLeft is measured from the parent's top left corner with y downwards, while anchored positions
// have y upwards and refer to the pivot. A 100 by 40 child at (10, 20) with a centred pivot gets
// the position (60, -40).
void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    glm::vec2 pivot = child.Pivot();
    // Both anchors are pinned to the parent's top left corner, so the size delta set next is the
    // child's full size. They are written only when they differ.
    if (child.AnchorMin() != glm::vec2(0, 1) || child.AnchorMax() != glm::vec2(0, 1)) child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)});
}

// The first source that applies wins: LayoutElement, nested group, fitter, text, then the current
// size. A preferred value of 0 counts as an answer; a negative one falls through.
float LayoutGroup::PreferredOf(RectTransform& rect, int axis) {
    SceneObject& o = rect.Owner();
    if (LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->Enabled()) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) return g->Preferred(axis);
    // A fitter has already written its result into the rectangle, because children are rebuilt
    // before the group that reads them.
    if (ContentSizeFitter* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled()) return rect.Size()[axis];
    if (Text* t = o.GetComponent<Text>(); t && t->Enabled()) return t->PreferredSize()[axis];
    return rect.Size()[axis];
}

float LayoutGroup::FlexibleOf(RectTransform& rect, int axis) {
    if (LayoutElement* e = rect.Owner().GetComponent<LayoutElement>(); e && e->Enabled()) {
        // An unset flexible size is negative and counts as no share.
        return std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    }
    return 0;
}

namespace {

void RebuildNode(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    // Children come first so that the fitter and group below read settled sizes from them.
    for (size_t i = 0; i < object.Children().size(); ++i) RebuildNode(*object.Children()[i]);
    // The fitter runs before the group, because the group divides up the size the fitter has just
    // set.
    if (ContentSizeFitter* f = object.GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->Apply();
    if (LayoutGroup* g = object.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Apply();
}

}  // namespace

void LayoutGroup::Rebuild(SceneObject& root) {
    // A group that sizes its children changes what their own layouts see; the
    // second pass settles that.
    RebuildNode(root);
    RebuildNode(root);
}

void LayoutGroup::RebuildAll() {
    // The roots are gathered first, so the canvas list is not being walked while layouts run.
    // Other canvases are reached only as part of a root's tree.
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All()) {
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    }
    for (Canvas* c : roots) Rebuild(c->Owner());
}

void LinearLayoutGroup::Describe(Type<LinearLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}
void HorizontalLayoutGroup::Describe(Type<HorizontalLayoutGroup>& type) {
    type.Base<LinearLayoutGroup>();
}
void VerticalLayoutGroup::Describe(Type<VerticalLayoutGroup>& type) {
    type.Base<LinearLayoutGroup>();
}

float LinearLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    // A child whose size the group does not control keeps the size it has, and that size still
    // counts in the totals.
    return control ? PreferredOf(child, axis) : child.Size()[axis];
}

// Along the group's axis the sizes and gaps add up; across it the largest child decides. Three
// children 50 wide with spacing 10 and padding 5 on each side give 150 + 20 + 10 = 180.
float LinearLayoutGroup::Preferred(int axis) {
    std::vector<RectTransform*> children = LayoutChildren();
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    for (RectTransform* c : children) {
        float size = ChildSize(*c, axis);
        total = axis == axis_ ? total + size : std::max(total, size);
    }
    if (axis == axis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void LinearLayoutGroup::Apply() {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    RectTransform& self = EnsureRect(Owner());
    glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    int along = axis_, across = 1 - axis_;
    bool controlAlong = along == 0 ? controlChildWidth : controlChildHeight;
    bool controlAcross = across == 0 ? controlChildWidth : controlChildHeight;
    bool expandAlong = along == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandAcross = across == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<glm::vec2> sizes;
    float used = 0, flexTotal = 0;
    for (RectTransform* c : children) {
        glm::vec2 s{ChildSize(*c, 0), ChildSize(*c, 1)};
        // Stretching across needs both control and force expand; otherwise the child keeps its own
        // size and is aligned further down.
        if (controlAcross && expandAcross) s[across] = inner[across];
        sizes.push_back(s);
        used += s[along];
        // Force expand gives every child the weight 1 and replaces its flexible size.
        flexTotal += expandAlong ? 1.0f : FlexibleOf(*c, along);
    }
    // The early return for no children keeps this unsigned subtraction from wrapping.
    used += spacing * static_cast<float>(children.size() - 1);
    float spare = inner[along] - used;
    // Spare room is split by weight: 60 units over weights 1 and 2 add 20 and 40. Nothing is left
    // to align after that, so spare becomes 0. Children are not shrunk when room is short.
    if (controlAlong && spare > 0 && flexTotal > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            float flex = expandAlong ? 1.0f : FlexibleOf(*children[i], along);
            sizes[i][along] += spare * flex / flexTotal;
        }
        spare = 0;
    }
    int align = static_cast<int>(childAlignment);
    // The alignment counts row by row from the top left: 5 gives column 2 and row 1, so (1, 0.5),
    // right and middle.
    glm::vec2 fraction{(align % 3) * 0.5f, (align / 3) * 0.5f};  // from the left, from the top
    // Negative spare counts as zero, so children that do not fit start at the padding and run over
    // the far end.
    float cursor = (along == 0 ? padding.left : padding.top) + std::max(0.0f, spare) * fraction[along];
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[along] = cursor;
        float acrossStart = across == 0 ? padding.left : padding.top;
        // There is no such floor across the axis: a centred child larger than the inner room
        // sticks out equally on both sides.
        topLeft[across] = acrossStart + (inner[across] - sizes[i][across]) * fraction[across];
        Place(*children[i], topLeft, sizes[i]);
        cursor += sizes[i][along] + spacing;
    }
}

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Returns columns and rows for this many children, with divisions rounded up. Ten children with a
// fixed row count of 4 give (10 + 3) / 4 = 3 columns, and then 4 rows.
glm::ivec2 GridLayoutGroup::Grid(size_t count) const {
    int n = static_cast<int>(count);
    if (n == 0) return {0, 0};
    int columns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == GridConstraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        // Uses the current width, so in this mode the preferred size depends on how wide the group
        // already is.
        float width = EnsureRect(Owner()).Size().x - padding.left - padding.right;
        // The last column needs no gap, so one spacing is added to the width first: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from
        // rounding down to one column fewer.
        columns =
            std::max(1, static_cast<int>(std::floor((width + cellSpacing.x + 1e-3f) / (cellSize.x + cellSpacing.x))));
    }
    // Unused columns are cut off so that they add nothing to the preferred width or to the block
    // that Apply aligns.
    columns = std::min(columns, n);
    return {columns, (n + columns - 1) / columns};
}

float GridLayoutGroup::Preferred(int axis) {
    glm::ivec2 grid = Grid(LayoutChildren().size());
    int cells = grid[axis];
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // Without this, zero cells would subtract one spacing from the padding.
    if (cells == 0) return pad;
    return pad + cells * cellSize[axis] + (cells - 1) * cellSpacing[axis];
}

void GridLayoutGroup::Apply() {
    std::vector<RectTransform*> children = LayoutChildren();
    glm::ivec2 grid = Grid(children.size());
    // Stops an empty group before the remainder and division by grid.x below.
    if (grid.x == 0) return;
    RectTransform& self = EnsureRect(Owner());
    glm::vec2 inner = self.Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 block{grid.x * cellSize.x + (grid.x - 1) * cellSpacing.x,
                    grid.y * cellSize.y + (grid.y - 1) * cellSpacing.y};
    int align = static_cast<int>(childAlignment);
    glm::vec2 fraction{(align % 3) * 0.5f, (align / 3) * 0.5f};
    // The block of cells is aligned as a whole. When it is larger than the inner room it starts at
    // the padding, whatever the alignment.
    glm::vec2 start = glm::vec2(padding.left, padding.top) + glm::max(inner - block, glm::vec2(0)) * fraction;
    for (size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row from the left, so with 3 columns child 4 lands in column 1 of row
        // 1. A short last row stays at the left of the block.
        int col = static_cast<int>(i) % grid.x, row = static_cast<int>(i) / grid.x;
        Place(*children[i], start + glm::vec2(col, row) * (cellSize + cellSpacing), cellSize);
    }
}

}  // namespace clackrun

#pragma once
// A polyline through a list of points, drawn each frame as thin debug lines:
// guides and paths for tools and checks, not a lit ribbon (see RibbonRenderer).
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace clackrun {

class LineRenderer final : public Component {
public:
    static void Describe(Type<LineRenderer>& type);

    void OnLateFrame() override;
    int PositionCount() const { return static_cast<int>(positions.size()); }
    Vec3 GetPosition(int index) const { return positions.at(static_cast<size_t>(index)); }
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    std::vector<Vec3> positions;  // metres; world space, or the object's own when useWorldSpace is off
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    Color color = Color::White();
};

}  // namespace clackrun

#pragma once
// Jointed, blocky figures from a short description: each part is a joint (a
// child transform at a pivot) that may carry one coloured box. Clips key the
// joints by their paths, "Hips/Torso/ArmL". The boxes are FigurePart
// components, a mesh description the renderer draws as boxes. Built objects are
// ordinary scene objects, owned by the parent they were built under.
#include <glm/vec3.hpp>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;
class Transform;

struct FigureJoint {
    static void Describe(Type<FigureJoint>& type);
    std::string name;
    std::string parent;     // an earlier part's name; "" hangs it from the figure's root
    glm::vec3 position{0};  // the joint's pivot in its parent's space, metres
    glm::vec3 rotation{0};  // Euler degrees of the rest pose
    glm::vec3 size{0};      // the box, metres; zero for a bare joint
    glm::vec3 offset{0};    // the box's centre from the pivot, metres
    Color color = Color::White();
};

class FigureDescription final : public Asset {
public:
    static void Describe(Type<FigureDescription>& type);

    float height = 1.4f;             // metres, feet to crown; for checks and cards
    std::vector<FigureJoint> parts;  // parents before children

private:
    void Check(ValidationReport& report) const;
};

class Animator;

// The box a joint carries. While active and enabled the render system draws it
// as a rounded box in its colour; every part of every figure shares one mesh and
// one material, so all figures on screen go out in one instanced call.
class FigurePart final : public Component {
public:
    static void Describe(Type<FigurePart>& type);
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 size{0};    // metres
    glm::vec3 offset{0};  // box centre in the joint's space, metres
    Color color = Color::White();

    // The box's placement in the world now: joint, then offset, then size.
    glm::mat4 BoxToWorld() const;
    // The animator that poses this part (on the part's object or above), or null.
    Animator* PosingAnimator();

private:
    Ref<Animator> animator_;
};

// Builds its figure under its own object when created, unless already built.
class FigureModel final : public Component {
public:
    static void Describe(Type<FigureModel>& type);
    void OnCreate() override;

    Ref<FigureDescription> figure;
};

class FigureBuilder {
public:
    // Adds the figure's joints under parent and returns the first part's object.
    // Parts whose parent is unknown hang from parent, with a warning.
    static SceneObject* Build(const FigureDescription& figure, Transform& parent);
};

}  // namespace clackrun

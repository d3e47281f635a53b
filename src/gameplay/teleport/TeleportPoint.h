#pragma once
// A place in a world scene where teleports land: the spot of one stage, or the
// world's default entry. The landing transform is `landPoint` when set, else
// the marker's own. Lives and dies with its world scene.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace clackrun {

class StageDefinition;

class TeleportPoint final : public Component {
public:
    static void Describe(Type<TeleportPoint>& type);

    void OnCreate() override;

    StageDefinition* Stage() const { return stage.Get(); }
    bool UseRotation() const { return useRotation; }
    // World position of the landing transform plus positionOffset.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    Ref<StageDefinition> stage;  // may be none
    Ref<Transform> landPoint;    // none: this object
    bool useRotation = true;     // the player takes the landing transform's facing
    glm::vec3 positionOffset{0};
    // How the authoring view draws the marker.
    glm::vec4 gizmoColor{0.1f, 0.75f, 1, 0.9f};
    float gizmoRadius = 0.35f;  // metres, at least 0.01
    float forwardLineLength = 1.25f;

private:
    Transform& Landing() const;
};

}  // namespace clackrun

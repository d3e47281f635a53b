#pragma once
// The scene-wide look a frame is drawn with: sky, fog, ambient and the one
// directional light. Colours are linear RGB(A).
#include <glm/glm.hpp>

namespace clackrun {

struct Environment {
    bool drawSky = true;
    glm::vec3 skyTop{0.33f, 0.62f, 1.0f};
    glm::vec3 skyHorizon{0.80f, 0.92f, 1.0f};
    glm::vec3 skyBottom{0.93f, 0.88f, 1.0f};

    bool fog = true;
    glm::vec3 fogColor{0.80f, 0.90f, 1.0f};
    float fogStart = 25;  // metres from the camera
    float fogEnd = 90;

    glm::vec3 ambientSky{0.55f, 0.60f, 0.72f};
    glm::vec3 ambientGround{0.42f, 0.36f, 0.40f};

    glm::vec3 lightDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
    glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
    float lightIntensity = 1.0f;

    glm::vec3 rimColor{1.0f, 1.0f, 1.0f};
    float rimStrength = 0.35f;

    glm::vec4 outlineColor{1.0f, 0.86f, 0.24f, 1.0f};  // a warm gold that reads on every floor colour
    float outlineWidth = 0.05f;                        // metres the hull grows along its normals
};

}  // namespace clackrun

#pragma once
// The scene's layer of world-anchored screen elements: it spawns followers from
// the pool into its layer and turns world points into anchored positions there.
// One per world scene; it dies with it, and its followers with it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "library/core/PoolObjects.h"
#include "library/core/Singleton.h"
#include "library/gui/TransformFollowerUI.h"

namespace clackrun {

class TransformFollowerManager final : public Singleton<TransformFollowerManager> {
public:
    static void Describe(Type<TransformFollowerManager>& type);

    // Far off-screen: what a point behind the camera maps to.
    static constexpr glm::vec2 OffScreen{9999, 9999};

    template <class T>
    T* SpawnControlPositionUI(const T& templ, Transform* followTarget) {
        if (!worldFollowerParent) return nullptr;
        T& follower = PoolObjects::Ins()->Spawn(templ, &worldFollowerParent->GetTransform());
        follower.SetFollowTarget(followTarget).SetParent(worldFollowerParent.Get()).ResetTransform().ResetPos();
        return &follower;
    }

    // The point's anchored position in the element's space; OffScreen behind the camera.
    glm::vec2 GetAnchorPos(RectTransform* UIElementParent, glm::vec3 position);
    glm::vec3 GetWorldPos(RectTransform* UIElementParent, glm::vec3 position);

    Ref<RectTransform> worldFollowerParent;
    Ref<Canvas> mainCavas;
    Ref<Camera> _mCamera;

private:
    void TryGetCamera();
};

}  // namespace clackrun

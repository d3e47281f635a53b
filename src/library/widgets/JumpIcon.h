#pragma once
// A pooled screen icon that hops from a point and then fades out or flies to a
// target. Every tween runs in real time. None of the moves hands the icon back
// to the pool: the caller recycles it.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "library/core/RecyclableObject.h"

namespace clackrun {

class JumpIcon : public RecyclableObject {
public:
    static void Describe(Type<JumpIcon>& type);

    // With setNative the image then takes the sprite's own size.
    void SetIcon(Ref<Sprite> icon, bool setNative);
    void SetSize(glm::vec2 size);

    // World positions. The landing point lies within jumpRange of initPos on X and Y.
    void Jump(Vec3 initPos, float timeJump, std::function<void()> finish = {});
    void JumpFade(Vec3 initPos, float timeJump, float timeFade, std::function<void()> finish = {});
    void JumpMove(Vec3 initPos, Vec3 targetPos, float timeJump, float timeMove, std::function<void()> finish = {});

    Ref<Image> iconImage;
    float jumpPower = 50;   // arc height, world units
    float jumpRange = 100;  // half-width of the landing square, world units

private:
    Tween tween;
};

}  // namespace clackrun

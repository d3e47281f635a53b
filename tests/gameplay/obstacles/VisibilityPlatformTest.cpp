/*
 * Follows a VisibilityPlatform from the player's entry through fading out, hidden and fading in to
 * ready again. The fixture reports the entry by calling the zone's contact handler itself, then
 * reads the alpha from the renderer's "_Color" property and the enabled flags of renderer and
 * collider. Further cases cover fades of zero length and a platform without a zone.
 */
#include "gameplay/obstacles/VisibilityPlatform.h"

#include <gtest/gtest.h>

#include "../GameplayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "gameplay/world_objects/WorldTriggerZone.h"

namespace clackrun::testing {
namespace {

using State = VisibilityPlatform::State;

// A platform with one renderer and one collider under its zone; fade out 0.75 s, hidden 1.5 s, fade in 0.2 s.
class VisibilityPlatformTest : public GameplayTest {
protected:
    VisibilityPlatform& Platform(bool withZone = true) {
        SceneObject& root = Spawn<VisibilityPlatform>("Platform", [&](SceneObject& o) {
            auto& platform = *o.GetComponent<VisibilityPlatform>();
            zone =
                withZone ? &SceneObject::Create("Zone", &o.GetTransform()).AddComponent<WorldTriggerZone>() : nullptr;
            platform.activationZone = zone;
            renderer = &o.AddComponent<MeshRenderer>();
            collider = &o.AddComponent<BoxCollider>();
            // The null entries stand for unfilled slots in both lists; the fades have to pass over
            // them.
            platform.renderers = {renderer, nullptr};
            platform.platformColliders = {collider, nullptr};
            player = &SceneObject::Create("Runner", &o.GetTransform());
            player->SetTag("Player");
        });
        Step();
        return *root.GetComponent<VisibilityPlatform>();
    }
    void StepOn() { zone->HandleContact(&player->GetTransform()); }
    // Throws if the platform has not yet written a colour, so call it after a fade has begun.
    float Alpha() const { return renderer->Properties().vectors.at("_Color").a; }

    WorldTriggerZone* zone = nullptr;
    MeshRenderer* renderer = nullptr;
    Collider* collider = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(VisibilityPlatformTest, FadesAwayHoldsItsCollidersUntilGoneAndComesBack) {
    VisibilityPlatform& platform = Platform();
    StepOn();
    EXPECT_EQ(platform.CurrentState(), State::FadingOut);
    StepSeconds(0.4);
    // 0.4 s of 0.75 s is about 53 percent, so a straight fade would leave an alpha near 0.47.
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    EXPECT_TRUE(collider->Enabled()) << "solid for the whole fade";
    StepOn();  // a new entry while fading changes nothing
    // 0.8 s since the first entry. Had the second one restarted the fade, it would run until 1.15
    // s and the state would still be FadingOut.
    StepSeconds(0.4);
    EXPECT_EQ(platform.CurrentState(), State::Hidden);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(renderer->Enabled());
    StepSeconds(1.8);  // hidden 1.5 s, then 0.2 s back in
    EXPECT_EQ(platform.CurrentState(), State::Ready);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(zone->HasPlayer()) << "a player still there is reported again";
    StepOn();
    EXPECT_EQ(platform.CurrentState(), State::FadingOut);
}

TEST_F(VisibilityPlatformTest, ZeroDurationsSkipTheFadesAndAMissingZoneDisables) {
    VisibilityPlatform& platform = Platform();
    platform.fadeOutDuration = 0;
    platform.fadeInDuration = 0;
    StepOn();
    // No step lies between the entry and this check: with a zero fade the platform hides within
    // the contact call.
    EXPECT_EQ(platform.CurrentState(), State::Hidden);
    StepSeconds(1.6);
    EXPECT_EQ(platform.CurrentState(), State::Ready);

    LogCapture log;
    // This call sets the fixture's zone to null, so StepOn must not follow it.
    VisibilityPlatform& bare = Platform(false);
    EXPECT_FALSE(bare.Enabled());
    EXPECT_TRUE(log.Contains("[VisibilityPlatform] Activation Zone is required.", LogLevel::Error));
}

}  // namespace
}  // namespace clackrun::testing

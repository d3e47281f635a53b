#pragma once
// The root of one bot: it wires the brain, the motor, the animation driver and
// the skin randomizer together. The spawner clones the bot template at an
// Entry point and calls Initialize; from then on the brain runs the bot. The
// bot's life ends with Despawned (after a win point or a death), on which the
// spawner destroys the object. A bot placed in a scene by hand has no Entry
// point and never starts.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace clackrun {

class BotAnimationDriver;
class BotBrain;
class BotConfig;
class BotNavMotor;
class BotPoint;
class BotSkinRandomizer;

class BotActor final : public Component {
public:
    static void Describe(Type<BotActor>& type);

    void OnCreate() override;
    void OnFirstFrame() override;

    // Sets the bot up with the spawner's config, puts it at spawnPosition,
    // dresses it and starts its brain at the entry point. Does nothing past a
    // failed module set-up.
    void Initialize(BotConfig* botConfig, BotPoint* entryPoint, glm::vec3 spawnPosition);
    void StartBot(bool restart);
    // False, with an error for each missing part, when a sibling is missing.
    bool InitializeModules(BotPoint* entryPoint);
    bool ValidateSetup() const;
    void RandomizeRuntimeData();
    void Warp(glm::vec3 position);
    void Stop();
    // Stops the motor and raises Despawned.
    void Despawn();

    BotConfig* Config() const { return config.Get(); }
    BotBrain* Brain() const { return brain.Get(); }
    BotNavMotor* Motor() const { return motor.Get(); }
    BotSkinRandomizer* SkinRandomizer() const { return skinRandomizer.Get(); }
    BotAnimationDriver* AnimationDriver() const { return animationDriver.Get(); }
    // This bot's own speed, else the config's.
    float RuntimeMoveSpeed() const;
    bool IsInitialized() const { return initialized; }

    Event<BotActor&> Despawned;

    Ref<BotConfig> config;
    Ref<BotBrain> brain;
    Ref<BotNavMotor> motor;
    Ref<BotSkinRandomizer> skinRandomizer;
    Ref<BotAnimationDriver> animationDriver;
    float runtimeMoveSpeed = 0;  // metres per second; 0 until drawn

private:
    bool initialized = false;
};

}  // namespace clackrun

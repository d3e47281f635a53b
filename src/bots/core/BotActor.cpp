/*
 * Wires a bot's parts together and starts its brain. A spawned bot goes through Initialize:
 * wiring, a speed draw, the warp, a skin, then StartBot with a restart. A bot that already has a
 * config is wired in OnCreate and started on the first frame only if its brain holds a point.
 * Despawn ends the run by stopping the motor and raising the event.
 */
#include "BotActor.h"

#include <algorithm>
#include <utility>

#include "bots/core/BotBrain.h"
#include "bots/core/BotConfig.h"
#include "bots/movement/BotNavMotor.h"
#include "bots/visual/BotAnimationDriver.h"
#include "bots/visual/BotSkinRandomizer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace clackrun {

void BotActor::Describe(Type<BotActor>& type) {
    type.Base<Component>()
        .Field("config", &BotActor::config)
        .Field("brain", &BotActor::brain)
        .Field("motor", &BotActor::motor)
        .Field("skinRandomizer", &BotActor::skinRandomizer)
        .Field("animationDriver", &BotActor::animationDriver)
        .Field("runtimeMoveSpeed", &BotActor::runtimeMoveSpeed);
}

float BotActor::RuntimeMoveSpeed() const {
    if (runtimeMoveSpeed > 0) return runtimeMoveSpeed;
    return config ? config->MoveSpeed : 0;
}

void BotActor::OnCreate() {
    if (config) InitializeModules(nullptr);
}

void BotActor::OnFirstFrame() {
    if (initialized && brain && brain->HasPointGraph()) StartBot(false);
}

bool BotActor::ValidateSetup() const {
    const std::pair<bool, const char*> parts[] = {
        {config.Get() != nullptr, "[BotActor] Assign Config."},
        {brain.Get() != nullptr, "[BotActor] Assign Brain."},
        {motor.Get() != nullptr, "[BotActor] Assign Motor."},
        {skinRandomizer.Get() != nullptr, "[BotActor] Assign Skin Randomizer."},
        {animationDriver.Get() != nullptr, "[BotActor] Assign Animation Driver."},
    };
    bool ok = true;
    // The loop goes on past a missing part, so one run logs all of them.
    for (const auto& [present, error] : parts) {
        if (present) continue;
        Log::Error("{}", error);
        ok = false;
    }
    return ok;
}

bool BotActor::InitializeModules(BotPoint* entryPoint) {
    if (!ValidateSetup()) return false;
    // A null entryPoint leaves the brain's current point untouched, so wiring again without one
    // does not lose the bot's place in the graph.
    brain->Initialize(this, entryPoint);
    motor->actor = this;
    motor->ApplyConfig();
    animationDriver->Initialize(this, motor.Get());
    initialized = true;
    return true;
}

void BotActor::Initialize(BotConfig* botConfig, BotPoint* entryPoint, glm::vec3 spawnPosition) {
    config = botConfig;
    if (!InitializeModules(entryPoint)) return;
    RandomizeRuntimeData();
    motor->Warp(spawnPosition);
    skinRandomizer->ApplySkin(skinRandomizer->GetRandomSkin());
    StartBot(true);
}

void BotActor::RandomizeRuntimeData() {
    if (!config) return;
    float offset =
        config->RandomSpeedOffset > 0 ? Random::Range(-config->RandomSpeedOffset, config->RandomSpeedOffset) : 0;
    // A MoveSpeed of 3 with an offset of 0.5 gives 2.5 to 3.5. The floor also keeps the result
    // above 0, which RuntimeMoveSpeed and StartBot read as not drawn yet.
    runtimeMoveSpeed = std::max(0.1f, config->MoveSpeed + offset);
}

void BotActor::StartBot(bool restart) {
    if (!ValidateSetup()) return;
    if (!initialized && !InitializeModules(nullptr)) return;
    if (!brain->HasPointGraph()) {
        Log::Error(
            "[BotActor] BotBrain has no Entry Point. Spawn this bot through BotSystem or initialize BotBrain with an "
            "Entry BotPoint.");
        return;
    }
    if (runtimeMoveSpeed <= 0) RandomizeRuntimeData();
    // The call in InitializeModules can come before the speed is drawn; this one comes after it.
    motor->ApplyConfig();
    brain->StartBrain(restart);
}

void BotActor::Warp(glm::vec3 position) {
    if (motor) motor->Warp(position);
}

void BotActor::Stop() {
    if (motor) motor->Stop();
}

void BotActor::Despawn() {
    Stop();
    // Raised last, because the spawner destroys the object in answer to it.
    Despawned.Raise(*this);
}

}  // namespace clackrun

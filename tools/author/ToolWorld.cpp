/*
 * Builds the engine's shared objects and a runtime with its systems, and takes them down again in
 * a fixed order. The preference store, input and HTTP client are each published through a static
 * current pointer, so two worlds alive at once would replace each other's. They are made before
 * the runtime, so its systems and scenes can find them from the start.
 */
#include "ToolWorld.h"

#include "engine/audio/SoundSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "services/LocalServices.h"

namespace clackrun::author {

ToolWorld::ToolWorld(glm::ivec2 size) {
    prefs_ = std::make_unique<PreferenceStore>();
    PreferenceStore::SetCurrent(prefs_.get());
    input_ = std::make_unique<Input>();
    input_->SetScreenHeight(static_cast<float>(size.y));
    Input::SetCurrent(input_.get());
    http_ = std::make_unique<HttpClient>();
    HttpClient::SetCurrent(http_.get());
    services_ = std::make_unique<LocalServices>(LocalServiceSettings{}, std::filesystem::path());
    services_->Install();
    runtime_ = std::make_unique<Runtime>();
    runtime_->AddSystem(std::make_unique<InputSystem>());
    runtime_->AddSystem(std::make_unique<UISystem>());
    Canvas::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    runtime_->AddSystem(std::make_unique<HttpSystem>());
    PhysicsSystem::Install(*runtime_);
    TweenRunner::Install(*runtime_);
    NavigationSystem::Install(*runtime_);
    AudioEngine::Options sound;
    sound.output = AudioOutput::Silent;
    runtime_->AddSystem(std::make_unique<SoundSystem>(sound));
    runtime_->AddSystem(std::make_unique<RenderSystem>()).SetHeadlessSize(size);
}

ToolWorld::~ToolWorld() {
    // The runtime goes first, while the services, HTTP client and input its objects may use still
    // exist. Each current pointer is cleared before its object is freed; the store itself is freed
    // with the members, after this body.
    runtime_.reset();
    services_.reset();
    HttpClient::SetCurrent(nullptr);
    http_.reset();
    Input::SetCurrent(nullptr);
    input_.reset();
    PreferenceStore::SetCurrent(nullptr);
}

}  // namespace clackrun::author

#pragma once
// The engine set up for a tool: an in-memory preference store, the local
// service providers, and a runtime with the engine's systems (physics,
// navigation, tweens, UI, silent sound, headless drawing) and no frame loop.
// Scenes added to it are created and enabled, so their colliders answer rays
// and their navigation surfaces bake, but no frame runs unless asked.
#include <memory>

#include <glm/vec2.hpp>

namespace clackrun {
class Runtime;
class PreferenceStore;
class Input;
class HttpClient;
class LocalServices;
}  // namespace clackrun

namespace clackrun::author {

class ToolWorld {
public:
    explicit ToolWorld(glm::ivec2 size = {1280, 720});
    ~ToolWorld();
    ToolWorld(const ToolWorld&) = delete;
    ToolWorld& operator=(const ToolWorld&) = delete;

    Runtime& GetRuntime() { return *runtime_; }

private:
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<LocalServices> services_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace clackrun::author

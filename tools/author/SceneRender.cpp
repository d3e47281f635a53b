/*
 * Draws one scene to an image by loading it into a temporary ToolWorld, attaching an offscreen
 * window and running the requested frames. It then aims the main camera, walks the object tree to
 * collect gizmos and navigation outlines, and takes one screenshot of the result. A failing step
 * fills the error and returns false, and the locals clean up in reverse order of their
 * declaration. The world therefore has to be declared first, because the renderer used below
 * belongs to it.
 */
#include "SceneRender.h"

#include <fmt/format.h>

#include "ToolWorld.h"
#include "engine/core/Log.h"
#include "engine/host/Window.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace clackrun::author {

bool RenderScene(Content& content, const RenderRequest& request, std::string& summary, std::string& error) {
    ToolWorld world(request.size);
    Runtime& runtime = world.GetRuntime();
    runtime.SetSceneSource(content.SceneSource());
    std::unique_ptr<Scene> loaded = content.LoadScene(request.scene, error);
    if (!loaded) return false;
    Scene& scene = runtime.AddScene(std::move(loaded), true);

    WindowSettings settings;
    settings.size = request.size;
    settings.offscreen = true;
    std::unique_ptr<Window> window = Window::Create(settings, &error);
    if (!window) return false;
    RenderSystem& render = *RenderSystem::Current();
    if (!render.AttachWindow(window.get())) {
        error = "the renderer cannot draw into an offscreen window";
        return false;
    }
    // Declared after the window, so on each return from here on the renderer lets go of the window
    // before the window is destroyed, and both happen before the world goes.
    struct Detach {
        RenderSystem& r;
        ~Detach() { r.AttachWindow(nullptr); }
    } detach{render};

    // Fixed steps of a sixtieth of a second, so 60 frames advance the scene by one second however
    // long they take to run.
    for (int i = 0; i < request.frames; ++i) runtime.Frame(1.0 / 60.0);

    // Looked up after the frames, so a camera spawned during them is found too. Without one, a new
    // object gets a camera.
    Camera* camera = Camera::Main();
    if (!camera) camera = &SceneObject::Create("Author Camera").AddComponent<Camera>();
    Transform& eye = camera->GetTransform();
    eye.SetPosition(request.eye);
    eye.LookAt(request.target);

    Gizmos gizmos;
    size_t navLines = 0;
    for (auto& root : scene.Roots()) {
        root->ForEachInTree([&](SceneObject& o) {
            std::string path = o.Path();
            // The added slash keeps siblings apart: selecting "Floor" takes "Floor" and
            // "Floor/Key" but not "Floor2".
            bool selected = request.select.empty() || path == request.select || path.starts_with(request.select + "/");
            for (auto& c : o.Components()) {
                if (auto* source = dynamic_cast<IGizmoSource*>(c.get())) {
                    // Reset for each component, or a matrix left by one source would shift the
                    // next one's shapes.
                    gizmos.matrix = glm::mat4(1);
                    source->DrawGizmos(gizmos, selected);
                }
                auto* surface = dynamic_cast<NavMeshSurface*>(c.get());
                if (request.navigation && surface && surface->Mesh()) {
                    for (auto& [a, b] : surface->Mesh()->Outline()) {
                        // Lifted a little so the outline is not lost in the floor.
                        render.DrawDebugLine(a + glm::vec3(0, 0.03f, 0), b + glm::vec3(0, 0.03f, 0),
                                             Color{0.15f, 0.55f, 1, 1});
                        ++navLines;
                    }
                }
            }
        });
    }
    // The collected shapes must reach the renderer before the draw, and the screenshot comes after
    // it.
    gizmos.Submit(render);
    render.OnDraw();
    if (!render.Screenshot(request.output.string())) {
        error = request.output.string() + ": could not be written";
        return false;
    }
    summary = fmt::format("{}: {} gizmo shapes, {} navigation mesh edges, {} draw calls", request.output.string(),
                          gizmos.Shapes().size(), navLines, render.DrawCalls());
    return true;
}

}  // namespace clackrun::author

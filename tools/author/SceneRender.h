#pragma once
// A picture of a scene for a designer: the scene as the game draws it, seen
// from a chosen eye, with every component's gizmos and the outlines of its
// navigation meshes drawn over it.
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace clackrun {
class Content;
}

namespace clackrun::author {

struct RenderRequest {
    std::string scene;  // a name under scenes/
    std::filesystem::path output;
    glm::vec3 eye{0, 12, -24};
    glm::vec3 target{0, 0, 0};
    glm::ivec2 size{1280, 720};
    std::string select;  // objects at or under this path draw their gizmos as selected; empty: all
    int frames = 1;      // frames run before the picture, so spawned floors show
    bool navigation = true;
};

// False with the reason; the counts of what was drawn go to the summary.
bool RenderScene(Content& content, const RenderRequest& request, std::string& summary, std::string& error);

}  // namespace clackrun::author

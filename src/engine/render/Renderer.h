#pragma once
// Executes draw lists through OpenGL ES 3.0 on the current context: opaque calls,
// the outline pass, the sky, blended calls, debug lines, then overlays. It keeps GPU copies
// of meshes, textures and compiled shaders, refreshes a copy when its source's
// version changes and frees it once the source has died. One renderer per
// context; destroy it while that context is still current.
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace clackrun {

class Renderer {
public:
    // Null, with error set to one clear line, when no GLES 3.0 context is current.
    static std::unique_ptr<Renderer> Create(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the bound framebuffer, whose size in pixels is given.
    void Draw(const DrawList& list, int width, int height);
    // Draws into an offscreen target and reads it back (shop icons and such).
    // The list's camera should have targetSize equal to the size.
    std::shared_ptr<Texture2D> DrawToTexture(const DrawList& list, int width, int height);
    // The bound framebuffer as a PNG file.
    bool Screenshot(const std::string& path, int width, int height);
    // Reads the bound framebuffer: RGBA8, row 0 at the bottom.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);

    // Writes RGBA8 pixels whose row 0 is the bottom.
    static bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

    int DrawCallsIssued() const { return callsIssued_; }

private:
    struct State;
    void DrawOverlays(const DrawList& list, int width, int height);
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
    int callsIssued_ = 0;
};

}  // namespace clackrun

#pragma once
// The UI's engine service. At frame begin it delivers the frame's touches
// (Input::Current(), so add it after the input system; the mouse is touch 0); at frame end it runs layouts, refreshes
// selectables and builds one mesh per sorting canvas, back to front, for the renderer's overlay pass. The meshes stay
// valid until the next frame end. Usable without a Runtime: call OnFrameBegin and OnFrameEnd from a test.
#include <string>
#include <vector>

#include "engine/render/Overlay.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMesh.h"

namespace clackrun {

class Canvas;

struct CanvasDraw {
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    UiMesh mesh;
};

// One visible label or button as the playtest protocol reports it.
struct UiElementInfo {
    std::string path;
    std::string kind;  // "label" or "button"
    std::string text;
    UiRect rect;             // pixels from the top-left of the window
    UiRect visible;          // the part of rect a mask above it leaves on show; empty when none
    UiRect ink;              // labels: what the glyphs cover, in the same pixels; buttons: rect
    bool reachable = false;  // buttons: a tap at the centre would reach it
    SceneObject* object = nullptr;
};

class UISystem final : public RuntimeSystem {
public:
    EventSystem& Events() { return events_; }

    void OnFrameBegin() override;
    void OnFrameEnd() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

    // Turns this frame's touches into pointer changes for the event system.
    void ReadTouches();
    // Layout, selectable states and meshes, now.
    void Update();
    const std::vector<CanvasDraw>& Draws() const { return draws_; }
    // Every texture the meshes sample (today the one shared atlas).
    std::vector<UiTextureInfo> Textures() const;
    size_t BatchCount() const;

    // Visible labels and buttons, in drawing order.
    static std::vector<UiElementInfo> ListElements();
    // Builds one canvas's mesh.
    static void BuildMesh(Canvas& canvas, UiMesh& mesh);

    // Hands this frame's canvases to the renderer as overlay layers, in drawing order.
    void SubmitOverlays();

private:
    EventSystem events_;
    std::vector<CanvasDraw> draws_;
    std::vector<std::vector<OverlayBatch>> overlayBatches_;
    std::vector<OverlayTexture> textures_;
    bool readInput_ = true;

public:
    // Tests that feed the event system directly turn the touch reading off.
    void SetReadsInput(bool reads) { readInput_ = reads; }
};

}  // namespace clackrun

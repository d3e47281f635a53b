/*
 * Runs the UI around each frame. At its start touches become pointer events and are processed; at
 * its end layouts and selectable visuals are brought up to date, each canvas is rebuilt into a
 * mesh in draws_, and those meshes go to the renderer as overlay layers. Update must run before
 * SubmitOverlays, which only reads draws_. ListElements walks the live canvases instead and
 * reports buttons and labels, without a layout pass of its own.
 */
#include "engine/ui/UISystem.h"

#include <glm/common.hpp>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"

namespace clackrun {

void UISystem::OnFrameBegin() {
    if (readInput_) ReadTouches();
    events_.Process();
}

void UISystem::ReadTouches() {
    const Input& input = Input::Current();
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                events_.Submit({t.fingerId, PointerPhase::Down, t.position});
                break;
            case TouchPhase::Moved:
                events_.Submit({t.fingerId, PointerPhase::Move, t.position});
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                events_.Submit({t.fingerId, PointerPhase::Up, t.position});
                break;
            case TouchPhase::Canceled:
                events_.Submit({t.fingerId, PointerPhase::Cancel, t.position});
                break;
        }
    }
}

void UISystem::OnFrameEnd() {
    Update();
    SubmitOverlays();
}

void UISystem::SubmitOverlays() {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return;
    // The renderer borrows these arrays until it has drawn the frame.
    static_assert(sizeof(UiVertex) == sizeof(OverlayVertex));
    // All layers point at textures_, so it is filled before the first AddOverlay; growing it later
    // could move the array under layers already handed over.
    textures_.clear();
    for (const UiTextureInfo& t : Textures()) textures_.push_back({t.id, t.width, t.height, t.version, t.pixels});
    // Sized once before the loop and kept as a member, since each layer borrows its inner vector
    // after this call returns.
    overlayBatches_.resize(draws_.size());
    for (size_t i = 0; i < draws_.size(); ++i) {
        const UiMesh& mesh = draws_[i].mesh;
        if (mesh.Indices().empty()) continue;
        std::vector<OverlayBatch>& batches = overlayBatches_[i];
        batches.clear();
        for (const UiBatch& b : mesh.Batches()) {
            batches.push_back({b.texture, glm::vec4(b.clip.min, b.clip.size), b.clipped, b.firstIndex, b.indexCount});
        }
        OverlayLayer layer;
        // The cast needs UiVertex and OverlayVertex to agree field by field, so a change to one
        // must be mirrored in the other; the assertion compares only their sizes.
        layer.vertices = {reinterpret_cast<const OverlayVertex*>(mesh.Vertices().data()), mesh.Vertices().size()};
        layer.indices = mesh.Indices();
        layer.batches = batches;
        layer.textures = textures_;
        render->AddOverlay(layer);
    }
}

void UISystem::OnPause(bool paused) {
    // Pausing and resuming both cancel, whatever the flag says.
    events_.CancelAll();
}

void UISystem::OnFocus(bool focused) {
    if (!focused) events_.CancelAll();
}

void UISystem::BuildMesh(Canvas& canvas, UiMesh& mesh) {
    mesh.Clear();
    float scale = canvas.ScaleFactor();
    canvas.ForEachGraphic([&](Graphic& g, const UiWalkState& state) {
        if (state.group.alpha <= 0) return;
        UiDrawContext context;
        context.alpha = state.group.alpha;
        context.pixelsPerUnit = scale;
        // Points into the walk's state, so Populate must not keep it beyond the call.
        context.clip = state.clipped ? &state.clip : nullptr;
        g.Populate(mesh, context);
    });
}

void UISystem::Update() {
    // Layout comes first because meshes are built from the resulting rectangles; the visuals
    // follow, still ahead of the meshes, so that a new tint or scale shows in this frame.
    LayoutGroup::RebuildAll();
    // A copy, so that a change to the list of live selectables during UpdateVisual does not upset
    // the iteration.
    std::vector<Selectable*> selectables = Selectable::All();
    for (Selectable* s : selectables) s->UpdateVisual();
    std::vector<Canvas*> canvases = Canvas::SortedCanvases();
    draws_.resize(canvases.size());
    for (size_t i = 0; i < canvases.size(); ++i) {
        draws_[i].canvas.Reset(canvases[i]);
        draws_[i].sortingOrder = canvases[i]->sortingOrder;
        BuildMesh(*canvases[i], draws_[i].mesh);
    }
}

std::vector<UiTextureInfo> UISystem::Textures() const {
    return {UiAtlas::Shared().Texture()};
}

size_t UISystem::BatchCount() const {
    size_t n = 0;
    for (auto& d : draws_) n += d.mesh.Batches().size();
    return n;
}

std::vector<UiElementInfo> UISystem::ListElements() {
    std::vector<UiElementInfo> out;
    float screenHeight = Canvas::ScreenSize().y;
    // Screen rectangles have y up, the report has y down: on a screen 1000 high, a rectangle from
    // y 100 to 150 gets a top of 850.
    auto topLeft = [screenHeight](UiRect r) { return UiRect{{r.min.x, screenHeight - r.Max().y}, r.size}; };
    auto shown = [](UiRect r, const UiWalkState& state) { return state.clipped ? r.Intersect(state.clip) : r; };
    for (Canvas* canvas : Canvas::SortedCanvases()) {
        canvas->ForEachGraphic([&](Graphic& g, const UiWalkState& state) {
            if (state.group.alpha <= 0) return;
            SceneObject& o = g.Owner();
            Button* button = o.GetComponentInParent<Button>();
            // An inactive or disabled button falls through, so any label of it still visited is
            // listed as a plain label.
            if (button && button->IsActiveAndEnabled()) {
                // A button is listed once, at its first graphic, with its labels' text.
                for (auto& e : out) {
                    // Later graphics of the same button stop here, so its labels get no entries of
                    // their own.
                    if (e.object == &button->Owner()) return;
                }
                UiElementInfo info;
                info.object = &button->Owner();
                info.path = button->Owner().Path();
                info.kind = "button";
                for (Text* t : button->Owner().GetComponentsInChildren<Text>()) {
                    if (!t->Enabled()) continue;
                    if (!info.text.empty()) info.text += " ";
                    info.text += TextLayout::Plain(t->text, t->richText);
                }
                UiRect r = EnsureRect(button->Owner()).ScreenRect();
                info.rect = topLeft(r);
                info.visible = topLeft(shown(r, state));
                info.ink = info.rect;
                // Takes the unflipped r, and is false when something else gets the press at the
                // centre or the button is not interactable.
                info.reachable = button->IsInteractable() && EventSystem::PressTargetAt(r.Center()) == &button->Owner();
                out.push_back(std::move(info));
                return;
            }
            if (auto* text = dynamic_cast<Text*>(&g); text && text->color.a > 0) {
                UiElementInfo info;
                info.object = &o;
                info.path = o.Path();
                info.kind = "label";
                info.text = TextLayout::Plain(text->text, text->richText);
                UiRect r = text->GetRect().ScreenRect();
                info.rect = topLeft(r);
                info.visible = topLeft(shown(r, state));
                // Glyphs are placed in canvas units from the rectangle's lower left.
                glm::vec2 local = text->GetRect().Size();
                const TextLayoutResult& layout = text->Layout();
                // Guards the division by local below, and the bounds, which would stay inverted
                // with no glyphs.
                if (!layout.glyphs.empty() && local.x > 0 && local.y > 0) {
                    glm::vec2 lo{1e9f}, hi{-1e9f};
                    for (const TextGlyph& glyph : layout.glyphs) {
                        lo = glm::min(lo, glyph.lo);
                        hi = glm::max(hi, glyph.hi);
                    }
                    // A rectangle 200 units wide shown 400 pixels wide gives 2, so a glyph at 30
                    // lies 60 pixels from the left edge.
                    glm::vec2 scale = r.size / local;
                    info.ink = topLeft(UiRect::FromMinMax(r.min + lo * scale, r.min + hi * scale));
                } else {
                    // Nothing drawn: an empty rectangle at the label's centre, already flipped
                    // through info.rect.
                    info.ink = UiRect{info.rect.Center(), {0, 0}};
                }
                out.push_back(std::move(info));
            }
        });
    }
    return out;
}

}  // namespace clackrun

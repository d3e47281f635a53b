#pragma once
// A runtime with the scene and UI classes registered, a 1000 x 500 pixel screen
// and helpers that build small UI trees.
#include <gtest/gtest.h>
#include "engine/scene/SceneFixture.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTypes.h"

namespace clackrun::testing {

class UiTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterUiTypes(TypeRegistry::Global());
        Canvas::SetScreenSize({1000, 500});
    }
    void TearDown() override { SceneTest::TearDown(); }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& o = SceneObject::Create(name);
        Canvas& c = o.AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // An element under parent with its anchors collapsed at the parent's
    // lower-left corner: pixel rect (x, y, w, h) on a canvas at scale 1.
    RectTransform& MakeRect(SceneObject& parent, const std::string& name, UiRect r) {
        SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
        RectTransform& rt = EnsureRect(o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition(r.min);
        rt.SetSizeDelta(r.size);
        return rt;
    }
    Image& MakeImage(SceneObject& parent, const std::string& name, UiRect r) {
        return MakeRect(parent, name, r).Owner().AddComponent<Image>();
    }
    Button& MakeButton(SceneObject& parent, const std::string& name, UiRect r, int* clicks) {
        Image& image = MakeImage(parent, name, r);
        Button& b = image.Owner().AddComponent<Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Touch(int id, PointerPhase phase, glm::vec2 at) { events.Handle({id, phase, at}); }
    void Tap(glm::vec2 at, int id = 0) {
        Touch(id, PointerPhase::Down, at);
        Touch(id, PointerPhase::Up, at);
    }

    EventSystem events;
};

}  // namespace clackrun::testing

#pragma once
// A screen test with the game's UI classes registered and a 1280 x 720 canvas
// to build widgets on.
#include "../library/gui/GuiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/SupportTypes.h"
#include "ui/GameUiTypes.h"

namespace clackrun::testing {

class GameUiTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterGameUiTypes(TypeRegistry::Global());
        RegisterSupportTypes(TypeRegistry::Global());  // the HUD carries the teleport blink
        canvasObject = &SceneObject::Create("Canvas");
        EnsureRect(*canvasObject);
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    // A rectangle of the given size under `parent` (the canvas when null).
    RectTransform& MakeRect(const std::string& name, glm::vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, &(parent ? parent : canvasObject)->GetTransform());
        RectTransform& rect = EnsureRect(object);
        rect.SetSizeDelta(size);
        return rect;
    }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace clackrun::testing

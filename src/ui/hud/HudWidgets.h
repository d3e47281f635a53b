#pragma once
// Pieces of the heads-up screen that HUDGUI itself fills in: scenes may still
// carry them, and every call on them does nothing.
#include <string>

#include "engine/scene/Component.h"
#include "ui/hud/HUDGUI.h"

namespace clackrun {

class RebirthSystem;
class SpeedSystem;
class TrailSystem;
class WinsSystem;

class MenuButtons final : public Component {
public:
    static void Describe(Type<MenuButtons>& type) { type.Base<Component>(); }
    void SetInteractable(bool) {}
    void ConfigureButtonTargets() {}
};

class MultiplierSummaryDisplay final : public Component {
public:
    static void Describe(Type<MultiplierSummaryDisplay>& type) { type.Base<Component>(); }
    void Initialize(RebirthSystem*, TrailSystem*) {}
    void RefreshAll() {}
    void RefreshRebirth() {}
    void RefreshTrails() {}
};

class SpeedWinsDisplay final : public Component {
public:
    static void Describe(Type<SpeedWinsDisplay>& type) { type.Base<Component>(); }
    void Initialize(SpeedSystem*, WinsSystem*) {}
    void RefreshAll() {}
};

class OpenGUIButton final : public Component {
public:
    static void Describe(Type<OpenGUIButton>& type) { type.Base<Component>(); }
    void Execute() {}
    void Configure(GUIId, GUIAction, const std::string&) {}
};

}  // namespace clackrun

#include "GameUiTypes.h"

#include "ui/frame/ButtonFillEffectQZL.h"
#include "ui/frame/ButtonUrgencyBlink.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/frame/UIMinimizeTransition.h"
#include "ui/hud/HUDGUI.h"
#include "ui/hud/HUDLoader.h"
#include "ui/hud/SpeedPointFX.h"

namespace clackrun {

void RegisterGameUiTypes(TypeRegistry& types) {
    types.AddEnum<GUIId>("GUIId", {{"HUD", GUIId::HUD},
                                   {"Loading", GUIId::Loading},
                                   {"Teleport", GUIId::Teleport},
                                   {"Rebirth", GUIId::Rebirth},
                                   {"Settings", GUIId::Settings},
                                   {"Skin", GUIId::Skin},
                                   {"Sound", GUIId::Sound},
                                   {"Trails", GUIId::Trails},
                                   {"Recovery", GUIId::Recovery},
                                   {"Shield", GUIId::Shield},
                                   {"Interstitial", GUIId::Interstitial},
                                   {"AudioNotify", GUIId::AudioNotify}});
    types.AddEnum<GUIAction>("GUIAction", {{"Open", GUIAction::Open}, {"Close", GUIAction::Close}});
    types.Add<ShowMrecGUI>("ShowMrecGUI");
    types.Add<UIMinimizeTransition>("UIMinimizeTransition");
    types.AddEnum<ButtonFillEffectQZL::FillDirection>(
        "ButtonFillEffectQZL.FillDirection", {{"LeftToRight", ButtonFillEffectQZL::FillDirection::LeftToRight},
                                              {"RightToLeft", ButtonFillEffectQZL::FillDirection::RightToLeft}});
    types.Add<ButtonFillEffectQZL>("ButtonFillEffectQZL");
    types.Add<ButtonUrgencyBlink>("ButtonUrgencyBlink");
    types.Add<SpeedPointFX>("SpeedPointFX");
    types.Add<HUDGUI>("HUDGUI");
    types.Add<HUDLoader>("HUDLoader");
}

}  // namespace clackrun

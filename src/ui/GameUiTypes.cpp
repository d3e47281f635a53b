#include "GameUiTypes.h"

#include "ui/frame/ButtonFillEffectQZL.h"
#include "ui/frame/ButtonUrgencyBlink.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/frame/UIMinimizeTransition.h"
#include "ui/hud/HUDGUI.h"
#include "ui/hud/HUDLoader.h"
#include "ui/hud/SpeedPointFX.h"
#include "ui/shop/ShopSkinCard.h"
#include "ui/shop/ShopSoundCard.h"
#include "ui/shop/ShopSprites.h"
#include "ui/shop/SkinGUI.h"
#include "ui/shop/SoundGUI.h"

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
    ShopSprites::Register();
    types.Add<ShopSoundCard>("ShopSoundCard");
    types.Add<SoundGUI>("SoundGUI");
    types.Add<ShopSkinCard>("ShopSkinCard");
    types.Add<SkinGUI>("SkinGUI");
}

}  // namespace clackrun

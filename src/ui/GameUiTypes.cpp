/*
 * Fills the type registry with the game's screens, HUD parts and shared widgets, each under a text
 * name given next to its C++ type. Control runs straight down one function: enums and component
 * types go into the registry passed in, and static sprite registrations are called in between
 * without it. Nothing is returned or kept here, so the effect lies wholly in the registry and in
 * what those static calls set up.
 */
#include "GameUiTypes.h"

#include "ui/frame/ButtonFillEffectQZL.h"
#include "ui/frame/ButtonUrgencyBlink.h"
#include "ui/frame/ShowMrecGUI.h"
#include "ui/frame/UIMinimizeTransition.h"
#include "ui/gifts/InterstitialGUI.h"
#include "ui/gifts/InterstitialGiftCard.h"
#include "ui/hud/HUDGUI.h"
#include "ui/hud/HUDLoader.h"
#include "ui/hud/HudWidgets.h"
#include "ui/hud/SaveTroubleNotice.h"
#include "ui/hud/SpeedPointFX.h"
#include "ui/hud/WinsToastFX.h"
#include "ui/offers/AudioNotifyGUI.h"
#include "ui/offers/RecoveryOfferGUI.h"
#include "ui/rebirth/RebirthGUI.h"
#include "ui/rebirth/RebirthSprites.h"
#include "ui/settings/SettingsGUI.h"
#include "ui/settings/SliderImageFillBinderQZL.h"
#include "ui/shop/ShopSkinCard.h"
#include "ui/shop/ShopSoundCard.h"
#include "ui/shop/ShopSprites.h"
#include "ui/shop/SkinGUI.h"
#include "ui/shop/SoundGUI.h"
#include "ui/shop/TrailCard.h"
#include "ui/shop/TrailsGUI.h"
#include "ui/teleport/TeleportCard.h"
#include "ui/teleport/TeleportGUI.h"

namespace clackrun {

// The template argument picks the type and the string is a separate literal, so renaming a class
// leaves its registered name as it was. A new widget needs both its include and a line here.
// CanvasLayerRestore has no entry because it is not a component: screens that derive from it list
// its settings among their own fields.
void RegisterGameUiTypes(TypeRegistry& types) {
    // Takes no registry, so what it sets up lives outside types. It runs ahead of the RebirthGUI
    // entry further down.
    RebirthSprites::Register();
    // The pairs are written by hand: a value added to GUIId has no text name until it gets a pair
    // in this table.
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
    // Location is pure virtual in this class, so no object can be made of it alone; the entry
    // describes a base for other screens.
    types.Add<ShowMrecGUI>("ShowMrecGUI");
    types.Add<UIMinimizeTransition>("UIMinimizeTransition");
    // The nested enum goes in under a dotted name, ahead of the component whose Describe lists a
    // field of this type.
    types.AddEnum<ButtonFillEffectQZL::FillDirection>(
        "ButtonFillEffectQZL.FillDirection", {{"LeftToRight", ButtonFillEffectQZL::FillDirection::LeftToRight},
                                              {"RightToLeft", ButtonFillEffectQZL::FillDirection::RightToLeft}});
    types.Add<ButtonFillEffectQZL>("ButtonFillEffectQZL");
    types.Add<ButtonUrgencyBlink>("ButtonUrgencyBlink");
    types.Add<SpeedPointFX>("SpeedPointFX");
    types.Add<HUDGUI>("HUDGUI");
    types.Add<MenuButtons>("MenuButtons");
    types.Add<MultiplierSummaryDisplay>("MultiplierSummaryDisplay");
    types.Add<SpeedWinsDisplay>("SpeedWinsDisplay");
    types.Add<OpenGUIButton>("OpenGUIButton");
    types.Add<HUDLoader>("HUDLoader");
    types.Add<AudioNotifyGUI>("AudioNotifyGUI");
    types.Add<RecoveryOfferGUI>("RecoveryOfferGUI");
    types.Add<ShieldGUI>("ShieldGUI");
    types.Add<GoBackGUI>("GoBackGUI");
    types.Add<SliderImageFillBinderQZL>("SliderImageFillBinderQZL");
    types.Add<SettingsGUI>("SettingsGUI");
    types.Add<TeleportCard>("TeleportCard");
    // Called on the class, so it runs once for each registration pass and not once for each card.
    TeleportCard::RegisterSprites();
    types.Add<TeleportGUI>("TeleportGUI");
    types.Add<RebirthGUI>("RebirthGUI");
    types.Add<TrailCard>("TrailCard");
    TrailCard::RegisterSprites();
    types.Add<TrailsGUI>("TrailsGUI");
    types.Add<WinsToastFX>("WinsToastFX");
    types.Add<SaveTroubleNotice>("SaveTroubleNotice");
    types.Add<InterstitialGiftCard>("InterstitialGiftCard");
    types.Add<InterstitialGUI>("InterstitialGUI");
    // Runs before the sound and skin entries below.
    ShopSprites::Register();
    types.Add<ShopSoundCard>("ShopSoundCard");
    types.Add<SoundGUI>("SoundGUI");
    types.Add<ShopSkinCard>("ShopSkinCard");
    types.Add<SkinGUI>("SkinGUI");
}

}  // namespace clackrun

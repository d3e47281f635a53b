/*
 * Enters the library's classes and enums in a type registry, pairing each C++ type with a text
 * name. The work is one straight list, grouped roughly by area: core, interface, togglers and
 * widgets, audio, tools, data views and animations. Names are written by hand beside the types, so
 * renaming a class in C++ leaves its text unchanged until the string is edited too.
 */
#include "LibraryTypes.h"

#include "library/animation/GraphicAnims.h"
#include "library/animation/LoopingAnim.h"
#include "library/animation/SingleAnimations.h"
#include "library/animation/TransformAnims.h"
#include "library/animation/YoyoAnimation.h"
#include "library/audio/AudioItem.h"
#include "library/audio/AudioManager.h"
#include "library/audio/AudioSettingSlider.h"
#include "library/audio/AudioToggle.h"
#include "library/core/BaseData.h"
#include "library/core/CooldownTimer.h"
#include "library/core/JVEManager.h"
#include "library/core/JVLogger.h"
#include "library/core/LockedFeatureData.h"
#include "library/core/PoolObjects.h"
#include "library/core/RandomExtension.h"
#include "library/core/RecyclableObject.h"
#include "library/core/Singleton.h"
#include "library/core/TransformExtension.h"
#include "library/dev/AutoSizeCamera.h"
#include "library/dev/DesignerComponents.h"
#include "library/dev/FrameDelayer.h"
#include "library/dev/Observer.h"
#include "library/dev/SheetReader.h"
#include "library/gui/BasePopupGUI.h"
#include "library/gui/ButtonScale.h"
#include "library/gui/CanvasHelpers.h"
#include "library/gui/ClickTutorial.h"
#include "library/gui/GUIAnim.h"
#include "library/gui/GUIController.h"
#include "library/gui/GraphicFade.h"
#include "library/gui/GraphicMove.h"
#include "library/gui/GraphicScale.h"
#include "library/gui/LibrarySprites.h"
#include "library/gui/NoInternetGUI.h"
#include "library/gui/PageSnapScroller.h"
#include "library/gui/PropogateDrag.h"
#include "library/gui/RateGUI.h"
#include "library/gui/Speech.h"
#include "library/gui/TransitionGUI.h"
#include "library/gui/TutorialHole.h"
#include "library/gui/UIFollowPoint.h"
#include "library/toggler/BaseToggler.h"
#include "library/views/GroupGUI.h"
#include "library/views/ListItemView.h"
#include "library/widgets/GetPointBar.h"
#include "library/widgets/JumpIcon.h"
#include "library/widgets/Timer.h"
#include "library/widgets/ToggleButton.h"

namespace clackrun {

// There is no condition or early exit, so one call makes every entry, and a second call on the
// same registry would repeat them all.
void RegisterLibraryTypes(TypeRegistry& types) {
    // This call is not handed the registry, unlike the entries below.
    LibrarySprites::Register();
    types.Add<DontDestroyTag>("DontDestroyTag");
    types.Add<JVEManager>("JVEManager");
    types.Add<JVLogger>("JVLogger");
    types.Add<CooldownTimer>("CooldownTimer");
    // KeycapSpawner describes a field of this type, its timer, so the entry serves classes outside
    // the library as well.
    types.Add<FixedCooldownTimer>("FixedCooldownTimer");
    types.Add<RandomCooldownTimer>("RandomCooldownTimer");
    types.Add<DistancePowerConfig>("DistancePowerConfig");
    types.Add<BaseData>("BaseData");
    types.Add<LockedFeatureData>("LockedFeatureData");
    // Keycap names this class as its base in its own Describe, while Keycap itself is not added in
    // this list.
    types.Add<RecyclableObject>("RecyclableObject");
    types.Add<PoolObjects>("PoolObjects");

    // An enum is entered as pairs of text and value. Nothing derives the pairs from the C++ enum,
    // so a new enumerator needs its own pair here, and a text paired with the wrong value would
    // still compile.
    types.AddEnum<GraphicState>("GraphicState", {{"Visible", GraphicState::Visible}, {"Hidden", GraphicState::Hidden}});
    types.Add<GraphicAnimConfigs>("GraphicAnimConfigs");
    types.Add<GraphicFadeConfig>("GraphicFadeConfig");
    types.Add<MoveConfigs>("MoveConfigs");
    types.Add<ScaleConfigs>("ScaleConfigs");
    types.Add<BaseGraphicAnim>("BaseGraphicAnim");
    // Each instantiation of a template is a separate C++ type, so there is one entry per config. A
    // further config type needs its own line, with the argument spelled out in the text as well.
    types.Add<GraphicAnim<GraphicFadeConfig>>("GraphicAnim<GraphicFadeConfig>");
    types.Add<GraphicAnim<MoveConfigs>>("GraphicAnim<MoveConfigs>");
    types.Add<GraphicAnim<ScaleConfigs>>("GraphicAnim<ScaleConfigs>");
    types.Add<GraphicFade>("GraphicFade");
    types.Add<GraphicMove>("GraphicMove");
    types.Add<GraphicScale>("GraphicScale");
    types.Add<GUIAnim>("GUIAnim");
    types.Add<BaseGUI>("BaseGUI");
    types.Add<BasePopupGUI>("BasePopupGUI");
    types.Add<BasePauseGUI>("BasePauseGUI");
    types.Add<GUIController>("GUIController");
    types.Add<RateStar>("RateStar");
    types.Add<RateGUI>("RateGUI");
    types.Add<TransitionGUI>("TransitionGUI");
    types.Add<ClickTutorialData>("ClickTutorialData");
    types.Add<ListClickTutorialData>("ListClickTutorialData");
    types.Add<ClickTutorial>("ClickTutorial");
    types.Add<Speech>("Speech");
    types.Add<TutorialHole>("TutorialHole");
    types.Add<ButtonScale>("ButtonScale");
    types.Add<TransformFollowerUI>("TransformFollowerUI");
    types.Add<TransformFollowerManager>("TransformFollowerManager");
    // The template is entered for this one follower type only; another follower type would be a
    // different class and need another entry.
    types.Add<UIFollowPoint<TransformFollowerUI>>("UIFollowPoint<TransformFollowerUI>");
    types.Add<BasicFP>("BasicFP");
    // The pairs refer to enumerators by name, not by number, so reordering the enum in C++ does
    // not change which text goes with which enumerator.
    types.AddEnum<SortAnchor>(
        "SortAnchor", {{"First", SortAnchor::First}, {"Middle", SortAnchor::Middle}, {"Last", SortAnchor::Last}});
    types.Add<ObjectsSort>("ObjectsSort");

    types.Add<BaseToggler>("BaseToggler");
    types.Add<ActiveToggler>("ActiveToggler");
    types.Add<ColliderToggler>("ColliderToggler");
    types.Add<LayerToggler>("LayerToggler");
    types.Add<MaterialToggler>("MaterialToggler");
    types.Add<OnOffGroupToggler>("OnOffGroupToggler");
    types.Add<ParticleToggler>("ParticleToggler");
    types.Add<SpriteToggler>("SpriteToggler");
    types.Add<GraphicColorToggler>("GraphicColorToggler");
    types.Add<TransformToggler>("TransformToggler");
    types.Add<TogglerGroup>("TogglerGroup");
    types.Add<JumpIcon>("JumpIcon");
    types.Add<GetPointBar>("GetPointBar");
    // The enumerators are lower case in C++ too, and the text follows them letter for letter.
    // Timer, entered next, is a separate class entry.
    types.AddEnum<TimerType>("TimerType",
                             {{"hour", TimerType::hour}, {"minute", TimerType::minute}, {"second", TimerType::second}});
    types.Add<Timer>("Timer");
    types.Add<ToggleConfigs>("ToggleConfigs");
    types.Add<ToggleButton>("ToggleButton");
    types.Add<SettingToggle>("SettingToggle");
    types.Add<VibrateToggler>("VibrateToggler");

    types.AddEnum<AudioMixerGroupType>("AudioMixerGroupType", {{"Master", AudioMixerGroupType::Master},
                                                               {"BgMusic", AudioMixerGroupType::BgMusic},
                                                               {"SFX", AudioMixerGroupType::SFX}});
    types.Add<AudioItem>("AudioItem");
    types.Add<AudioManager>("AudioManager");
    types.Add<AudioToggle>("AudioToggle");
    types.Add<AudioSettingSlider>("AudioSettingSlider");

    types.AddEnum<AutoSizeMatchType>("AutoSizeMatchType",
                                     {{"Width", AutoSizeMatchType::Width}, {"Height", AutoSizeMatchType::Height}});
    types.Add<FrameDelayer>("FrameDelayer");
    types.Add<SheetData>("SheetData");
    types.Add<AnimationEventTrigger>("AnimationEventTrigger");
    types.Add<AutoSizeCamera>("AutoSizeCamera");
    types.Add<GridSort>("GridSort");
    types.Add<SpiralSort>("SpiralSort");
    types.Add<LODEdit>("LODEdit");
    types.Add<Identificator>("Identificator");
    types.Add<MeshColliderEdit>("MeshColliderEdit");
    types.Add<TakeScreenShot>("TakeScreenShot");
    types.Add<GizmosDrawR>("GizmosDrawR");
    // None is listed like any other value; without its pair the enum would have a value with no
    // text here.
    types.AddEnum<FilterType>("FilterType", {{"None", FilterType::None},
                                             {"Tag", FilterType::Tag},
                                             {"Name", FilterType::Name},
                                             {"ContainName", FilterType::ContainName}});

    types.Add<PageSnapScroller>("PageSnapScroller");
    types.Add<PropogateDrag>("PropogateDrag");
    types.Add<AutoMatchCanvas>("AutoMatchCanvas");
    types.Add<UpdateCanvasSafeSize>("UpdateCanvasSafeSize");
    types.Add<FpsLogger>("FpsLogger");
    types.Add<ToggleAlphaGroup>("ToggleAlphaGroup");
    types.Add<ImageFillFollow>("ImageFillFollow");
    types.Add<NoInternetGUI>("NoInternetGUI");

    // The registered name is not the C++ spelling: the type argument is Ref<BaseData>, while the
    // text says BaseData. A search for one form will not find the other.
    types.Add<ItemView<Ref<BaseData>>>("ItemView<BaseData>");
    // Here the argument is BaseData itself, without Ref, so text and type agree.
    types.Add<BaseDataView<BaseData>>("BaseDataView<BaseData>");
    // The text keeps only the view and drops the second argument, the item type. A list with the
    // same view but other items would need a name that tells the two apart.
    types.Add<ListItemView<BaseDataView<BaseData>, Ref<BaseData>>>("ListItemView<BaseDataView<BaseData>>");
    types.Add<BaseTab<Ref<BaseData>>>("BaseTab<BaseData>");
    types.Add<GroupGUI<Ref<BaseData>>>("GroupGUI<BaseData>");

    // YoyoPath::Make uses these values as vector indices, X 0, Y 1 and Z 2, so the enum's numbers
    // matter there even though this entry goes by name.
    types.AddEnum<AnimAxis>("AnimAxis", {{"X", AnimAxis::X}, {"Y", AnimAxis::Y}, {"Z", AnimAxis::Z}});
    types.AddEnum<AnimPivot>(
        "AnimPivot",
        {{"Positive", AnimPivot::Positive}, {"Center", AnimPivot::Center}, {"Negative", AnimPivot::Negative}});
    // LoopingAnim and SingleAnimation have pure virtual Play and Stop, so no object can be made of
    // either class itself. Concrete animations such as ColoringAnim name LoopingAnim as the base
    // in their own Describe.
    types.Add<LoopingAnim>("LoopingAnim");
    types.Add<SingleAnimation>("SingleAnimation");
    // LoopAnimGroup and BGLoop derive from Component, not LoopingAnim. Neither can therefore be a
    // member of a group's anims list, and neither has autoPlay.
    types.Add<LoopAnimGroup>("LoopAnimGroup");
    types.Add<BGLoop>("BGLoop");
    types.Add<ClockWiseAnimation>("ClockWiseAnimation");
    types.Add<ComplexYoyoAnimation>("ComplexYoyoAnimation");
    types.Add<YoYoAnimation>("YoYoAnimation");
    // This class and LoadingTextAnim describe only their own fields; autoPlay, startInEnable and
    // the Play and Stop actions come from the LoopingAnim description.
    types.Add<FadingSpriteRenderer>("FadingSpriteRenderer");
    types.Add<LoadingTextAnim>("LoadingTextAnim");
    types.Add<ScaleAnim>("ScaleAnim");
    types.Add<SpinningAnim>("SpinningAnim");
    types.Add<ShakingAnim>("ShakingAnim");
    types.Add<ColoringAnim>("ColoringAnim");
    types.Add<MaterialOffsetAnim>("MaterialOffsetAnim");
    types.Add<SingleYoyoAnim>("SingleYoyoAnim");
    types.Add<SpringAnimation>("SpringAnimation");
}

}  // namespace clackrun

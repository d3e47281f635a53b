/*
 * Enters the animation enums and classes into the given TypeRegistry under fixed text names. One
 * function does it all: first the enums, each as a list of label and value pairs, then the
 * classes, each by its type and a name. Nothing is kept here; the result lives in the registry
 * that the caller passes in.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/FigureBuilder.h"

namespace clackrun {

void RegisterAnimationTypes(TypeRegistry& types) {
    // Labels are written out by hand, so an enumerator added to the enum has no name until it gets
    // a pair here, and renaming one in C++ leaves its label as it was.
    types.AddEnum<ClipProperty>("ClipProperty", {{"Position", ClipProperty::Position},
                                                 {"Euler", ClipProperty::Euler},
                                                 {"Rotation", ClipProperty::Rotation},
                                                 {"Scale", ClipProperty::Scale}});
    types.AddEnum<ClipInterpolation>("ClipInterpolation", {{"Smooth", ClipInterpolation::Smooth},
                                                           {"Linear", ClipInterpolation::Linear},
                                                           {"Step", ClipInterpolation::Step}});
    types.AddEnum<AnimatorParameterType>("AnimatorParameterType", {{"Float", AnimatorParameterType::Float},
                                                                   {"Int", AnimatorParameterType::Int},
                                                                   {"Bool", AnimatorParameterType::Bool},
                                                                   {"Trigger", AnimatorParameterType::Trigger}});
    // The first four compare a parameter with the condition's threshold; If and IfNot read only
    // its bool and ignore the threshold.
    types.AddEnum<AnimatorConditionMode>("AnimatorConditionMode", {{"Greater", AnimatorConditionMode::Greater},
                                                                   {"Less", AnimatorConditionMode::Less},
                                                                   {"Equals", AnimatorConditionMode::Equals},
                                                                   {"NotEqual", AnimatorConditionMode::NotEqual},
                                                                   {"If", AnimatorConditionMode::If},
                                                                   {"IfNot", AnimatorConditionMode::IfNot}});
    types.AddEnum<AnimatorCullingMode>("AnimatorCullingMode",
                                       {{"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
                                        {"CullCompletely", AnimatorCullingMode::CullCompletely}});
    types.AddEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                             {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    // The string is an argument of its own, so renaming the class in C++ does not change the
    // registered name.
    types.Add<AnimationClip>("AnimationClip");
    types.Add<AnimatorController>("AnimatorController");
    types.Add<Animator>("Animator");
    types.Add<FigureDescription>("FigureDescription");
    types.Add<FigurePart>("FigurePart");
    types.Add<FigureModel>("FigureModel");
}

}  // namespace clackrun

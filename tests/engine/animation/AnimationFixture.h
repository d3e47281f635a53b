/*
 * Tests build their animation data here in a fixed path: Slide makes a clip, State names it, To
 * and Param add transitions and parameters, and Controller packs them into a single layer for the
 * animator. The fixture owns the clips and controllers, while states and tests only point at them.
 * Since a clip moves one joint along x, the joint's position tells a test which clip is playing
 * and how far it has got.
 */
#pragma once
// A runtime with the animation classes registered, a small jointed figure, and
// helpers that make clips and controllers in code.
#include <gtest/gtest.h>
#include "engine/scene/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun::testing {

class AnimationTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterAnimationTypes(TypeRegistry::Global());
        // The tree is Figure, Hips, Head, and clips name joints by their path below Figure, as in
        // "Hips" or "Hips/Head".
        figure = &SceneObject::Create("Figure");
        hips = &SceneObject::Create("Hips", &figure->GetTransform()).GetTransform();
        head = &SceneObject::Create("Head", hips).GetTransform();
        // The raised rest height makes it visible when a clip writes Head, because Slide keys y at
        // 0.
        head->SetLocalPosition({0, 0.5f, 0});
        animator = &figure->AddComponent<Animator>();
    }
    // References handed out by Slide and Controller end here, before the scene itself is taken
    // down.
    void TearDown() override {
        clips.clear();
        controllers.clear();
        SceneTest::TearDown();
    }

    // A clip that moves one joint along x from x0 to x1 over length seconds.
    AnimationClip& Slide(std::string path, float x0, float x1, float length = 1, bool loop = false) {
        auto clip = std::make_unique<AnimationClip>();
        clip->SetName(fmt::format("slide {} {}..{}", path, x0, x1));
        clip->loop = loop;
        // Two linear keys give a steady speed: from 0 to 10 over 10 seconds, x is 1 after one
        // second. With x0 equal to x1 the clip is a constant marker for its state.
        ClipCurve curve{std::move(path),
                        ClipProperty::Position,
                        ClipInterpolation::Linear,
                        {ClipKey{0, {x0, 0, 0}}, ClipKey{length, {x1, 0, 0}}}};
        clip->AddCurve(curve);
        // The vector holds pointers, so references returned earlier stay valid when it grows.
        clips.push_back(std::move(clip));
        return *clips.back();
    }
    AnimatorState State(std::string name, AnimationClip& clip) {
        AnimatorState s;
        s.name = std::move(name);
        // Only the address is stored, so the clip must outlive the state; clips from Slide do,
        // until TearDown.
        s.clip = &clip;
        return s;
    }
    static AnimatorParameter Param(std::string name, AnimatorParameterType type) {
        AnimatorParameter p;
        p.name = std::move(name);
        p.type = type;
        return p;
    }
    // With the default duration of 0 the change is immediate, with no fade to wait for.
    static AnimatorTransition To(std::string to, std::vector<AnimatorCondition> conditions, float duration = 0) {
        AnimatorTransition t;
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.duration = duration;
        return t;
    }
    // No start state is named; the tests rely on the first state in the list being the one that
    // plays first.
    AnimatorController& Controller(std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                                   std::vector<AnimatorTransition> anyState = {}) {
        auto c = std::make_unique<AnimatorController>();
        c->SetName("controller " + std::to_string(controllers.size()));
        c->parameters = std::move(parameters);
        AnimatorLayer layer;
        layer.name = "Base";
        layer.states = std::move(states);
        layer.anyState = std::move(anyState);
        c->layers.push_back(std::move(layer));
        controllers.push_back(std::move(c));
        return *controllers.back();
    }
    // During a fade the state being entered is read through GetNextStateInfo instead. Without a
    // controller this is the empty string.
    std::string Current() { return animator->GetCurrentStateInfo().name; }

    SceneObject* figure = nullptr;
    Transform* hips = nullptr;
    Transform* head = nullptr;
    Animator* animator = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::vector<std::unique_ptr<AnimatorController>> controllers;
};

}  // namespace clackrun::testing

#pragma once
// Two-state togglers: each switches one aspect of a scene object between closed
// and open. SetState jumps there at once; Open and Close change with the
// toggler's own timing and then call `finish` (which may be empty). Togglers
// keep no state of their own: the state lives in what they switch, so setting
// the same state twice is harmless. A TogglerGroup drives a list of them.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace clackrun {

class AudioClip;
class Collider;
class Graphic;
class Image;
class Material;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Sprite;

using ToggleFinish = std::function<void()>;

class BaseToggler : public Component {
public:
    static void Describe(Type<BaseToggler>& type);

    virtual void SetState(bool isOpen) = 0;
    // The quick togglers switch at once and then report.
    virtual void Open(ToggleFinish finish);
    virtual void Close(ToggleFinish finish);

    std::string id;  // a designer's label
};

class ActiveToggler final : public BaseToggler {
public:
    static void Describe(Type<ActiveToggler>& type);
    // Its own object is active when isOpen equals activeOnOpen.
    void SetState(bool isOpen) override;
    void Open(ToggleFinish finish) override;

    bool activeOnOpen = true;
    Ref<ParticleSystem> openEffect;  // played after opening, when set
};

class ColliderToggler final : public BaseToggler {
public:
    static void Describe(Type<ColliderToggler>& type);
    void SetState(bool isOpen) override;

    bool reverse = false;  // open disables the colliders instead
    std::vector<Ref<Collider>> colliders;
};

class LayerToggler final : public BaseToggler {
public:
    static void Describe(Type<LayerToggler>& type);
    void SetState(bool isOpen) override;

    int32_t offLayer = 0;
    int32_t onLayer = 0;
};

// A renderer draws one material here, so each list's first entry is the one shown.
class MaterialToggler final : public BaseToggler {
public:
    static void Describe(Type<MaterialToggler>& type);
    void SetState(bool isOpen) override;

    Ref<MeshRenderer> _renderer;
    std::vector<Ref<Material>> offMaterial;
    std::vector<Ref<Material>> onMaterial;
};

class OnOffGroupToggler final : public BaseToggler {
public:
    static void Describe(Type<OnOffGroupToggler>& type);
    void SetState(bool isOpen) override;
    // Both wait `timeDelay` real seconds first; the wait is not cancelled by a later call.
    void Open(ToggleFinish finish) override;
    void Close(ToggleFinish finish) override;

    Ref<SceneObject> onGroup;   // active while open
    Ref<SceneObject> offGroup;  // active while closed
    float timeDelay = 0;        // real seconds
    Ref<ParticleSystem> openEffect;
    Ref<AudioClip> openSound;

private:
    void AfterDelay(std::function<void()> action);
};

class ParticleToggler final : public BaseToggler {
public:
    static void Describe(Type<ParticleToggler>& type);
    void SetState(bool isOpen) override;

    Ref<ParticleSystem> particle;
    bool reverse = false;
};

// The sprite goes to the UI image. A world sprite renderer draws a texture,
// not a UI sprite, so `sRenderer` is kept for content but takes nothing.
class SpriteToggler final : public BaseToggler {
public:
    static void Describe(Type<SpriteToggler>& type);
    void SetState(bool isOpen) override;

    Ref<SpriteRenderer> sRenderer;
    Ref<Image> image;
    Ref<Sprite> off;
    Ref<Sprite> on;
};

class GraphicColorToggler final : public BaseToggler {
public:
    static void Describe(Type<GraphicColorToggler>& type);
    void SetState(bool isOpen) override;

    Ref<Graphic> graphic;
    glm::vec4 off{1, 1, 1, 1};
    glm::vec4 on{1, 1, 1, 1};
};

// A local pose: position, Euler degrees and scale.
struct TransformConfigs {
    static void Describe(Type<TransformConfigs>& type);
    static TransformConfigs CopyValueFrom(const Transform& transform);
    void PasteValueTo(Transform& transform) const;

    glm::vec3 Position{0, 0, 0};
    glm::vec3 Angle{0, 0, 0};  // Euler degrees
    glm::vec3 Scale{1, 1, 1};
};

// Timing a designer may keep with a toggler.
struct TweenConfigs {
    static void Describe(Type<TweenConfigs>& type);
    clackrun::Ease Ease = Ease::Linear;
    float TimeDelay = 0;
    float TimeDo = 0.5f;
    bool SpeedBase = false;
    bool DisableDoPosition = false;
    bool DisableDoRotate = false;
    bool DisableDoScale = false;
};

// SetState pastes a pose on its own object at once; Open and Close tween
// `main` to the pose on game time and report when the move ends. Each call
// stops the toggler's earlier tweens, as does its destruction.
class TransformToggler final : public BaseToggler {
public:
    static void Describe(Type<TransformToggler>& type);
    void SetState(bool isOpen) override;
    void Open(ToggleFinish finish) override;
    void Close(ToggleFinish finish) override;

    // "toggle_" and the instance number: the id every tween of this toggler carries.
    std::string ToggleId() const;

    Ref<Transform> main;
    float timeOpen = 0.5f;      // seconds, or units a second with setSpeedBase
    bool setSpeedBase = false;  // read timeOpen as a speed for the move
    clackrun::Ease ease = Ease::Linear;
    TransformConfigs closeConfig;
    TransformConfigs openConfig;

    void OnDestroy() override;

private:
    void TweenTo(const TransformConfigs& pose, ToggleFinish finish);
    void StopTweens();
};

// Drives a list of togglers together. Open and Close call `finish` once every
// toggler has reported; an empty group never does.
class TogglerGroup final : public Component {
public:
    static void Describe(Type<TogglerGroup>& type);

    void SetState(bool state);
    void Open();
    void Open(ToggleFinish finish);
    void Close(ToggleFinish finish);

    std::string id;
    std::vector<Ref<SceneObject>> outsideGroups;  // a designer's list
    std::vector<Ref<BaseToggler>> toggles;
    Ref<AudioClip> openSound;
    Ref<AudioClip> closeSound;

private:
    void Run(bool open, ToggleFinish finish);
};

}  // namespace clackrun

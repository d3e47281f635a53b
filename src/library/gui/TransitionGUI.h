#pragma once
// A full-screen curtain that fades in, holds and fades out, in real time, with
// a callback at each stage. The callbacks are one-shot and kept in one shared
// settings object, so those of an interrupted transition fire in the next one
// unless the caller replaces them.
#include <functional>

#include "engine/ui/Image.h"
#include "library/core/Singleton.h"

namespace clackrun {

class TransitionSettings {
public:
    TransitionSettings& OnOpenComplete(std::function<void()> callback) {
        onOpenComplete = std::move(callback);
        return *this;
    }
    TransitionSettings& OnClose(std::function<void()> callback) {
        onClose = std::move(callback);
        return *this;
    }
    TransitionSettings& OnFinish(std::function<void()> callback) {
        onFinished = std::move(callback);
        return *this;
    }
    void CallbackOpenComplete() { Fire(onOpenComplete); }
    void CallbackClose() { Fire(onClose); }
    void CallbackFinish() { Fire(onFinished); }

private:
    static void Fire(std::function<void()>& callback) {
        auto run = std::move(callback);
        callback = nullptr;
        if (run) run();
    }
    std::function<void()> onOpenComplete;
    std::function<void()> onClose;
    std::function<void()> onFinished;
};

class TransitionGUI final : public Singleton<TransitionGUI> {
public:
    static void Describe(Type<TransitionGUI>& type);

    void OnFirstFrame() override;
    // Starts (or restarts, from a clear curtain) a transition.
    TransitionSettings& ShowTransition();
    bool IsShowing() const { return isShowing; }

    float timeOpen = 0.3f;   // seconds, fade in
    float timeWait = 0.2f;   // seconds, hold
    float timeClose = 0.3f;  // seconds, fade out
    Ref<Image> curtain;

private:
    Routine Transition();

    TransitionSettings settings;
    bool isShowing = false;
};

}  // namespace clackrun

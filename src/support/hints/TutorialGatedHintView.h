#pragma once
// A hint marker that decides for itself when to show: the shared life of the
// rebirth and trail markers. It never deactivates its own object (hiding only
// clears it), so it stays enabled and subscribed and shows again as soon as
// its condition holds. It waits for the starter tutorial to be finished when
// so configured, and refreshes when the tutorial completes or is reset and on
// the gameplay events its subclass binds. When binding fails it disables
// itself and stays hidden.
#include "engine/core/Object.h"
#include "support/hints/HintView.h"

namespace clackrun {

class SaveSystem;

class TutorialGatedHintView : public HintView {
public:
    static void Describe(Type<TutorialGatedHintView>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows or hides by the marker's condition.
    virtual void Refresh() = 0;
    // Takes the services and subscribes; false (logged, component disabled) when one is missing.
    virtual bool Bind() = 0;
    virtual void Unbind() = 0;
    bool IsStarterTutorialCompleted() const;
    // True when the tutorial gate lets the marker show.
    bool TutorialAllows() const { return !requireStarterTutorialCompleted || IsStarterTutorialCompleted(); }

    bool requireStarterTutorialCompleted = true;

protected:
    // The save whose tutorial section is read; bound by the subclass.
    virtual SaveSystem* BoundSave() const = 0;
};

}  // namespace clackrun

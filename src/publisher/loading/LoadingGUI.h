#pragma once
// The full-screen loading bar of start-up and of every world load. At start it
// covers the first app-open ad: the bar runs for the ad manager's app-open
// window plus one second, finishes in endLoadTime once that ad is over, and
// keeps the banner hidden while it is up. With a readiness test set it stays
// until that test holds too. The object is kept between openings; closing
// deactivates it, which ends its routines.
#include <functional>

#include "engine/ui/Image.h"
#include "library/gui/BaseGUI.h"

namespace clackrun {

class LoadingGUI final : public BaseGUI {
public:
    static void Describe(Type<LoadingGUI>& type);

    // The base open, then this opening's bar.
    void Open() override;
    // The caller's readiness test; kept for later openings until replaced.
    LoadingGUI& SetWait(std::function<bool()> wait);
    void StartLoad();
    // Fills the bar from where it stands to amount over time real seconds, at
    // constant speed, then runs finish. A fill under way stops without finishing.
    void Load(float time, float amount, std::function<void()> finish);
    bool CheckEnd() const;
    void WaitEndLoad();

    bool IsOpen() const;
    float FillAmount() const { return fillAmount_; }
    bool LoadEnded() const { return loadEnded; }

    Ref<Image> loadImage;   // the bar; its fill amount shows progress
    float endLoadTime = 1;  // seconds to fill the rest once the app-open ad is over
    bool waitFirebase = false;

private:
    void SetFill(float amount);

    Routine Fill(float time, float amount, std::function<void()> finish);
    Routine EarlyFinish();
    Routine EndRoutine();

    RoutineHandle loadTween;
    std::function<bool()> Wait;
    bool needWait = false;
    bool loadEnded = false;
    float fillAmount_ = 0;  // 0..1, kept here too so that a screen without a bar still times
};

}  // namespace clackrun

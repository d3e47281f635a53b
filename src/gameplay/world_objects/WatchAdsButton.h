#pragma once
// A world button that pays with rewarded-ad credit: a press spends `total`
// credits from the shared pool at placement `location` (one ad an attempt;
// see AdsSystem) and raises OnGetSucess once the price is paid. Its label
// reads "Watch" for one ad, else "{credits}/{total}", and follows the pool.
// A neighbouring fill trigger can fill the button and press it by itself.
#include <string>

#include "gameplay/world_objects/WorldButtonPoint.h"

namespace clackrun {

class WatchAdsButton final : public WorldButtonPoint<TextButton> {
public:
    static void Describe(Type<WatchAdsButton>& type);

    void SetTotal(int value);
    void StartFill();
    void StopFill();
    bool IsFilling() const { return filling; }
    std::string LabelText() const;

    void OnClickUIButton() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    int total = 1;         // ad credits the button costs
    std::string location;  // the ad placement, set by the owner
    bool filling = false;
    DesignerEvent OnGetSucess;

protected:
    void OnSpawnFollower(TextButton& follower) override;

private:
    void RefreshLabel();
    Routine FillNextFrame(Ref<TextButton> follower);
};

// Fills the given ad button while the player stands in this trigger: walking in
// fills it in 0.5 s and presses it; walking out first cancels the fill.
class StartFillTriggerHVT final : public Component, public IEntityEnter, public IEntityExit {
public:
    static void Describe(Type<StartFillTriggerHVT>& type);

    void OnEntityEnter(SceneObject& entity) override;
    void OnEntityExit(SceneObject& entity) override;

    Ref<WatchAdsButton> button;
};

}  // namespace clackrun

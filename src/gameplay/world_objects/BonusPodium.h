#pragma once
// A pad that shows one Wins bonus tier (the Wins it needs, its name and its
// number) and selects that tier when the player steps on it with enough Wins.
// Its material reads locked, available or selected. The tier service hands
// itself over when a world is bound and takes itself back when it is left, and
// asks for a redraw after every tier change; until then the pad's texts come
// from its own copy of the tier table.
#include <string>
#include <string_view>

#include "engine/core/DesignerEvent.h"
#include "engine/core/Event.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "gameplay/speed/BonusSpeedPointConfig.h"
#include "gameplay/world_objects/WorldSelectionMaterial.h"
#include "gameplay/world_objects/WorldTriggerZone.h"

namespace clackrun {

class BonusSpeedPointSystem;
class SceneObject;

class BonusPodium : public Component {
public:
    static void Describe(Type<BonusPodium>& type);

    std::string TierId() const;  // trimmed; "tier_01" when blank
    bool IsUnlocked() const;
    bool IsSelected() const;
    BonusSpeedPointSystem* PointSystem() const { return pointSystem.Get(); }

    void Initialize(BonusSpeedPointSystem* system);
    // Forgets the system only when it is the bound one.
    void Shutdown(BonusSpeedPointSystem* system);
    void RefreshView();
    void RefreshText(bool logMissingEntry = true);
    void RefreshVisual();
    // Ignored within selectCooldown game seconds of the last try.
    void TrySelect(SceneObject* actor);
    void TrySelectLast() { TrySelect(lastActor.Get()); }
    BonusSpeedPointConfig* GetTextConfig() const;
    int GetTierNumber(const WinsSpeedBonusEntry* entry) const;
    // The decimal digits that end the text, at least 1; 1 without any.
    static int ParseTrailingNumber(std::string_view value);

    void OnEnable() override;
    void OnDisable() override;

    // After each redraw request.
    Event<> ViewRefreshed;
    Event<std::string, SceneObject*> TierPadSelected;

    Ref<WorldTriggerZone> triggerZone;
    Ref<WorldSelectionMaterial> materialState;
    std::string tierId = "tier_01";
    float selectCooldown = 0.5f;  // game seconds between two selections
    Ref<BonusSpeedPointConfig> textSpeedPointConfig;
    Ref<WorldText> winsText;
    Ref<WorldText> bonusText;
    Ref<WorldText> tierText;
    std::string winsTextFormat = "{0} Wins";
    DesignerEvent onSelected;
    DesignerEvent onLockedTried;

private:
    void HandlePlayerEntered(Transform& player);
    void SubscribeSystem();
    void UnsubscribeSystem();

    float nextSelectTime = 0;
    Ref<SceneObject> lastActor;
    Ref<BonusSpeedPointSystem> pointSystem;
    bool triggerSubscribed = false;
    bool systemSubscribed = false;
};

}  // namespace clackrun

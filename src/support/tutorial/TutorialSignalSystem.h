#pragma once
// The tutorial's signal bus. Gameplay objects report what the player did
// through the static Report; the bus normalises the id (trimmed, lower case)
// and raises SignalReported, which the starter tutorial listens to. One may be
// placed per world to keep the last signal for inspection; without one, reports
// go straight to the event.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"

namespace clackrun {

class TutorialSignalSystem final : public Singleton<TutorialSignalSystem> {
public:
    static void Describe(Type<TutorialSignalSystem>& type);

    static constexpr const char* TreadmillUsed = "treadmill_used";
    static constexpr const char* WinsPodiumClaimed = "wins_podium_claimed";
    static constexpr const char* GainTierSelected = "gain_tier_selected";

    // Empty for blank text; else trimmed and lower case.
    static std::string NormalizeSignalId(std::string_view value);
    // "gain_tier_selected", or "gain_tier_selected:" and the normalised tier id.
    static std::string GainTierSignal(std::string_view tierId);

    // Reports a signal caused by actor (none when nobody in particular).
    static void Report(std::string_view signalId, SceneObject* actor = nullptr);
    void ReportSignal(std::string_view signalId, SceneObject* actor = nullptr);

    // Raised with the normalised id and the actor.
    static inline Event<const std::string&, SceneObject*> SignalReported;

    const std::string& LastSignal() const { return debugLastSignal; }
    SceneObject* LastActor() const { return debugLastActor.Get(); }

    bool debugLog = false;
    std::string debugLastSignal;
    Ref<SceneObject> debugLastActor;
};

}  // namespace clackrun

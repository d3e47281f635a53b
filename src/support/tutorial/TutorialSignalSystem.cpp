/*
 * Both entry points normalise the id and drop blank ones before anything is recorded or raised, so
 * listeners compare trimmed, lower-case text. Report goes through the placed instance when there
 * is one, which notes the signal and actor before raising the event, and otherwise raises it
 * directly.
 */
#include "TutorialSignalSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace clackrun {

void TutorialSignalSystem::Describe(Type<TutorialSignalSystem>& type) {
    type.Base<Component>()
        .Field("debugLog", &TutorialSignalSystem::debugLog)
        .Field("debugLastSignal", &TutorialSignalSystem::debugLastSignal)
        .Field("debugLastActor", &TutorialSignalSystem::debugLastActor);
}

std::string TutorialSignalSystem::NormalizeSignalId(std::string_view value) {
    // std::isspace is undefined for negative values, so characters pass as unsigned char.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    std::string id(value);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return id;
}

// " Tier_02 " becomes "gain_tier_selected:tier_02"; a blank tier gives the bare signal without a
// colon.
std::string TutorialSignalSystem::GainTierSignal(std::string_view tierId) {
    std::string tier = NormalizeSignalId(tierId);
    if (tier.empty()) return GainTierSelected;
    return std::string(GainTierSelected) + ":" + tier;
}

void TutorialSignalSystem::Report(std::string_view signalId, SceneObject* actor) {
    std::string id = NormalizeSignalId(signalId);
    if (id.empty()) return;
    if (TutorialSignalSystem* bus = Ins()) {
        bus->ReportSignal(id, actor);
        // ReportSignal has raised the event already; falling through would raise it twice.
        return;
    }
    SignalReported.Raise(id, actor);
}

void TutorialSignalSystem::ReportSignal(std::string_view signalId, SceneObject* actor) {
    std::string id = NormalizeSignalId(signalId);
    if (id.empty()) return;
    debugLastSignal = id;
    debugLastActor = actor;
    if (debugLog) Log::Info("[TutorialSignalSystem] Signal: {}", id);
    SignalReported.Raise(id, actor);
}

}  // namespace clackrun

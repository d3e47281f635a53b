/*
 * Ties one name reservation to the time the component is enabled. Assigning remembers the system
 * the name came from, and releasing hands it back to that same system. An empty assignedName means
 * nothing is held, so releasing twice does no harm.
 */
#include "BotNameTag.h"

#include "bots/names/BotNameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/WorldText.h"

namespace clackrun {

void BotNameTag::Describe(Type<BotNameTag>& type) {
    type.Base<Component>()
        .Field("nameText", &BotNameTag::nameText)
        .Field("assignOnEnable", &BotNameTag::assignOnEnable)
        .Field("clearTextOnRelease", &BotNameTag::clearTextOnRelease)
        .Field("debugAssignedName", &BotNameTag::assignedName)
        .Action("Assign Random Name", &BotNameTag::AssignRandomName)
        .Action("Release Name", &BotNameTag::ReleaseName);
}

void BotNameTag::OnEnable() {
    if (assignOnEnable) AssignRandomName();
}

void BotNameTag::OnDisable() {
    ReleaseName();
}

void BotNameTag::Show(const std::string& text) {
    if (WorldText* label = nameText.Get()) label->text = text;
}

void BotNameTag::AssignRandomName() {
    if (!nameText) {
        Log::Error("[BotNameTag] Assign Name Text.");
        return;
    }
    // Giving the old name back first keeps the tag to one name at a time; the draw below may
    // therefore return the same name again.
    ReleaseName();
    nameSystem = BotNameSystem::Ins();
    if (!nameSystem) {
        Log::Error("[BotNameTag] BotNameSystem is missing.");
        return;
    }
    std::string name = nameSystem->AcquireName();
    if (Strings::Trim(name).empty()) {
        Show({});
        return;
    }
    assignedName = std::move(name);
    Show(assignedName);
}

void BotNameTag::ReleaseName() {
    if (Strings::Trim(assignedName).empty()) return;
    // If the system is already gone there is nobody to tell, but the name and label are still
    // cleared.
    if (BotNameSystem* system = nameSystem.Get()) system->ReleaseName(assignedName);
    assignedName.clear();
    nameSystem.Reset();
    if (clearTextOnRelease) Show({});
}

}  // namespace clackrun

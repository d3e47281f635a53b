#pragma once
// A bot's nickname label: takes a unique name from the scene's name system
// when enabled in play and gives it back when disabled (so a destroyed bot
// frees its name).
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

class BotNameSystem;
class WorldText;

class BotNameTag final : public Component {
public:
    static void Describe(Type<BotNameTag>& type);

    void OnEnable() override;
    void OnDisable() override;

    void AssignRandomName();
    void ReleaseName();
    const std::string& AssignedName() const { return assignedName; }

    Ref<WorldText> nameText;
    bool assignOnEnable = true;
    bool clearTextOnRelease = true;

    std::string assignedName;  // not content: the tag fills it in play

private:
    void Show(const std::string& text);

    Ref<BotNameSystem> nameSystem;
};

}  // namespace clackrun

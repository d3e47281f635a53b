#pragma once
// A button that plays a rewarded ad at its placement and raises OnGetReward
// when the reward was earned. Its answer may come after the button died: it
// is then dropped.
#include <string>

#include "engine/core/DesignerEvent.h"
#include "engine/ui/Button.h"

namespace clackrun {

class WatchButton final : public Component {
public:
    static void Describe(Type<WatchButton>& type);

    void OnFirstFrame() override;
    void Click();

    std::string location;  // the placement the ad is shown at
    Ref<Button> getButton;
    DesignerEvent OnGetReward;
};

}  // namespace clackrun

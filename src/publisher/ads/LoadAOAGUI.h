#pragma once
// A screen to stand in front of an app-open ad while it loads. Nothing opens
// it today; its template is content/GUI/LoadAOAGUI.
#include "library/gui/BaseGUI.h"

namespace clackrun {

class LoadAOAGUI final : public BaseGUI {
public:
    static void Describe(Type<LoadAOAGUI>& type) { type.Base<BaseGUI>(); }
};

}  // namespace clackrun

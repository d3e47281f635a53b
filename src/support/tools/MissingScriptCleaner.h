#pragma once
#include "engine/scene/Component.h"

namespace clackrun {

// The editor's cleaner of component references whose class is gone. Content
// naming an unknown class does not load at all, so in the game both actions
// only say so.
class MissingScriptCleaner final : public Component {
public:
    static void Describe(Type<MissingScriptCleaner>& type);

    void ScanMissingScripts();
    void RemoveMissingScripts();

    Ref<Transform> targetRoot;
    bool includeInactive = true;
};

}  // namespace clackrun

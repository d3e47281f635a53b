/*
 * Offers two actions that only write an explanatory line to the log; neither looks through the
 * scene nor changes an object.
 */
#include "MissingScriptCleaner.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace clackrun {

void MissingScriptCleaner::Describe(Type<MissingScriptCleaner>& type) {
    using T = MissingScriptCleaner;
    type.Base<Component>()
        .Field("targetRoot", &T::targetRoot)
        .Field("includeInactive", &T::includeInactive)
        .Action("Scan Missing Scripts", &T::ScanMissingScripts)
        .Action("Remove Missing Scripts", &T::RemoveMissingScripts);
}

void MissingScriptCleaner::ScanMissingScripts() {
    Log::Write(LogLevel::Info,
               "[MissingScriptCleaner] Scanning for missing scripts runs only in the engine's editor; content with an "
               "unknown class does not load.",
               this);
}

// Despite being the removing action, it returns with each object and component as it was, so
// running it repeatedly only adds log lines.
void MissingScriptCleaner::RemoveMissingScripts() {
    Log::Write(LogLevel::Info,
               "[MissingScriptCleaner] Removing missing scripts runs only in the engine's editor; content with an "
               "unknown class does not load.",
               this);
}

}  // namespace clackrun

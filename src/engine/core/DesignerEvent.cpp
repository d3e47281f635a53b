#include "DesignerEvent.h"

#include "Log.h"

namespace clackrun {

void DesignerEvent::Invoke() {
    // A listener may edit the list; walk a copy.
    std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) {
        Object* target = listener.target.Get();
        if (!target) continue;
        const TypeInfo* type = TypeOfObject(*target);
        const ActionInfo* action = type ? type->FindAction(listener.action) : nullptr;
        if (!action) {
            Log::Warning("[DesignerEvent] No action '{}' on {}", listener.action, type ? type->name : "object");
            continue;
        }
        try {
            action->run(*target, listener.argument);
        } catch (...) {
            ReportHandlerError(listener.action.c_str());
        }
    }
    handlers_.Raise();
}

}  // namespace clackrun

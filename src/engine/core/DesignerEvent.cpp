/*
 * Runs the authored listeners by looking up each live target's action by name at call time, then
 * raises the handlers added from code.
 */
#include "DesignerEvent.h"

#include "Log.h"

namespace clackrun {

void DesignerEvent::Invoke() {
    Invoke(ActionArgument{});
}

void DesignerEvent::Invoke(const ActionArgument& value) {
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
            bool authored = !std::holds_alternative<std::monostate>(listener.argument);
            action->run(*target, authored ? listener.argument : value);
        } catch (...) {
            // Catching inside the loop lets the later listeners and the code handlers still run
            // after one action throws.
            ReportHandlerError(listener.action.c_str());
        }
    }
    // These handlers take no arguments, so value reaches only authored actions.
    handlers_.Raise();
}

}  // namespace clackrun

/*
 * Collects the names from the type registry, so a screen class appears only once registered; a
 * null base type gives none.
 */
#include "BaseGUIExtension.h"

#include "library/gui/BaseGUI.h"

namespace clackrun {

std::vector<std::string> BaseGUIExtension::AllImplements() {
    std::vector<std::string> names;
    const TypeInfo* base = TypeOf<BaseGUI>();
    if (!base) return names;
    for (const TypeInfo* type : TypeRegistry::Global().Derived(*base)) {
        if (type != base && type->create) names.push_back(type->name);
    }
    return names;
}

}  // namespace clackrun

#include "GameTypes.h"

#include "app/AppTypes.h"
#include "engine/EngineTypes.h"
#include "library/LibraryTypes.h"

namespace clackrun {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& types = TypeRegistry::Global();
    RegisterEngineTypes(types);
    RegisterLibraryTypes(types);
    RegisterAppTypes(types);
}

}  // namespace clackrun

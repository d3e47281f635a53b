#include "AppTypes.h"

#include "app/save/SaveSystem.h"
#include "app/settings/DataManager.h"

namespace clackrun {

void RegisterAppTypes(TypeRegistry& types) {
    types.Add<SaveSystem>("SaveSystem");
    types.Add<DataManager>("DataManager");
}

}  // namespace clackrun

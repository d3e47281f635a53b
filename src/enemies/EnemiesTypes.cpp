#include "EnemiesTypes.h"

namespace clackrun {

void RegisterEnemiesTypes(TypeRegistry& types) {
    (void)types;
}

}  // namespace clackrun

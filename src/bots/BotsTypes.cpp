#include "BotsTypes.h"

namespace clackrun {

void RegisterBotsTypes(TypeRegistry& types) {
    (void)types;
}

}  // namespace clackrun

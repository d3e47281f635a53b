#include "LibraryTypes.h"

#include "library/core/Singleton.h"

namespace clackrun {

void RegisterLibraryTypes(TypeRegistry& types) { types.Add<DontDestroyTag>("DontDestroyTag"); }

}  // namespace clackrun

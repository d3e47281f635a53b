#pragma once
namespace clackrun {

class TypeRegistry;

// The keycap floor's classes; after the library, app and gameplay ones.
void RegisterKeycapTypes(TypeRegistry& types);

}  // namespace clackrun

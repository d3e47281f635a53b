#pragma once
namespace clackrun {

class TypeRegistry;

// The app core's components and enums.
void RegisterAppTypes(TypeRegistry& types);

}  // namespace clackrun

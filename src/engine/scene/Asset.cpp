/*
 * Registers both asset types and defines Template's destructor where SceneObject is complete.
 */
#include "Asset.h"

#include "engine/scene/SceneObject.h"

namespace clackrun {

void Asset::Describe(Type<Asset>&) {}

void Template::Describe(Type<Template>& type) {
    type.Base<Asset>();
}

Template::~Template() = default;

}  // namespace clackrun

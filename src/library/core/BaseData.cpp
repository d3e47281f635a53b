/*
 * Registers the data item's own fields by name, with Asset as the base type.
 */
#include "BaseData.h"

namespace clackrun {

void BaseData::Describe(Type<BaseData>& type) {
    type.Base<Asset>()
        .Field("ID", &BaseData::ID)
        .Field("Name", &BaseData::Name)
        .Field("Description", &BaseData::Description)
        .Field("SortPriority", &BaseData::SortPriority)
        .Field("Avatar", &BaseData::Avatar);
}

}  // namespace clackrun

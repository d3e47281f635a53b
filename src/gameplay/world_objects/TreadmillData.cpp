/*
 * Registers the designer fields of a treadmill entry; templ is exposed as "template", a reserved
 * word in C++.
 */
#include "TreadmillData.h"

#include "gameplay/world_objects/Treadmill.h"

namespace clackrun {

void TreadmillData::Describe(Type<TreadmillData>& type) {
    type.Base<BaseData>()
        .Field("template", &TreadmillData::templ)
        .Field("unlockedByDefault", &TreadmillData::unlockedByDefault)
        .Field("requiredAds", &TreadmillData::requiredAds);
}

}  // namespace clackrun

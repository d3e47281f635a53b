#pragma once
// Designer data of one treadmill (its id is BaseData's ID) and the catalog of
// them. Catalog order matters: the last unlocked entry is the best treadmill.
#include "gameplay/world_objects/Treadmill.h"
#include "library/core/BaseData.h"
#include "library/core/ListBaseData.h"

namespace clackrun {

class TreadmillData final : public BaseData {
public:
    static void Describe(Type<TreadmillData>& type);

    Treadmill* Template() const { return templ.Get(); }
    bool UnlockedByDefault() const { return unlockedByDefault; }
    int RequiredAds() const { return std::max(1, requiredAds); }

    Ref<Treadmill> templ;  // "template": the object a summon instantiates
    bool unlockedByDefault = false;
    int requiredAds = 1;
};

class TreadmillCatalog final : public ListBaseData<TreadmillData> {
public:
    static void Describe(Type<TreadmillCatalog>& type) { type.Base<ListBaseData<TreadmillData>>(); }
    int Count() const { return static_cast<int>(Datas.size()); }
};

}  // namespace clackrun

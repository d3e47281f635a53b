#pragma once
// A designer's data item (a skin, a trail, a stage...) as an asset: an id, a
// name, a description and a sort priority. Owned by the content library; it
// lives for the process. Id comparisons are exact: ordinal, case-sensitive,
// untrimmed.
#include <string>
#include <string_view>

#include "engine/scene/Asset.h"
#include "engine/ui/Sprite.h"

namespace clackrun {

class BaseData : public Asset {
public:
    static void Describe(Type<BaseData>& type);

    // False for a null data.
    bool HasSameID(const BaseData* data) const { return data && ID == data->ID; }
    bool HasSameID(std::string_view compareID) const { return ID == compareID; }

    std::string ID;
    std::string Name;
    std::string Description;
    int SortPriority = 0;
    Ref<Sprite> Avatar;  // the item's icon
};

}  // namespace clackrun

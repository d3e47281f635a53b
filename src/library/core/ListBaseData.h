#pragma once
// A catalog of data items in designer order, itself a data item. Lookups are by
// exact id, the first match winning; empty entries are skipped.
#include <string>
#include <vector>

#include "library/core/BaseData.h"

namespace clackrun {

template <class T>
class ListBaseData : public BaseData {
public:
    // Registers with `.Base<ListBaseData<Item>>()` after `types.Add<ListBaseData<Item>>(...)`.
    static void Describe(Type<ListBaseData>& type) {
        type.template Base<BaseData>()
            .Field("DataFolder", &ListBaseData::DataFolder)
            .Field("AvatarsFolder", &ListBaseData::AvatarsFolder)
            .Field("Datas", &ListBaseData::Datas);
    }

    // The first item with that id, or null.
    T* GetData(std::string_view id) const {
        for (const Ref<T>& item : Datas) {
            if (T* data = item.Get(); data && data->HasSameID(id)) return data;
        }
        return nullptr;
    }
    bool Has(std::string_view id) const { return GetData(id) != nullptr; }
    // Position of the first item sharing baseData's id; -1 when none does.
    int GetIndex(const BaseData* baseData) const {
        for (size_t i = 0; i < Datas.size(); ++i) {
            if (T* data = Datas[i].Get(); data && data->HasSameID(baseData)) return static_cast<int>(i);
        }
        return -1;
    }

    // Content folders of the items and of their icons, for the designer's tool;
    // the running game never reads them.
    std::string DataFolder;
    std::string AvatarsFolder;
    std::vector<Ref<T>> Datas;
};

}  // namespace clackrun

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Type.h"

namespace clackrun {

template <class T>
struct WeightData {
    static void Describe(Type<WeightData>& type) {
        type.Field("Data", &WeightData::Data).Field("Weight", &WeightData::Weight);
    }
    WeightData() = default;
    WeightData(T data, float weight) : Data(std::move(data)), Weight(weight) {}

    T Data{};
    float Weight = 0;
};

// Picks an entry with probability proportional to its weight. Entries of zero
// or negative weight never count towards the total.
template <class T>
class WeightRandomizer {
public:
    WeightRandomizer() : items_(std::make_shared<std::vector<WeightData<T>>>()) {}
    // Uses the caller's list itself: later changes to it are seen here.
    explicit WeightRandomizer(std::shared_ptr<std::vector<WeightData<T>>> items) { SetItems(std::move(items)); }
    void SetItems(std::shared_ptr<std::vector<WeightData<T>>> items) {
        items_ = items ? std::move(items) : std::make_shared<std::vector<WeightData<T>>>();
    }
    std::vector<WeightData<T>>& Items() { return *items_; }

    void AddItem(T data, float weight) { items_->emplace_back(std::move(data), weight); }
    float TotalWeight() const {
        float total = 0;
        for (const auto& item : *items_) {
            if (item.Weight > 0) total += item.Weight;
        }
        return total;
    }
    // The first entry whose running sum reaches a draw in [0, total]; the first
    // entry when none does, and the default of T when there are none.
    T GetRandomItem() const {
        float r = Random::Range(0.0f, TotalWeight());
        float sum = 0;
        for (const auto& item : *items_) {
            sum += item.Weight;
            if (r <= sum) return item.Data;
        }
        return items_->empty() ? T{} : items_->front().Data;
    }

private:
    std::shared_ptr<std::vector<WeightData<T>>> items_;
};

}  // namespace clackrun

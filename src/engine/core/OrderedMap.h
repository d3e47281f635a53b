#pragma once
// A map and a set that iterate in insertion order, for data whose order reaches
// the save or the screen. Entries live in a vector (erasing keeps the order of
// the rest) with a hash index beside it. Pointers and iterators are invalidated
// by any insertion or erasure.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace clackrun {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }

    // The value, or null.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    // Inserts at the end, or replaces the value in place (keeping its position).
    V& Set(const K& key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, std::move(value)).second;
    }
    // The value, inserted default-constructed at the end when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return Set(key, V{});
    }

    // True when the key was there. Later entries move up one place: O(n).
    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const Entry& At(size_t position) const { return entries_[position]; }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, Hash> index_;  // key -> position in entries_
};

template <class K, class Hash = std::hash<K>>
class OrderedSet {
public:
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    bool Contains(const K& key) const { return index_.count(key) != 0; }

    // False when it was already there (its position is kept).
    bool Add(const K& key) {
        if (Contains(key)) return false;
        index_.emplace(key, items_.size());
        items_.push_back(key);
        return true;
    }
    // Position in insertion order, or -1.
    std::ptrdiff_t IndexOf(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < items_.size(); ++i) index_[items_[i]] = i;
        return true;
    }
    void Clear() {
        items_.clear();
        index_.clear();
    }

    const K& At(size_t position) const { return items_[position]; }
    const std::vector<K>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<K> items_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace clackrun

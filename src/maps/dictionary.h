#pragma once
// TTarvaneDictionary: the hash dictionary from a text key to a value under both maps, with the
// re-entrant monitor every map carries.

#include "platform/exceptions.h"

#include <cstddef>
#include <mutex> // recursive_mutex
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvane {

// Keys are compared exactly (case-sensitive, no trimming) and occur at most once. The pairs enumerate
// in the order their keys were first added; replacing a value keeps its place, so written forms are
// stable from run to run.
template <class TItem> class TTarvaneDictionary {
public:
    using TPair = std::pair<std::string, TItem>;
    using const_iterator = typename std::vector<TPair>::const_iterator;

    TTarvaneDictionary() = default;
    virtual ~TTarvaneDictionary() = default;
    TTarvaneDictionary(const TTarvaneDictionary&) = delete;
    TTarvaneDictionary& operator=(const TTarvaneDictionary&) = delete;

    // Inserts the pair, or replaces the value stored under a key already present.
    void AddOrSetValue(const std::string& AKey, TItem AValue) {
        if (const auto found = FIndex.find(AKey); found != FIndex.end()) {
            FItems[found->second].second = std::move(AValue);
            return;
        }
        Insert(AKey, std::move(AValue));
    }

    // Inserts the pair; raises EDuplicateKeyError when the key is present.
    void Add(const std::string& AKey, TItem AValue) {
        if (FIndex.contains(AKey))
            throw EDuplicateKeyError("Duplicates not allowed");
        Insert(AKey, std::move(AValue));
    }

    // Copies the value stored under the key into AValue; false, and AValue untouched, when absent.
    bool TryGetValue(const std::string& AKey, TItem& AValue) const {
        const auto found = FIndex.find(AKey);
        if (found == FIndex.end())
            return false;
        AValue = FItems[found->second].second;
        return true;
    }

    bool ContainsKey(const std::string& AKey) const { return FIndex.contains(AKey); }

    // Takes the key out; nothing happens when it is absent.
    void Remove(const std::string& AKey) {
        const auto found = FIndex.find(AKey);
        if (found == FIndex.end())
            return;
        const size_t position = found->second;
        FIndex.erase(found);
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < FItems.size(); ++i)
            FIndex[FItems[i].first] = i;
    }

    void Clear() {
        FItems.clear();
        FIndex.clear();
    }

    int Count() const { return static_cast<int>(FItems.size()); }

    // Enumeration of the (key, value) pairs.
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }

    // The map's re-entrant monitor. The operations that hold it say so; callers may hold it around a
    // series of operations of their own.
    std::recursive_mutex& Monitor() const { return FMonitor; }

protected:
    // Replaces the contents by a copy of ASource's pairs in its enumeration order, holding this map's
    // monitor (not the source's); no source empties the map. Copying a map onto itself keeps it as it is.
    void AssignPairs(const TTarvaneDictionary* ASource) {
        std::lock_guard<std::recursive_mutex> guard(FMonitor);
        if (ASource == this)
            return;
        Clear();
        if (!ASource)
            return;
        for (const TPair& pair : ASource->FItems)
            AddOrSetValue(pair.first, pair.second);
    }

private:
    void Insert(const std::string& AKey, TItem AValue) {
        FItems.emplace_back(AKey, std::move(AValue));
        try {
            FIndex.emplace(AKey, FItems.size() - 1);
        } catch (...) {
            FItems.pop_back();
            throw;
        }
    }

    std::vector<TPair> FItems;
    // Position of each key in FItems.
    std::unordered_map<std::string, size_t> FIndex;
    mutable std::recursive_mutex FMonitor;
};

} // namespace tarvane

// The dictionary operations, Assign and the monitor, run against both maps.

#include "maps/language_map.h"
#include "maps/parameters_map.h"
#include "platform/exceptions.h"

#include "map_test_support.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace maps_test {
namespace {

// Each map type gets a way to turn a number into a distinct value of its item type, so one typed
// test body serves both maps.
template <class TMap> struct TMapTraits;

template <> struct TMapTraits<TTarvaneInventoryParameters> {
    static TValue Value(int ANumber) { return TValue(static_cast<int32_t>(ANumber)); }
};

template <> struct TMapTraits<TTarvaneInventoryLanguageMap> {
    static std::string Value(int ANumber) { return "text " + std::to_string(ANumber); }
};

template <class TMap> class MapDictionary : public ::testing::Test {
protected:
    using TItem = typename TMap::TPair::second_type;
    // TItem comes from the map's TPair, so V returns parameter values for one map and texts for
    // the other.
    static TItem V(int ANumber) { return TMapTraits<TMap>::Value(ANumber); }

    // The map with the keys a, b, c, d holding 1, 2, 3, 4.
    void FillFour() {
        // Keys are 'a' + i, so a to d, holding V(1) to V(4).
        for (int i = 0; i < 4; ++i)
            FMap.AddOrSetValue(std::string(1, static_cast<char>('a' + i)), V(i + 1));
    }

    TMap FMap;
};

using TMaps = ::testing::Types<TTarvaneInventoryParameters, TTarvaneInventoryLanguageMap>;
TYPED_TEST_SUITE(MapDictionary, TMaps);

TYPED_TEST(MapDictionary, AddOrSetValueReplacesInPlaceAndAddRefusesPresentKey) {
    using P = typename TypeParam::TPair;
    this->FillFour();
    this->FMap.AddOrSetValue("b", this->V(20));
    EXPECT_THROW(this->FMap.Add("c", this->V(30)), EDuplicateKeyError);
    this->FMap.Add("e", this->V(5));

    // The order shows that AddOrSetValue on b keeps b's place and that the refused Add left c's
    // value 3 alone; the new e goes last.
    const std::vector<P> expected = {P{"a", this->V(1)}, P{"b", this->V(20)}, P{"c", this->V(3)}, P{"d", this->V(4)},
                                     P{"e", this->V(5)}};
    EXPECT_EQ(PairsOf(this->FMap), expected);
    EXPECT_EQ(this->FMap.Count(), 5);
}

// Keys compare byte for byte, so case and a leading blank each make a distinct key.
TYPED_TEST(MapDictionary, KeysMatchExactlyWithCaseAndBlanks) {
    this->FMap.AddOrSetValue("Name", this->V(1));
    this->FMap.AddOrSetValue("name", this->V(2));
    this->FMap.AddOrSetValue(" Name", this->V(3));
    EXPECT_EQ(this->FMap.Count(), 3);

    auto found = this->V(99);
    EXPECT_FALSE(this->FMap.TryGetValue("NAME", found));
    EXPECT_EQ(found, this->V(99)) << "a failed look-up leaves the output alone";
    EXPECT_TRUE(this->FMap.TryGetValue("name", found));
    EXPECT_EQ(found, this->V(2));
    EXPECT_FALSE(this->FMap.ContainsKey("Name "));
}

TYPED_TEST(MapDictionary, RemoveKeepsLookUpsOfTheOtherKeysRight) {
    using P = typename TypeParam::TPair;
    this->FillFour();
    this->FMap.Remove("b");
    // Removing an absent key neither throws nor changes anything.
    this->FMap.Remove("absent");

    for (const auto& [key, number] : std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}}) {
        auto found = this->V(0);
        EXPECT_TRUE(this->FMap.TryGetValue(key, found)) << key;
        EXPECT_EQ(found, this->V(number)) << key;
    }
    EXPECT_FALSE(this->FMap.ContainsKey("b"));

    this->FMap.AddOrSetValue("d", this->V(40));
    this->FMap.Add("b", this->V(2));
    // A removed key that is added again goes to the end, not its old place, while updating d keeps
    // d where it was.
    const std::vector<P> expected = {P{"a", this->V(1)}, P{"c", this->V(3)}, P{"d", this->V(40)}, P{"b", this->V(2)}};
    EXPECT_EQ(PairsOf(this->FMap), expected);
}

TYPED_TEST(MapDictionary, ClearEmptiesTheMapForNewPairs) {
    using P = typename TypeParam::TPair;
    this->FillFour();
    this->FMap.Clear();
    EXPECT_EQ(this->FMap.Count(), 0);
    EXPECT_FALSE(this->FMap.ContainsKey("a"));
    this->FMap.Add("a", this->V(7));
    EXPECT_EQ(PairsOf(this->FMap), (std::vector<P>{P{"a", this->V(7)}}));
}

TYPED_TEST(MapDictionary, AssignReplacesContentsByAnIndependentCopy) {
    using P = typename TypeParam::TPair;
    TypeParam source;
    source.AddOrSetValue("x", this->V(1));
    source.AddOrSetValue("y", this->V(2));
    this->FillFour();

    // Assign replaces the four pairs rather than merging, and changes made to source afterwards
    // must not reach FMap.
    this->FMap.Assign(&source);
    source.AddOrSetValue("x", this->V(100));
    source.Remove("y");

    EXPECT_EQ(PairsOf(this->FMap), (std::vector<P>{P{"x", this->V(1)}, P{"y", this->V(2)}}));
}

TYPED_TEST(MapDictionary, AssignWithoutSourceEmptiesAndOfItselfKeepsContents) {
    this->FillFour();
    const auto before = PairsOf(this->FMap);
    // Assigning the map to itself keeps its pairs, while a null source empties it.
    this->FMap.Assign(&this->FMap);
    EXPECT_EQ(PairsOf(this->FMap), before);

    this->FMap.Assign(nullptr);
    EXPECT_EQ(this->FMap.Count(), 0);
}

TYPED_TEST(MapDictionary, MonitorIsReentrantAndFreeAgainAfterLockingOperations) {
    this->FillFour();
    TypeParam other;
    TXmlTarget target("names");
    {
        // The caller may hold the monitor around the map's own locking operations.
        std::lock_guard<std::recursive_mutex> held(this->FMap.Monitor());
        this->FMap.ToXml(target.Element);
        other.Assign(&this->FMap);
        this->FMap.Assign(&other);
        this->FMap.FromXml(target.Element);
    }
    // FMap was written to XML, copied to other, copied back and read from its own XML, so both
    // maps end with the same pairs.
    EXPECT_EQ(PairsOf(this->FMap), PairsOf(other));

    bool acquired = false;
    // A recursive mutex still held by the test thread would make try_lock fail in this other
    // thread, so success shows every lock taken above was released.
    std::thread([&] {
        acquired = this->FMap.Monitor().try_lock();
        if (acquired)
            this->FMap.Monitor().unlock();
    }).join();
    EXPECT_TRUE(acquired);
}

} // namespace
} // namespace maps_test

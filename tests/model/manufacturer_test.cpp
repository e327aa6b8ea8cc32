/*
 * Tests the manufacturer's rules through the inventory. One test is run once per ingredient list
 * (ingredients, dependencies, results), reaching each list's add, remove and clear methods through
 * member-function pointers. Table-driven cases check the description string, Verify and
 * CheckDependency against offered and held items, and Produce under pooled, unpooled and bounded
 * templates. Plain tests cover totals, choosing suitable manufacturers and what each ignores. The
 * Assign test uses the manual-scheduler fixture, so a timed run advances only when the test calls
 * Advance.
 */
#include "manufacturing_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvane {
namespace {

using TManufacturer = TTarvaneInventoryManufacturer;
using TItemList = TTarvaneInventoryItemList;

// Renders a list as space-separated "id(quantity)", with "-" for an entry that has no template, so
// a whole list can be compared as one string; entries A×2 then B×1 give "A(2) B(1)".
std::string Describe(const TTarvaneInventoryCustomIngredientList& AList) {
    std::string text;
    for (const auto& ingredient : AList)
        text += (text.empty() ? "" : " ") + (ingredient->Template() ? ingredient->Template()->Id() : std::string("-")) +
                "(" + std::to_string(ingredient->Quantity()) + ")";
    return text;
}

// Sums the sizes of all three lists, so a test working on one list also notices an entry that
// landed in another.
int TotalListCount(const TManufacturer& AManufacturer) {
    return AManufacturer.Ingredients()->Count() + AManufacturer.Dependency()->Count() +
           AManufacturer.ResultItems()->Count();
}

// ---- the list family: the same rules for each of the three lists ----

struct ListFamily {
    // Also serves as the test name suffix, so it must be a valid identifier.
    const char* Name;
    // The by-id and by-template members share one name per list. The pointer's type here picks
    // which overload is bound when the Values entries below are built.
    void (TManufacturer::*AddById)(const std::string&, int32_t);
    void (TManufacturer::*AddByTemplate)(TTarvaneInventoryItemTemplate*, int32_t);
    void (TManufacturer::*RemoveById)(const std::string&);
    void (TManufacturer::*RemoveByTemplate)(const TTarvaneInventoryItemTemplate*);
    void (TManufacturer::*Clear)();
    // A plain function pointer, filled from captureless lambdas, because the list accessors differ
    // only in name and return the same list type.
    const TTarvaneInventoryCustomIngredientList* (*List)(const TManufacturer&);
};

class ManufacturerLists : public ::testing::TestWithParam<ListFamily> {};

TEST_P(ManufacturerLists, AddRemoveAndClearFollowTheListRules) {
    const ListFamily& family = GetParam();
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* a = inventory.AddItemTemplate("A");
    TTarvaneInventoryItemTemplate* b = inventory.AddItemTemplate("B");
    TManufacturer* m = inventory.AddManufacturer("m");
    // Reads the list afresh on each call, so every check sees the current contents.
    const auto list = [&] { return Describe(*family.List(*m)); };

    (m->*family.AddByTemplate)(a, 2);
    (m->*family.AddByTemplate)(b, 1);
    (m->*family.AddByTemplate)(a, 3); // not merged with the first A
    (m->*family.AddByTemplate)(nullptr, 5);
    (m->*family.AddByTemplate)(b, 0);
    (m->*family.AddByTemplate)(b, -1);
    (m->*family.AddById)("B", 4);
    (m->*family.AddById)("unknown", 4);
    (m->*family.AddById)("A", 0);
    // Nine adds keep four entries. A null template, a quantity of zero or below, and an id with no
    // template are each refused. A repeated template gets its own entry rather than being merged.
    EXPECT_EQ(list(), "A(2) B(1) A(3) B(4)");
    EXPECT_EQ(TotalListCount(*m), 4) << "another list changed";

    (m->*family.RemoveById)("A");
    // Removing by id drops every entry of that template: both A entries go, and the B entries keep
    // their order.
    EXPECT_EQ(list(), "B(1) B(4)");
    (m->*family.RemoveById)("unknown");
    (m->*family.RemoveByTemplate)(a);
    // Removing an unknown id, or a template no longer listed, leaves the list as it was.
    EXPECT_EQ(list(), "B(1) B(4)");
    (m->*family.AddByTemplate)(a, 7);
    (m->*family.RemoveByTemplate)(b);
    // A re-added entry goes to the end; removing b then takes both B entries and leaves only the
    // new A.
    EXPECT_EQ(list(), "A(7)");

    (m->*family.AddByTemplate)(b, 1);
    (m->*family.Clear)();
    // After Clear all three lists are empty; the other two never received anything, so the list
    // under test is the one cleared.
    EXPECT_EQ(TotalListCount(*m), 0);
}

// Each entry names the same overloaded methods twice. The ListFamily field types pick the by-id
// and the by-template overload. The last lambda turns Name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    EachList, ManufacturerLists,
    ::testing::Values(
        ListFamily{
            "Ingredients", &TManufacturer::AddIngredient, &TManufacturer::AddIngredient,
            &TManufacturer::RemoveIngredient, &TManufacturer::RemoveIngredient, &TManufacturer::ClearIngredients,
            [](const TManufacturer& AM) -> const TTarvaneInventoryCustomIngredientList* { return AM.Ingredients(); }},
        ListFamily{
            "Dependencies", &TManufacturer::AddDependency, &TManufacturer::AddDependency,
            &TManufacturer::RemoveDependency, &TManufacturer::RemoveDependency, &TManufacturer::ClearDependencies,
            [](const TManufacturer& AM) -> const TTarvaneInventoryCustomIngredientList* { return AM.Dependency(); }},
        ListFamily{
            "ResultItems", &TManufacturer::AddResultItem, &TManufacturer::AddResultItem,
            &TManufacturer::RemoveResultItem, &TManufacturer::RemoveResultItem, &TManufacturer::ClearResultItems,
            [](const TManufacturer& AM) -> const TTarvaneInventoryCustomIngredientList* { return AM.ResultItems(); }}),
    [](const ::testing::TestParamInfo<ListFamily>& AInfo) { return std::string(AInfo.param.Name); });

TEST(Manufacturer, ANewManufacturerHasEmptyListsAndNoProcesses) {
    TTarvaneInventory inventory;
    const TManufacturer* m = inventory.AddManufacturer("m");
    // A new manufacturer makes new items and needs 3000 by default.
    EXPECT_EQ(m->Kind(), TManufacturingProcessKind::NewItem);
    EXPECT_EQ(m->TimeNeeded(), 3000);
    EXPECT_EQ(TotalListCount(*m), 0);
    EXPECT_EQ(m->Processes().Count(), 0);
}

// ---- description ----

using TEntries = std::vector<std::pair<const char*, int32_t>>; // template id (none: unset) and quantity

// Adds straight to the list, not through the manufacturer. The totals and description tests show
// that a null template is kept there as an unset entry, while the manufacturer's own add methods
// refuse it.
void Fill(TTarvaneInventory& AInventory, TTarvaneInventoryCustomIngredientList& AList, const TEntries& AEntries) {
    for (const auto& [id, quantity] : AEntries)
        AList.Add(id ? AInventory.FindItemTemplate(id) : nullptr, quantity);
}

struct DescriptionCase {
    const char* Name;
    TEntries Ingredients;
    TEntries Results;
    TEntries Dependencies;
    // The full GetDescriptionString text expected for the three lists.
    const char* Expected;
};

class ManufacturerDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ManufacturerDescription, ListsIngredientsAndResults) {
    const DescriptionCase& c = GetParam();
    TTarvaneInventory inventory;
    for (const char* id : {"A", "B", "C"})
        inventory.AddItemTemplate(id);
    TManufacturer* m = inventory.AddManufacturer("M");
    Fill(inventory, *m->Ingredients(), c.Ingredients);
    Fill(inventory, *m->ResultItems(), c.Results);
    Fill(inventory, *m->Dependency(), c.Dependencies);
    EXPECT_EQ(m->GetDescriptionString(), c.Expected);
}

// The format is "Id: ingredients => (results)", entries joined by " + " and an unset template
// shown as "?". Dependencies never appear. With both lists empty the two spaces around the empty
// ingredient text remain, giving "M:  => ()".
INSTANTIATE_TEST_SUITE_P(
    Cases, ManufacturerDescription,
    ::testing::Values(
        DescriptionCase{"EmptyListsLeaveTheFrame", {}, {}, {}, "M:  => ()"},
        DescriptionCase{"EntriesAreJoinedByPlus", {{"A", 2}, {"B", 1}}, {{"C", 1}}, {}, "M: A(2) + B(1) => (C(1))"},
        DescriptionCase{
            "DependenciesAreNotShown", {{"A", 1}}, {{"C", 2}, {"A", 3}}, {{"B", 5}}, "M: A(1) => (C(2) + A(3))"},
        DescriptionCase{"UnsetTemplateShowsAQuestionMark",
                        {{nullptr, 2}},
                        {{"C", 1}, {nullptr, 4}},
                        {},
                        "M: ?(2) => (C(1) + ?(4))"}),
    [](const ::testing::TestParamInfo<DescriptionCase>& AInfo) { return std::string(AInfo.param.Name); });

// ---- totals, dependencies and Verify ----

TEST(Manufacturer, TotalsSumByTemplateIdAndLeaveOutEntriesWithoutTemplate) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* a = inventory.AddItemTemplate("A");
    TTarvaneInventoryItemTemplate* b = inventory.AddItemTemplate("B");
    // A second template with the id "A": totals key on the id, so its 3 joins the first A's 2 for
    // A=5. The null entry's 9 is left out.
    TTarvaneInventoryItemTemplate* otherA = inventory.AddItemTemplate("A"); // same id: counted as one
    TManufacturer* m = inventory.AddManufacturer("m");
    m->Ingredients()->Add(a, 2);
    m->Ingredients()->Add(nullptr, 9);
    m->Ingredients()->Add(b, 1);
    m->Ingredients()->Add(otherA, 3);
    EXPECT_EQ(m->GetIngredientTotals(), (TManufacturer::TTotals{{"A", 5}, {"B", 1}}));

    // An item made directly on the collected list has no template, so GetItemListTotals skips its
    // 7.
    TTarvaneInventoryCollectable* item = inventory.CollectedItems()->Add();
    item->SetQuantity(7); // no template
    TTarvaneInventoryCollectState state;
    // Unpooled, so the two collects below give two items, 2 and 3, that sum to B=5.
    b->SetIsPooled(false);
    TTarvaneInventoryCollectable* b1 = inventory.Collect(b, 2, state);
    TTarvaneInventoryCollectable* b2 = inventory.Collect(b, 3, state);
    EXPECT_EQ(TManufacturer::GetItemListTotals({item, b1, b2}), (TManufacturer::TTotals{{"B", 5}}));
    EXPECT_TRUE(TManufacturer::GetItemListTotals({}).empty());
}

// Templates A, B, D pooled and U unpooled, none bounded.
struct VerifyCase {
    const char* Name;
    TEntries Ingredients;
    TEntries Dependencies;
    TEntries Held;        // one collect of that many units each
    // Also checked against Held's ids, so every Held entry must be one of the four templates set
    // up in the test.
    const char* OfferOf;  // the collected items offered: "*" all, "" none, else those of that template id
    bool DependenciesMet; // CheckDependency
    bool Verified;
};

class ManufacturerVerify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(ManufacturerVerify, DecidesFromDependenciesHeldAndIngredientsOffered) {
    const VerifyCase& c = GetParam();
    TTarvaneInventory inventory;
    for (const char* id : {"A", "B", "D", "U"})
        inventory.AddItemTemplate(id)->SetMaxQuantity(0);
    inventory.FindItemTemplate("U")->SetIsPooled(false);
    TManufacturer* m = inventory.AddManufacturer("m");
    Fill(inventory, *m->Ingredients(), c.Ingredients);
    Fill(inventory, *m->Dependency(), c.Dependencies);
    for (const auto& [id, count] : c.Held) {
        TTarvaneInventoryCollectState state;
        // Each Held entry is a separate collect, so two entries for unpooled U give two items, 1
        // and 2.
        ASSERT_NE(inventory.Collect(inventory.FindItemTemplate(id), count, state), nullptr);
    }
    TItemList offer;
    // Builds the offer by filtering the inventory's current items, so an item not matching OfferOf
    // is held but not offered.
    for (TTarvaneInventoryCollectable* item : inventory.CollectedItems()->ToArray())
        if (std::string(c.OfferOf) == "*" || item->Template()->Id() == c.OfferOf)
            offer.push_back(item);

    EXPECT_EQ(m->CheckDependency(), c.DependenciesMet);
    EXPECT_EQ(m->Verify(offer), c.Verified);
}

// Verify needs at least one ingredient and a non-empty offer. Ingredients of one template are
// summed (A2+A3 needs 5, so 4 falls short), and unpooled offered items are summed by quantity (1+2
// covers 3). A dependency is checked against everything held, not just the offer: D held 2 but
// only A offered still passes. D held 1 of 2 fails both CheckDependency and Verify.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManufacturerVerify,
    ::testing::Values(
        VerifyCase{"NoIngredientsNeverVerify", {}, {}, {{"A", 5}}, "*", true, false},
        VerifyCase{"AnEmptyOfferNeverVerifies", {{"A", 1}}, {}, {{"A", 5}}, "", true, false},
        VerifyCase{
            "AnOfferCoveringEveryIngredientVerifies", {{"A", 2}, {"B", 1}}, {}, {{"A", 2}, {"B", 1}}, "*", true, true},
        VerifyCase{
            "AnOfferShortOfOneIngredientFails", {{"A", 2}, {"B", 1}}, {}, {{"A", 1}, {"B", 1}}, "*", true, false},
        VerifyCase{"AnOfferLackingATemplateFails", {{"A", 1}, {"B", 1}}, {}, {{"A", 5}}, "*", true, false},
        VerifyCase{"IngredientsOfOneTemplateAddUpShort", {{"A", 2}, {"A", 3}}, {}, {{"A", 4}}, "*", true, false},
        VerifyCase{"IngredientsOfOneTemplateAddUpCovered", {{"A", 2}, {"A", 3}}, {}, {{"A", 5}}, "*", true, true},
        VerifyCase{"UnpooledItemsAddUpAcrossTheOffer", {{"U", 3}}, {}, {{"U", 1}, {"U", 2}}, "*", true, true},
        VerifyCase{"AnIngredientWithoutTemplateIsNoIngredient", {{nullptr, 1}}, {}, {{"A", 1}}, "*", true, false},
        VerifyCase{"AMissingDependencyFailsDespiteTheIngredients",
                   {{"A", 1}},
                   {{"D", 2}},
                   {{"A", 1}, {"D", 1}},
                   "*",
                   false,
                   false},
        VerifyCase{
            "ADependencyHeldOutsideTheOfferSuffices", {{"A", 1}}, {{"D", 2}}, {{"A", 1}, {"D", 2}}, "A", true, true},
        VerifyCase{"ADependencyIsSummedOverUnpooledItems",
                   {{"A", 1}},
                   {{"U", 3}},
                   {{"A", 1}, {"U", 1}, {"U", 2}},
                   "A",
                   true,
                   true}),
    [](const ::testing::TestParamInfo<VerifyCase>& AInfo) { return std::string(AInfo.param.Name); });

// Only 3 of A are held. needs-five falls short, disabled is skipped, no-ingredients never
// verifies, and first (1) and second (3) qualify.
TEST(Manufacturer, SuitableManufacturersAreTheEnabledVerifiedOnesInCollectionOrder) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* a = inventory.AddItemTemplate("A");
    TTarvaneInventoryCollectState state;
    inventory.Collect(a, 3, state);
    inventory.AddManufacturer("needs-five")->AddIngredient(a, 5);
    TManufacturer* disabled = inventory.AddManufacturer("disabled");
    disabled->AddIngredient(a, 1);
    disabled->SetEnabled(false);
    TManufacturer* first = inventory.AddManufacturer("first");
    first->AddIngredient(a, 1);
    inventory.AddManufacturer("no-ingredients");
    TManufacturer* second = inventory.AddManufacturer("second");
    second->AddIngredient(a, 3);
    const TItemList offer = inventory.CollectedItems()->ToArray();

    // The single form answers the first qualifying manufacturer in the order they were added.
    EXPECT_EQ(inventory.GetSuitableManufacturer(offer), first);
    const auto suitable = inventory.GetSuitableManufacturers(offer);
    ASSERT_NE(suitable, nullptr);
    EXPECT_EQ(*suitable, (std::vector<TManufacturer*>{first, second}));

    EXPECT_EQ(inventory.GetSuitableManufacturer({}), nullptr);
    // The list form answers a null pointer, not an empty vector, when nothing qualifies; callers
    // must check before dereferencing.
    EXPECT_EQ(inventory.GetSuitableManufacturers({}), nullptr) << "none, not an empty list";
}

// ---- Produce ----

struct ProduceCase {
    const char* Name;
    bool Pooled;
    int32_t Bound;
    // Collected before the manufacturer exists, so Produce finds it already held.
    int32_t HeldBefore; // one collected item of that many units; 0 for none
    int32_t ResultQuantity;
    bool Produced;
    // Read through FindCollectedItems, so a pooled template shows one entry and an unpooled one
    // shows one entry per item.
    std::vector<int32_t> QuantitiesAfter; // of C's collected items, in collection order
};

class ManufacturerProduce : public ::testing::TestWithParam<ProduceCase> {};

TEST_P(ManufacturerProduce, CollectsOneUnitUnderTheRulesAndAddsTheRestDirectly) {
    const ProduceCase& c = GetParam();
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* product = inventory.AddItemTemplate("C");
    product->SetIsPooled(c.Pooled);
    product->SetMaxQuantity(c.Bound);
    TTarvaneInventoryCollectState state;
    if (c.HeldBefore > 0) {
        ASSERT_NE(inventory.Collect(product, c.HeldBefore, state), nullptr);
    }
    TManufacturer* m = inventory.AddManufacturer("m");
    m->AddResultItem(product, c.ResultQuantity);

    // The manufacturer has no ingredients and only one result, so this produces at most one item.
    const std::vector<TTarvaneInventoryCollectable*> produced = m->Produce();

    std::vector<int32_t> quantities;
    for (const TTarvaneInventoryCollectable* item : inventory.FindCollectedItems(product))
        quantities.push_back(item->Quantity());
    EXPECT_EQ(quantities, c.QuantitiesAfter);
    if (c.Produced) {
        ASSERT_EQ(produced.size(), 1u);
        // The produced item is the last C item held: the grown holding when pooled, or the new
        // item when unpooled.
        EXPECT_EQ(produced[0], inventory.FindCollectedItems(product).back());
    } else {
        EXPECT_TRUE(produced.empty());
    }
}

// Bound 5 with 4 held and 3 made gives 7: the first unit is collected under the bound (4 to 5),
// and the other two are added directly. At 10 of 10 the first unit is refused, so nothing is
// added. Unpooled, a result of 3 becomes one new item of 3 next to the held item of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManufacturerProduce,
    ::testing::Values(ProduceCase{"APooledHoldingGrows", true, 10, 4, 3, true, {7}},
                      ProduceCase{"APooledTemplateAtItsBoundGetsNothing", true, 10, 10, 3, false, {10}},
                      ProduceCase{"FurtherUnitsMayPassTheBound", true, 5, 4, 3, true, {7}},
                      ProduceCase{"ANewPooledItemTakesTheWholeQuantity", true, 10, 0, 3, true, {3}},
                      ProduceCase{"AnUnpooledResultIsOneNewItemHoldingTheQuantity", false, 0, 1, 3, true, {1, 3}}),
    [](const ::testing::TestParamInfo<ProduceCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(Manufacturer, ProduceAnswersItemsInResultOrderAndLeavesRefusedResultsOut) {
    TTarvaneInventory inventory;
    TTarvaneInventoryItemTemplate* c = inventory.AddItemTemplate("C");
    TTarvaneInventoryItemTemplate* d = inventory.AddItemTemplate("D");
    TTarvaneInventoryItemTemplate* e = inventory.AddItemTemplate("E");
    TTarvaneInventoryItemTemplate* needsD = inventory.AddItemTemplate("needs-D");
    d->SetEnabled(false);
    needsD->AddDependency(d, 1);
    TManufacturer* m = inventory.AddManufacturer("m");
    // With no results, Produce answers an empty list.
    EXPECT_TRUE(m->Produce().empty());

    m->ResultItems()->Add(e, 1);
    // Results in the test's order: e is made; the null entry is skipped; disabled d is refused;
    // needs-D is refused because its dependency D is not held; and both c entries add to one
    // pooled item.
    m->ResultItems()->Add(nullptr, 2);
    m->ResultItems()->Add(d, 2);
    m->ResultItems()->Add(needsD, 1);
    m->ResultItems()->Add(c, 2);
    m->ResultItems()->Add(c, 1);

    const std::vector<TTarvaneInventoryCollectable*> produced = m->Produce();

    TTarvaneInventoryCollectable* heldC = inventory.FindFirstCollectedItem(c);
    ASSERT_NE(heldC, nullptr);
    // The pooled C item appears once per result entry that fed it, so it is listed twice.
    EXPECT_EQ(produced,
              (std::vector<TTarvaneInventoryCollectable*>{inventory.FindFirstCollectedItem(e), heldC, heldC}));
    EXPECT_EQ(heldC->Quantity(), 3);
    // Only the E and C items exist; the refused results left no items behind.
    EXPECT_EQ(inventory.CollectedItems()->Count(), 2);
}

// ---- Assign ----

class ManufacturerAssign : public ManufacturingFixture {};

TEST_F(ManufacturerAssign, AbortsTheOldProcessesThroughTheOldHandlerThenTakesTheNewHandlers) {
    TTarvaneInventoryItemTemplate* a = Template("A");
    TManufacturer* target = Inventory->AddManufacturer("target");
    TManufacturer* source = Inventory->AddManufacturer("source");
    source->AddIngredient(a, 2);
    source->AddDependency(a, 1);
    source->AddResultItem(a, 3);
    source->SetKind(TManufacturingProcessKind::Downgrading);
    source->SetTimeNeeded(500);
    // Builds a notify handler that tags each notice with AWho, so the log shows whether the old or
    // the new handler reported it.
    const auto logAs = [this](const std::string& AWho) {
        return
            [this, AWho](TManufacturer*, TTarvaneInventoryManufacturingProcess*, TManufacturingNotificationType AType) {
                Log.push_back(AWho + " " + NotificationName(AType));
            };
    };
    target->SetOnNotify(logAs("old"));
    source->SetOnNotify(logAs("new"));
    source->SetOnProduced([this](auto*, auto*, auto*) { Log.push_back("new produced"); });
    // The target has no ingredients, so an empty offer is enough to start it.
    ASSERT_NE(target->Start({}), nullptr);
    // One 100 ms tick, giving the single "old processing" report before Assign.
    Scheduler.Advance(100);

    // Assign aborts the target's running process through its old handler, then copies the id, all
    // three lists, the kind, the time needed and the handlers from source.
    target->Assign(source);

    EXPECT_EQ(Log, (std::vector<std::string>{"old started", "old processing", "old aborted"}));
    EXPECT_EQ(target->Processes().Count(), 0);
    EXPECT_EQ(target->Id(), "source");
    EXPECT_EQ(Describe(*target->Ingredients()) + "|" + Describe(*target->Dependency()) + "|" +
                  Describe(*target->ResultItems()),
              "A(2)|A(1)|A(3)");
    EXPECT_EQ(target->Kind(), TManufacturingProcessKind::Downgrading);
    EXPECT_EQ(target->TimeNeeded(), 500);

    Log.clear();
    Scheduler.Advance(10000); // the old run is gone for good
    // The target now starts with the copied kind and its 500 time.
    TTarvaneInventoryManufacturingProcess* process = target->Start({});
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Kind(), TManufacturingProcessKind::Downgrading);
    // 500 needed gives reports at progress 0 through 400, completion at 600, then the process ends
    // itself with an "aborted" notice.
    Scheduler.Advance(600);
    EXPECT_EQ(Log, Join({{"new started"},
                         std::vector<std::string>(5, "new processing"),
                         {"new completed", "new produced", "new aborted"}}));
}

} // namespace
} // namespace tarvane

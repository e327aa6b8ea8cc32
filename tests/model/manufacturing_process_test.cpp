/*
 * Runs manufacturing processes on the fixture's manual scheduler and compares the notice log with
 * expected sequences. The tests follow a run from start to completion at several times needed, and
 * check which offered items are taken at the start. They also cover pause, abort, restart and
 * complete, upgrade and downgrade conversions, and when a removed manufacturer is released.
 * Further cases end the inventory while runs are active, or act from inside a run's own notices.
 * In the expected logs each 100 ms tick reports the progress so far, and completion produces the
 * results and ends with "aborted".
 */
#include "manufacturing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvane {
namespace {

using TProcess = TTarvaneInventoryManufacturingProcess;
using TManufacturer = TTarvaneInventoryManufacturer;
using TStrings = std::vector<std::string>;

// A forge turning 2 ore into one sword and two shields; ore is held 2.
class ManufacturingRun : public ManufacturingFixture {
protected:
    // The forge needs 2 ore and makes 1 sword and 2 shields; the shield is unpooled. The 2 ore are
    // collected last, so each test starts holding exactly the forge's need.
    ManufacturingRun() {
        Ore = Template("ore");
        Sword = Template("sword");
        Shield = Template("shield", false);
        Forge = Inventory->AddManufacturer("forge");
        Forge->AddIngredient(Ore, 2);
        Forge->AddResultItem(Sword, 1);
        Forge->AddResultItem(Shield, 2);
        Observe(Forge);
        Hold(Ore, 2);
    }

    // Offers every item the inventory holds at the moment of the call, through the inventory's
    // Manufacture.
    TProcess* StartForge() { return Inventory->Manufacture(Forge, Inventory->CollectedItems()->ToArray()); }

    TTarvaneInventoryItemTemplate* Ore;
    TTarvaneInventoryItemTemplate* Sword;
    TTarvaneInventoryItemTemplate* Shield;
    TManufacturer* Forge;
};

// ---- the course of a run ----

struct RunCase {
    const char* Name;
    int32_t TimeNeeded;
    int64_t CompletesAfterMs; // 0: completes inside Start
    // One entry per tick before completion, compared in order.
    TStrings ProcessingReports;
};

class ManufacturingRunTimes : public ManufacturingRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ManufacturingRunTimes, ReportsProgressThenProducesAndRemovesItself) {
    const RunCase& c = GetParam();
    Forge->SetTimeNeeded(c.TimeNeeded);
    const TStrings produced = {"completed", "produced sword 1", "produced shield 2"};

    TProcess* process = StartForge();
    ASSERT_NE(process, nullptr);
    // The ingredients are taken when the run starts, not when it completes.
    EXPECT_EQ(Held(Ore), 0);

    if (c.CompletesAfterMs == 0) {
        // Produced inside Start: no start notice, and the process stays listed, idle.
        EXPECT_EQ(Log, produced);
        ASSERT_EQ(Forge->Processes().Count(), 1);
        EXPECT_EQ(Forge->Processes()[0], process);
        EXPECT_EQ(process->Progress(), 0);
        EXPECT_FALSE(process->IsActive());
        Scheduler.Advance(10000);
        EXPECT_EQ(Log, produced);
    } else {
        EXPECT_EQ(process->Kind(), TManufacturingProcessKind::NewItem);
        // One millisecond before completion: only the start and the reports are logged, and
        // nothing is produced yet.
        Scheduler.Advance(c.CompletesAfterMs - 1);
        EXPECT_EQ(Log, Join({{"started"}, c.ProcessingReports}));
        EXPECT_EQ(Held(Sword), 0);
        Scheduler.Advance(1);
        // Completion produces, then the process removes itself from the forge, which is logged as
        // "aborted".
        EXPECT_EQ(Log, Join({{"started"}, c.ProcessingReports, produced, {"aborted"}}));
        EXPECT_EQ(Forge->Processes().Count(), 0);
    }
    EXPECT_EQ(Held(Sword), 1);
    EXPECT_EQ(Held(Shield), 2);
}

// With 250 needed, the ticks at 100, 200 and 300 ms report 0, 100 and 200. At 400 ms the progress
// of 300 has passed 250, so the run completes. A time of 0 or below never schedules a tick.
INSTANTIATE_TEST_SUITE_P(Cases, ManufacturingRunTimes,
                         ::testing::Values(RunCase{"ThreeSecondsGiveThirtyReports", 3000, 3100, Processing(0, 2900)},
                                           RunCase{"ATimeBetweenTicksCompletesAtTheFirstTickWithoutTimeLeft",
                                                   250,
                                                   400,
                                                   {"processing 0", "processing 100", "processing 200"}},
                                           RunCase{"OneTickOfTime", 100, 200, {"processing 0"}},
                                           RunCase{"ZeroTimeCompletesInsideStart", 0, 0, {}},
                                           RunCase{"NegativeTimeCompletesInsideStart", -20, 0, {}}),
                         [](const ::testing::TestParamInfo<RunCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ManufacturingRun, AddManufacturingHandlerCanHookTheManufacturerBeforeTheStartNotice) {
    // The forge's own handlers are cleared first, so any logged entry must come from the hook set
    // in the handler below.
    Forge->SetOnNotify(nullptr);
    Forge->SetOnProduced(nullptr);
    TProcess* announced = nullptr;
    // Called while the process is being added, before the ingredients are taken and before the
    // start notice. Observe here installs the logger just in time for "started".
    Inventory->SetOnAddManufacturing([&](TTarvaneInventory* AInventory, TProcess* AProcess) {
        EXPECT_EQ(AInventory, Inventory.get());
        EXPECT_EQ(Held(Ore), 2) << "announced before the ingredients are taken";
        announced = AProcess;
        Observe(AProcess->Manufacturer());
    });
    TProcess* process = StartForge();
    EXPECT_EQ(announced, process);
    EXPECT_EQ(Log, TStrings{"started"});
}

// ---- taking the ingredients ----

struct ConsumeCase {
    const char* Name;
    bool Pooled;
    std::vector<int32_t> Held; // one collect each, in order
    int32_t Need;
    std::vector<int32_t> LeftInInventory;
    std::vector<int32_t> TakenByProcess;
    // Item notices logged before "started", in the order they happen.
    TStrings Notices;
};

class IngredientConsumption : public ManufacturingFixture, public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(IngredientConsumption, TakesWhatIsNeededAtTheStart) {
    const ConsumeCase& c = GetParam();
    TTarvaneInventoryItemTemplate* ore = Template("ore", c.Pooled);
    TTarvaneInventoryItemTemplate* gem = Template("gem");
    // The gem is in the offer ahead of the ore but is no ingredient, so it must stay untouched.
    Hold(gem, 2); // offered first, needed by nobody
    for (int32_t quantity : c.Held)
        Hold(ore, quantity);
    TManufacturer* m = Inventory->AddManufacturer("m");
    m->AddIngredient(ore, c.Need);
    Observe(m);
    ObserveItems();

    // Calls DoManufacture directly on an offer of all held items.
    TProcess* process = Inventory->DoManufacture(m, Inventory->CollectedItems()->ToArray());

    ASSERT_NE(process, nullptr);
    EXPECT_EQ(Log, Join({c.Notices, {"started"}}));
    std::vector<int32_t> left;
    for (const TTarvaneInventoryCollectable* item : Inventory->FindCollectedItems(ore))
        left.push_back(item->Quantity());
    EXPECT_EQ(left, c.LeftInInventory);
    std::vector<int32_t> taken;
    for (const TTarvaneInventoryCollectable* item : *process->Collectables())
        taken.push_back(item->Quantity());
    EXPECT_EQ(taken, c.TakenByProcess);
    EXPECT_EQ(Held(gem), 2);
    // The taken items live in a list that still reports this inventory as its owner.
    EXPECT_EQ(process->Collectables()->Inventory(), Inventory.get());
}

// A pooled item holding more than the need shrinks in place, and the process takes no item. One
// holding the exact need or less moves whole; a shortfall is not demanded. Unpooled items count
// one unit each whatever their quantity, so a need of 2 takes the items of 4 and 1 and leaves the
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IngredientConsumption,
    ::testing::Values(
        ConsumeCase{"APooledItemHoldingMoreShrinks", true, {5}, 2, {3}, {}, {"extracted ore 3"}},
        ConsumeCase{"APooledItemHoldingExactlyTheNeedMoves", true, {5}, 5, {}, {5}, {"removed ore 5"}},
        ConsumeCase{"APooledItemHoldingLessMovesAndTheRestIsForgiven", true, {3}, 5, {}, {3}, {"removed ore 3"}},
        ConsumeCase{
            "UnpooledItemsCountOneUnitEach", false, {4, 1, 2}, 2, {2}, {4, 1}, {"removed ore 4", "removed ore 1"}},
        ConsumeCase{"AnUnpooledNeedBeyondTheItemsTakesThemAll", false, {3}, 2, {}, {3}, {"removed ore 3"}}),
    [](const ::testing::TestParamInfo<ConsumeCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ManufacturingFixture, OfferedItemsTheInventoryNoLongerHoldsArePassedOver) {
    TTarvaneInventoryItemTemplate* ore = Template("ore", false);
    Hold(ore, 1);
    Hold(ore, 1);
    TManufacturer* m = Inventory->AddManufacturer("m");
    m->AddIngredient(ore, 1);
    const TTarvaneInventoryItemList offer = Inventory->CollectedItems()->ToArray();
    // Takes offer[0] and moves it into the first process.
    TProcess* first = Inventory->DoManufacture(m, offer);
    ASSERT_EQ(first->Collectables()->Count(), 1);

    // The same, now stale, offer: its first item already moved into the first process.
    TProcess* second = Inventory->DoManufacture(m, offer);
    ASSERT_EQ(second->Collectables()->Count(), 1);
    // The second run skips offer[0], which the inventory no longer holds, and takes offer[1].
    EXPECT_EQ(second->Collectables()->Items(0), offer[1]);
    EXPECT_EQ(first->Collectables()->Items(0), offer[0]);
    // Both items now belong to processes, not to the inventory.
    EXPECT_EQ(Inventory->CollectedItems()->Count(), 0);
}

// ---- pause, abort, restart ----

TEST_F(ManufacturingRun, PausingTwiceResumesTheCountdownWhereItStopped) {
    Forge->SetTimeNeeded(1000);
    TProcess* process = StartForge();
    Scheduler.Advance(300);
    // The first Pause stops the countdown at 300 but the process still counts as active.
    process->Pause();
    EXPECT_EQ(process->Progress(), 300);
    EXPECT_TRUE(process->IsActive());
    Scheduler.Advance(5000);
    EXPECT_EQ(process->Progress(), 300);
    // A second Pause resumes; both calls are logged as "paused".
    process->Pause();
    // 700 remain: after resuming, ticks at 100 to 700 ms report 300 to 900, and the eighth tick
    // completes.
    Scheduler.Advance(799);
    EXPECT_EQ(Held(Sword), 0);
    Scheduler.Advance(1);

    EXPECT_EQ(Log, Join({{"started"},
                         Processing(0, 200),
                         {"paused", "paused"},
                         Processing(300, 900),
                         {"completed", "produced sword 1", "produced shield 2", "aborted"}}));
}

TEST_F(ManufacturingRun, AbortKeepsTheProcessAndAStartTakesIngredientsAgainAndCountsFromTheFullTime) {
    Forge->SetTimeNeeded(500);
    Hold(Ore, 3); // 5 held
    TProcess* process = StartForge();
    Scheduler.Advance(200);
    // Abort(false) keeps the process listed, inactive, with progress reset to 0.
    process->Abort(false);

    EXPECT_EQ(Forge->Processes().Count(), 1);
    EXPECT_EQ(process->Progress(), 0);
    EXPECT_FALSE(process->IsActive());
    Scheduler.Advance(5000);
    EXPECT_EQ(Log, Join({{"started"}, Processing(0, 100), {"aborted"}}));
    // Two of the five ore were taken at the start and are not returned.
    EXPECT_EQ(Held(Ore), 3) << "an abort gives nothing back";

    Log.clear();
    // Restarting the same process takes two ore again, leaving one, and counts down the full 500
    // once more.
    process->Start(Inventory->CollectedItems()->ToArray());
    EXPECT_EQ(Held(Ore), 1);
    Scheduler.Advance(600);
    EXPECT_EQ(
        Log,
        Join({{"started"}, Processing(0, 400), {"completed", "produced sword 1", "produced shield 2", "aborted"}}));
}

TEST_F(ManufacturingRun, StartingAPausedProcessRestartsItAndStartingARunningOneDoesNothing) {
    Forge->SetTimeNeeded(500);
    Hold(Ore, 4); // 6 held
    TProcess* process = StartForge();
    Scheduler.Advance(200);
    // Start on a running process is ignored and takes no ingredients, so all 4 ore stay.
    process->Start(Inventory->CollectedItems()->ToArray()); // running: nothing happens
    EXPECT_EQ(Held(Ore), 4);
    process->Pause();
    // Start on a paused process restarts it: it takes 2 more ore and counts from 0.
    process->Start(Inventory->CollectedItems()->ToArray()); // paused: a restart
    EXPECT_EQ(Held(Ore), 2);
    Scheduler.Advance(600);
    EXPECT_EQ(Log, Join({{"started"},
                         Processing(0, 100),
                         {"paused", "started"},
                         Processing(0, 400),
                         {"completed", "produced sword 1", "produced shield 2", "aborted"}}));
}

TEST_F(ManufacturingRun, AbortWithDestroySendsAbortedTwiceAndRemovesTheProcess) {
    TProcess* process = StartForge();
    Scheduler.Advance(100);
    process->Abort(true);
    // Abort(true) logs "aborted" twice and takes the process off the forge; no tick follows and
    // nothing is produced.
    EXPECT_EQ(Log, TStrings({"started", "processing 0", "aborted", "aborted"}));
    EXPECT_EQ(Forge->Processes().Count(), 0);
    Scheduler.Advance(5000);
    EXPECT_EQ(Log.size(), 4u);
    EXPECT_EQ(Held(Sword), 0);
}

TEST_F(ManufacturingRun, CompleteProducesAtOnceAndLeavesTheProcessListedUntilRemoved) {
    TProcess* process = StartForge();
    Scheduler.Advance(100);
    // Produces at once without waiting for the remaining time.
    process->Complete();
    EXPECT_EQ(Log, TStrings({"started", "processing 0", "completed", "produced sword 1", "produced shield 2"}));
    EXPECT_EQ(Forge->Processes().Count(), 1);
    Scheduler.Advance(5000);
    // A completed process gets no further ticks.
    EXPECT_EQ(Log.size(), 5u);

    // Removing a listed process ends it with "aborted".
    Forge->RemoveProcess(process);
    EXPECT_EQ(Log.back(), "aborted");
    EXPECT_EQ(Forge->Processes().Count(), 0);
    Forge->RemoveProcess(process); // no longer listed: nothing
    EXPECT_EQ(Log.size(), 6u);
}

TEST_F(ManufacturingRun, ARemovedTemplateIsNoLongerProducedByARunningProcess) {
    StartForge();
    Scheduler.Advance(1000);
    // Removed 1000 ms into the 3000 run; when the run completes, the shield is no longer produced.
    Inventory->RemoveItemTemplate(Shield);
    Scheduler.Advance(2100);
    EXPECT_EQ(Log, Join({{"started"}, Processing(0, 2900), {"completed", "produced sword 1", "aborted"}}));
    // Only the sword is held: the ore went into the run, and no shield was made.
    EXPECT_EQ(Inventory->CollectedItems()->Count(), 1);
}

// ---- upgrade and downgrade ----

struct Direction {
    const char* Name;
    // Appended to the source template's id to name the conversion manufacturer, such as
    // "sword-Upgrade".
    const char* Suffix;
    TManufacturingProcessKind Kind;
    // The template setter that links the source template to its target in this direction.
    void (TTarvaneInventoryItemTemplate::*Link)(TTarvaneInventoryItemTemplate*);
    // The inventory method that starts the conversion of one item.
    TProcess* (TTarvaneInventory::*Convert)(TTarvaneInventoryCollectable*);
};

const Direction kUpgrade{"Upgrade", "-Upgrade", TManufacturingProcessKind::Upgrading,
                         &TTarvaneInventoryItemTemplate::SetUpgradeItem, &TTarvaneInventory::Upgrade};
const Direction kDowngrade{"Downgrade", "-Downgrade", TManufacturingProcessKind::Downgrading,
                           &TTarvaneInventoryItemTemplate::SetDowngradeItem, &TTarvaneInventory::Downgrade};

class ItemConversion : public ManufacturingFixture, public ::testing::WithParamInterface<Direction> {
protected:
    ItemConversion() {
        Sword = Template("sword", true, 10);
        // Both templates are bounded to 10. The source is linked to Blade in the direction under
        // test, so the same tests cover upgrade and downgrade.
        Blade = Template("blade", true, 10);
        (Sword->*GetParam().Link)(Blade);
    }
    // Calls the direction's inventory method through its member pointer.
    TProcess* Convert(TTarvaneInventoryCollectable* AItem) { return ((*Inventory).*GetParam().Convert)(AItem); }

    TTarvaneInventoryItemTemplate* Sword;
    TTarvaneInventoryItemTemplate* Blade;
};

TEST_P(ItemConversion, TakesOneUnitAndDeliversOneConvertedUnitAfterTheRunReusingItsManufacturer) {
    TTarvaneInventoryCollectable* swords = Hold(Sword, 3);
    ObserveItems();

    TProcess* process = Convert(swords);

    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->Kind(), GetParam().Kind);
    // Only one unit is taken from the pooled holding of 3; the item is shrunk, not moved.
    EXPECT_EQ(swords->Quantity(), 2);
    EXPECT_EQ(Log, TStrings{"extracted sword 2"});
    TManufacturer* made = Inventory->FindManufacturer(std::string("sword") + GetParam().Suffix);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(process->Manufacturer(), made);
    EXPECT_EQ(made->Kind(), GetParam().Kind);
    EXPECT_EQ(made->TimeNeeded(), 3000);
    EXPECT_TRUE(made->Enabled());
    // The made manufacturer has one sword as its ingredient and one blade as its result.
    EXPECT_EQ(made->GetDescriptionString(), std::string("sword") + GetParam().Suffix + ": sword(1) => (blade(1))");
    EXPECT_EQ(made->Dependency()->Count(), 0);

    // The default 3000 completes on the tick at 3100 ms, so 3099 is one millisecond short.
    Scheduler.Advance(3099);
    EXPECT_EQ(Held(Blade), 0);
    Scheduler.Advance(1);
    EXPECT_EQ(Held(Blade), 1);

    // A second conversion of the same holding finds the manufacturer by its id instead of adding
    // one.
    ASSERT_NE(Convert(swords), nullptr);
    EXPECT_EQ(Inventory->Manufacturers()->Count(), 1) << "the manufacturer is reused";
    Scheduler.Advance(3100);
    EXPECT_EQ(Held(Blade), 2);
    EXPECT_EQ(swords->Quantity(), 1);
}

TEST_P(ItemConversion, UsesAnExistingManufacturerOfThatIdAsItStands) {
    TTarvaneInventoryItemTemplate* gem = Template("gem");
    // Added beforehand under the id a conversion would use.
    TManufacturer* own = Inventory->AddManufacturer(std::string("sword") + GetParam().Suffix);
    own->SetEnabled(false);
    own->SetTimeNeeded(0);
    own->AddResultItem(gem, 2);
    TTarvaneInventoryCollectable* swords = Hold(Sword, 3);

    // Neither the disabled state nor the missing ingredient and blade result stop the conversion,
    // and the time of 0 completes it inside the call.
    ASSERT_NE(Convert(swords), nullptr);

    EXPECT_EQ(Held(gem), 2);
    EXPECT_EQ(Held(Blade), 0);
    EXPECT_EQ(swords->Quantity(), 3) << "that manufacturer takes no ingredients";
    EXPECT_EQ(Inventory->Manufacturers()->Count(), 1);
}

TEST_P(ItemConversion, ConsumesTheItemEvenWhenTheTargetIsFull) {
    Hold(Blade, 10);
    TTarvaneInventoryCollectable* sword = Hold(Sword, 1);
    // The blade holding is already at its bound of 10.
    ASSERT_NE(Convert(sword), nullptr);
    EXPECT_EQ(Held(Sword), 0);
    Scheduler.Advance(3100);
    EXPECT_EQ(Held(Blade), 10);
    // The sword unit was taken and no blade was added, so the unit is gone.
    EXPECT_EQ(Held(Sword), 0);
}

TEST_P(ItemConversion, RefusesItemsThatCannotChange) {
    // The cases run in order and share state: the disabled case turns Blade off, the next turns it
    // back on, and the last one leaves one real conversion running.
    const std::vector<std::pair<const char*, std::function<TTarvaneInventoryCollectable*()>>> cases = {
        {"no item", [] { return nullptr; }},
        {"no template", [&] { return Inventory->CollectedItems()->Add(); }},
        {"no target", [&] { return Hold(Template("plain"), 1); }},
        {"disabled target",
         [&] {
             Blade->SetEnabled(false);
             return Hold(Sword, 1);
         }},
        {"already consumed by a running conversion",
         [&] {
             Blade->SetEnabled(true);
             Sword->SetIsPooled(false);
             TTarvaneInventoryCollectable* item = Hold(Sword, 1);
             // This conversion succeeds and moves the single unpooled unit into its process, so
             // the second Convert in the loop is refused.
             EXPECT_NE(Convert(item), nullptr);
             return item; // now held by that process, no longer by the inventory
         }},
    };
    for (const auto& [name, make] : cases) {
        TTarvaneInventoryCollectable* item = make();
        const int manufacturers = Inventory->Manufacturers()->Count();
        EXPECT_EQ(Convert(item), nullptr) << name;
        // A refused conversion adds no manufacturer.
        EXPECT_EQ(Inventory->Manufacturers()->Count(), manufacturers) << name;
    }
    Scheduler.Advance(3100);
    // After the refusals, the one conversion that started delivers its blade once.
    EXPECT_EQ(Held(Blade), 1) << "the one running conversion delivers once";
}

// Each test above runs once for upgrade and once for downgrade, named after Name.
INSTANTIATE_TEST_SUITE_P(Directions, ItemConversion, ::testing::Values(kUpgrade, kDowngrade),
                         [](const ::testing::TestParamInfo<Direction>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ---- lifetime ----

// A handle that expires when the manufacturer is destroyed: a token held by its OnNotify, which keeps
// notifying as before.
std::weak_ptr<int> WatchLifetime(TManufacturer* AManufacturer) {
    // Once this function returns, the only owner of the token is the handler stored in the
    // manufacturer.
    auto token = std::make_shared<int>(0);
    // The earlier handler is kept and called, so Observe's log goes on as before.
    const TOnManufacturingNotify notify = AManufacturer->OnNotify();
    AManufacturer->SetOnNotify([notify, token](TManufacturer* AM, TProcess* AP, TManufacturingNotificationType AT) {
        // The earlier handler may be unset, so it is called only when present.
        if (notify)
            notify(AM, AP, AT);
    });
    return token;
}

class ManufacturerLifetime : public ManufacturingRun {
protected:
    std::weak_ptr<int> WatchForge() { return WatchLifetime(Forge); }
};

TEST_F(ManufacturerLifetime, ARemovedManufacturerRunsToTheEndThenIsReleased) {
    const std::weak_ptr<int> alive = WatchForge();
    StartForge();
    Scheduler.Advance(1000);

    // Removing a running manufacturer takes it off the list and out of lookups at once, while its
    // run goes on.
    Inventory->RemoveManufacturer(Forge);
    EXPECT_EQ(Inventory->Manufacturers()->Count(), 0);
    EXPECT_EQ(Inventory->FindManufacturer("forge"), nullptr);
    EXPECT_FALSE(alive.expired());

    Scheduler.Advance(2100);
    EXPECT_EQ(
        Log,
        Join({{"started"}, Processing(0, 2900), {"completed", "produced sword 1", "produced shield 2", "aborted"}}));
    // The run completed and its process ended, so the manufacturer was released.
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(Held(Sword), 1);
}

TEST_F(ManufacturerLifetime, ARemovedManufacturerWithoutARunIsReleasedAtOnce) {
    Forge->SetTimeNeeded(0);
    const std::weak_ptr<int> alive = WatchForge();
    // With a time of 0, the run completes inside Start and stays listed but is not running.
    StartForge(); // completes at once and stays listed

    // Removed by id here rather than by pointer.
    Inventory->RemoveManufacturer("forge");

    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(Log, TStrings({"completed", "produced sword 1", "produced shield 2", "aborted"}));
}

TEST_F(ManufacturerLifetime, ARemovedManufacturerWithAPausedRunStaysUntilTheRunIsAborted) {
    const std::weak_ptr<int> alive = WatchForge();
    TProcess* process = StartForge();
    process->Pause();
    Inventory->RemoveManufacturer(Forge);
    // A paused run gets no ticks, so however long the wait, the manufacturer stays alive.
    Scheduler.Advance(100000);
    EXPECT_FALSE(alive.expired());

    process->Abort(false); // ends the last run: the manufacturer and the process go

    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(Log, TStrings({"started", "paused", "aborted", "aborted"}));
}

TEST_F(ManufacturerLifetime, RemovingATemplateAlsoCleansAKeptManufacturer) {
    TProcess* process = StartForge();
    Scheduler.Advance(500);
    Inventory->RemoveManufacturer(Forge);
    // Read while the ore item is held by the removed manufacturer's process.
    EXPECT_EQ(process->Collectables()->Items(0)->Template(), Ore);

    Inventory->RemoveItemTemplate(Sword);
    Inventory->RemoveItemTemplate(Ore);
    // Removing the ore template clears it from the item the process consumed.
    EXPECT_EQ(process->Collectables()->Items(0)->Template(), nullptr) << "consumed items forget it too";

    Scheduler.Advance(2600);
    // Removing the sword template also reaches this removed but still running manufacturer, so
    // only shields are produced.
    EXPECT_EQ(Log, Join({{"started"}, Processing(0, 2900), {"completed", "produced shield 2", "aborted"}}));
}

struct Ending {
    const char* Name;
    // Ends the inventory, either by destroying it through the owning pointer or by clearing it.
    std::function<void(ManufacturingFixture&, std::unique_ptr<TTarvaneInventory>&)> End;
};

class InventoryEnding : public ManufacturingFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(InventoryEnding, AbortsEveryRunningProcessOnce) {
    // Ten ore are held, enough for the four manufacturers' one-ore ingredients.
    TTarvaneInventoryItemTemplate* ore = Template("ore");
    TTarvaneInventoryItemTemplate* sword = Template("sword");
    Hold(ore, 10);
    const auto make = [&](const std::string& AId) {
        TManufacturer* m = Inventory->AddManufacturer(AId);
        m->AddIngredient(ore, 1);
        m->AddResultItem(sword, 1);
        m->SetOnNotify([this, AId](TManufacturer*, TProcess*, TManufacturingNotificationType AType) {
            Log.push_back(AId + " " + NotificationName(AType));
        });
        return m;
    };
    TManufacturer* running = make("running");
    TManufacturer* paused = make("paused");
    TManufacturer* removed = make("removed");
    TManufacturer* idle = make("idle");
    // Completes inside Start and stays listed, giving a process that is not running.
    idle->SetTimeNeeded(0);
    for (TManufacturer* m : {running, paused, removed, idle})
        m->Start(Inventory->CollectedItems()->ToArray());
    paused->Processes()[0]->Pause();
    // Removed while running, so it lives on, kept only by its run.
    Inventory->RemoveManufacturer(removed);
    Scheduler.Advance(200);
    // Cleared so that only notices sent by the ending are compared.
    Log.clear();

    GetParam().End(*this, Inventory);

    std::vector<std::string> aborted = Log;
    // Sorted so the check does not depend on the order in which the processes are ended.
    std::sort(aborted.begin(), aborted.end());
    EXPECT_EQ(aborted, TStrings({"idle aborted", "paused aborted", "removed aborted", "running aborted"}));
    Scheduler.Advance(10000);
    // Exactly one "aborted" per manufacturer, and no tick fires after the ending.
    EXPECT_EQ(Log.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Endings, InventoryEnding,
                         ::testing::Values(Ending{"Destroyed", [](auto&, auto& AInventory) { AInventory.reset(); }},
                                           Ending{"Cleared", [](auto&, auto& AInventory) { AInventory->Clear(); }}),
                         [](const ::testing::TestParamInfo<Ending>& AInfo) { return std::string(AInfo.param.Name); });

// ---- handlers that end the run they are called from ----

class ManufacturingHandlers;

struct HandlerCase {
    const char* Name;
    // Compared with the newest log entry, so a trigger must match a logged text exactly.
    const char* Trigger; // the log entry whose handler acts, once
    std::function<void(ManufacturingHandlers&, TProcess*)> Act;
    TStrings Expected;
    // When false, the forge was removed or its inventory destroyed or cleared, so the test must
    // not touch it.
    bool ForgeListed; // the forge is still in the inventory afterwards
};

class ManufacturingHandlers : public ManufacturingRun, public ::testing::WithParamInterface<HandlerCase> {
public:
    // Makes the protected inventory pointer reachable from the case lambdas, which run outside the
    // class and may reset or clear it.
    std::unique_ptr<TTarvaneInventory>& InventoryOf() { return Inventory; }
};

TEST_P(ManufacturingHandlers, ActingOnTheRunFromItsOwnNotificationIsSafe) {
    const HandlerCase& c = GetParam();
    // 200 needed: reports 0 and 100, completion at 300 ms.
    Forge->SetTimeNeeded(200);
    bool acted = false;
    const TOnManufacturingNotify log = Forge->OnNotify();
    const TOnManufacturingProduced logProduced = Forge->OnProduced();
    const auto act = [&](TProcess* AProcess) {
        // The wrapped logger runs first, so Log is never empty here and its last entry is the
        // notice being handled.
        if (!acted && Log.back() == c.Trigger) {
            acted = true;
            c.Act(*this, AProcess);
        }
    };
    // The original logger is captured by value, since the forge's stored handler is replaced here.
    Forge->SetOnNotify([&, log](TManufacturer* AM, TProcess* AP, TManufacturingNotificationType AT) {
        log(AM, AP, AT);
        act(AP);
    });
    Forge->SetOnProduced([&, logProduced](TManufacturer* AM, TProcess* AP, TTarvaneInventoryCollectable* AI) {
        logProduced(AM, AP, AI);
        act(AP);
    });

    StartForge();
    // Well past completion, so the log is complete however the handler ended the run.
    Scheduler.Advance(1000);

    EXPECT_TRUE(acted);
    EXPECT_EQ(Log, c.Expected);
    if (c.ForgeListed) {
        // A process that was ended from inside its own notice must no longer be listed on the
        // forge.
        EXPECT_EQ(Forge->Processes().Count(), 0);
    }
}

// Removing the manufacturer mid-run lets the run finish and produce. Destroying the inventory
// mid-run logs one "aborted". Clearing it on completion leaves the completion without products.
// Dropping shield from the sword's produced handler leaves no shield produced entry. Abort(true)
// on completion logs two "aborted" and produces nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManufacturingHandlers,
    ::testing::Values(HandlerCase{"AbortWithDestroyWhileProcessing",
                                  "processing 0",
                                  [](ManufacturingHandlers&, TProcess* AP) { AP->Abort(true); },
                                  {"started", "processing 0", "aborted", "aborted"},
                                  true},
                      HandlerCase{"RemoveProcessWhileProcessing",
                                  "processing 100",
                                  [](ManufacturingHandlers&, TProcess* AP) { AP->Manufacturer()->RemoveProcess(AP); },
                                  {"started", "processing 0", "processing 100", "aborted"},
                                  true},
                      HandlerCase{"RemoveTheManufacturerWhileProcessing",
                                  "processing 0",
                                  [](ManufacturingHandlers& AF, TProcess* AP) {
                                      // The process's manufacturer is the forge, so this removes
                                      // the forge while its run is active.
                                      AF.InventoryOf()->RemoveManufacturer(AP->Manufacturer());
                                  },
                                  {"started", "processing 0", "processing 100", "completed", "produced sword 1",
                                   "produced shield 2", "aborted"},
                                  false},
                      HandlerCase{"DestroyTheInventoryWhileProcessing",
                                  "processing 0",
                                  [](ManufacturingHandlers& AF, TProcess*) { AF.InventoryOf().reset(); },
                                  {"started", "processing 0", "aborted"},
                                  false},
                      HandlerCase{"ClearTheInventoryOnCompletion",
                                  "completed",
                                  [](ManufacturingHandlers& AF, TProcess*) { AF.InventoryOf()->Clear(); },
                                  {"started", "processing 0", "processing 100", "completed", "aborted"},
                                  false},
                      HandlerCase{
                          "DropTheNextProductOnTheFirst",
                          "produced sword 1",
                          [](ManufacturingHandlers& AF, TProcess*) {
                              // Called from the first produced notice, before the shield result is
                              // delivered.
                              AF.InventoryOf()->DropCollectedItem(std::string("shield"), true);
                          },
                          {"started", "processing 0", "processing 100", "completed", "produced sword 1", "aborted"},
                          true},
                      HandlerCase{"AbortWithDestroyOnCompletion",
                                  "completed",
                                  [](ManufacturingHandlers&, TProcess* AP) { AP->Abort(true); },
                                  {"started", "processing 0", "processing 100", "completed", "aborted", "aborted"},
                                  true}),
    [](const ::testing::TestParamInfo<HandlerCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
} // namespace tarvane

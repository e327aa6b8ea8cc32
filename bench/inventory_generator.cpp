/*
 * Builds a deterministic inventory from a shape: one seeded TSequence drives every random choice,
 * so the same shape and seed make the same calls in the same order and hence the same saved file.
 * GenerateInventory fills visual items, groups, templates, the links between templates,
 * manufacturers and collected items in that fixed order, and later steps pick from the groups and
 * templates made earlier. InventoryShapeOfScale sets every collection size as a fixed proportion
 * of one scale, and InventoryShapeOfSize chooses that scale by generating a sample file and
 * scaling linearly. GenerateInventoryFile saves a freshly generated inventory to a memory stream
 * and returns its bytes.
 */
#include "bench/inventory_generator.h"

#include "platform/stream.h"

#include <algorithm>

namespace tarvane {

namespace {

// splitmix64: small, fast and the same on every platform.
class TSequence {
public:
    // The seed is the whole starting state; equal seeds give equal sequences of values.
    explicit TSequence(uint64_t ASeed) : FState(ASeed) {}
    uint64_t Next() {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value from 0 to ABound - 1 as the remainder of the next value, and 0 without
    // drawing when the bound is zero or less, so an empty count never divides by zero. Example: a
    // next value of 10 with a bound of 3 gives 1.
    int32_t Below(int32_t ABound) { return ABound <= 0 ? 0 : static_cast<int32_t>(Next() % static_cast<uint64_t>(ABound)); }
    // Chance(30) is true when Below(100) lands in 0 to 29, so on about 30 of every 100 calls.
    bool Chance(int32_t APercent) { return Below(100) < APercent; }
    // Even a single word still draws one value, so each Pick advances the sequence by exactly one
    // step.
    const char* Pick(std::initializer_list<const char*> AWords) {
        return AWords.begin()[Below(static_cast<int32_t>(AWords.size()))];
    }

private:
    uint64_t FState;
};

// Three picks from seven, seven and eight words give at most 392 titles, so titles repeat across
// entries; the number Describe appends keeps the names apart.
std::string Title(TSequence& ASequence) {
    std::string text = ASequence.Pick({"Ancient", "Rusty", "Gleaming", "Heavy", "Small", "Cursed", "Blessed"});
    text += ' ';
    text += ASequence.Pick({"iron", "oak", "silver", "dragon", "glass", "bone", "copper"});
    text += ' ';
    text += ASequence.Pick({"sword", "shield", "ring", "potion", "arrow", "helmet", "ore", "plank"});
    return text;
}

// Every entry gets a name under each of three language keys, each carrying ANumber, and about 5 of
// every 100 entries end up disabled.
void Describe(TTarvaneInventoryCustomItem& AEntry, TSequence& ASequence, int32_t ANumber) {
    const std::string title = Title(ASequence);
    AEntry.Name()->AddOrSetValue("en-us", title + " #" + std::to_string(ANumber));
    AEntry.Name()->AddOrSetValue("en-uk", title + " (" + std::to_string(ANumber) + ")");
    AEntry.Name()->AddOrSetValue("de-de", std::string(ASequence.Pick({"Alte", "Rostige", "Schwere", "Größere"})) +
                                              " Rüstung Nr. " + std::to_string(ANumber));
    AEntry.SetEnabled(!ASequence.Chance(5));
}

// Damage is 0 to 199, speed 0 to 9.75 in quarter steps, magic true about 30 percent of the time;
// lore is added half the time and offset, a point with both coordinates in 0 to 63, a fifth of the
// time. The optional draws happen only when their chance succeeds, so later values depend on these
// outcomes.
void AddParameters(TTarvaneInventoryItem& AItem, TSequence& ASequence) {
    TTarvaneInventoryParameters& parameters = *AItem.Parameters();
    parameters.AddOrSetValue("damage", TValue(ASequence.Below(200)));
    parameters.AddOrSetValue("speed", TValue(0.25 * ASequence.Below(40)));
    parameters.AddOrSetValue("magic", TValue(ASequence.Chance(30)));
    if (ASequence.Chance(50))
        parameters.AddOrSetValue("lore", TValue(std::string("Found near the ") +
                                                ASequence.Pick({"river", "old mill", "north gate", "caves"})));
    if (ASequence.Chance(20))
        parameters.AddOrSetValue("offset", TValue(TPoint{ASequence.Below(64), ASequence.Below(64)}));
}

} // namespace

// Example: scale 100 gives 100 templates, 5 groups, 25 manufacturers, 400 collected items and 10
// visual items, the header's defaults; scale 2 gives 2 templates, one group, one manufacturer, one
// visual item and 8 collected items.
TInventoryShape InventoryShapeOfScale(int32_t AScale, uint64_t ASeed) {
    TInventoryShape shape;
    shape.Templates = std::max(AScale, 2);
    shape.Groups = std::max(AScale / 20, 1);
    shape.Manufacturers = std::max(AScale / 4, 1);
    // Collected items have no lower bound: a scale of zero gives none, and a negative count makes
    // the generating loop run zero times.
    shape.CollectedItems = AScale * 4;
    shape.VisualItems = std::max(AScale / 10, 1);
    shape.Seed = ASeed;
    return shape;
}

TInventoryShape InventoryShapeOfSize(size_t ABytes, uint64_t ASeed) {
    // The file grows linearly with the scale; measure a sample and scale it.
    constexpr int32_t sampleScale = 200;
    // Each call generates and saves a full sample inventory at scale 200 before the real one.
    const size_t sampleBytes = GenerateInventoryFile(InventoryShapeOfScale(sampleScale, ASeed)).size();
    // Example: if the sample saved to 400000 bytes and 5242880 bytes are asked for, the scale is
    // 5242880 / 400000 * 200 = 2621.44.
    const double scale = static_cast<double>(ABytes) / static_cast<double>(sampleBytes) * sampleScale;
    // Adding 0.5 before the cast rounds to the nearest scale, so 2621.44 becomes 2621; the scale
    // is never below 2.
    return InventoryShapeOfScale(std::max<int32_t>(2, static_cast<int32_t>(scale + 0.5)), ASeed);
}

void GenerateInventory(TTarvaneInventory& AInventory, const TInventoryShape& AShape) {
    TSequence sequence(AShape.Seed);

    // Visual items come first so templates can take an image index from 0 to VisualItems - 1.
    for (int32_t i = 0; i < AShape.VisualItems; ++i) {
        const std::string stem = "item_" + std::to_string(i);
        AInventory.AddVisualItem(-1, "View " + std::to_string(i), "icons/24/" + stem + ".png",
                                 "icons/64/" + stem + ".png", "icons/128/" + stem + ".png", "models/" + stem + ".obj");
    }

    std::vector<TTarvaneInventoryGroup*> groups;
    for (int32_t i = 0; i < AShape.Groups; ++i) {
        TTarvaneInventoryGroup* group = AInventory.AddGroup("group-" + std::to_string(i));
        Describe(*group, sequence, i);
        group->SetEnabled(true);
        // About 30 of every 100 groups get a maximum quantity of 10 to 99, the rest 0; maximum
        // weights run from 0 to 199.5 in half steps.
        group->SetMaxQuantity(sequence.Chance(30) ? 10 + sequence.Below(90) : 0);
        group->SetMaxWeight(0.5f * static_cast<float>(sequence.Below(400)));
        groups.push_back(group);
    }

    std::vector<TTarvaneInventoryItemTemplate*> templates;
    for (int32_t i = 0; i < AShape.Templates; ++i) {
        TTarvaneInventoryItemTemplate* entry = AInventory.AddItemTemplate("template-" + std::to_string(i));
        Describe(*entry, sequence, i);
        AddParameters(*entry, sequence);
        // The emptiness test keeps the group vector from being indexed when there are none; about
        // 80 of every 100 templates then get a random group, the rest none.
        if (!groups.empty() && sequence.Chance(80))
            entry->SetGroup(groups[static_cast<size_t>(sequence.Below(static_cast<int32_t>(groups.size())))]);
        // Half the templates get a maximum quantity of 0 to 99, the others 0; weights are 0 to
        // 9.875 in eighths, maximum weights 0 to 999; about 70 of every 100 are pooled.
        entry->SetMaxQuantity(sequence.Chance(50) ? sequence.Below(100) : 0);
        entry->SetWeight(0.125f * static_cast<float>(sequence.Below(80)));
        entry->SetMaxWeight(static_cast<float>(sequence.Below(1000)));
        entry->SetIsPooled(sequence.Chance(70));
        entry->SetImageIndex(AShape.VisualItems > 0 ? sequence.Below(AShape.VisualItems) : -1);
        templates.push_back(entry);
    }
    // Links go both ways, to earlier and to later templates, so loading has to resolve some of them.
    const int32_t count = static_cast<int32_t>(templates.size());
    for (int32_t i = 0; i < count; ++i) {
        TTarvaneInventoryItemTemplate* entry = templates[static_cast<size_t>(i)];
        // Upgrades point to the next template, the last wrapping to the first; downgrades point to
        // the previous one, the first wrapping to the last. Example with a count of 4: template 3
        // upgrades to 0, and template 0 downgrades to 3.
        if (sequence.Chance(30))
            entry->SetUpgradeItem(templates[static_cast<size_t>((i + 1) % count)]);
        if (sequence.Chance(20))
            entry->SetDowngradeItem(templates[static_cast<size_t>((i + count - 1) % count)]);
        // Zero to two dependencies on random templates, which may be the template itself or repeat
        // a target, each with an amount of 1 to 3.
        for (int32_t d = sequence.Below(3); d > 0; --d)
            entry->AddDependency(templates[static_cast<size_t>(sequence.Below(count))], 1 + sequence.Below(3));
    }

    for (int32_t i = 0; i < AShape.Manufacturers; ++i) {
        TTarvaneInventoryManufacturer* manufacturer = AInventory.AddManufacturer("manufacturer-" + std::to_string(i));
        Describe(*manufacturer, sequence, i);
        // Times run from 100 to 5000 in steps of 100.
        manufacturer->SetTimeNeeded(100 * (1 + sequence.Below(50)));
        // One to three ingredients with quantities of 1 to 5, then zero or one dependency, then
        // exactly one result with a quantity of 1 or 2.
        for (int32_t k = 1 + sequence.Below(3); k > 0; --k)
            manufacturer->Ingredients()->Add(templates[static_cast<size_t>(sequence.Below(count))], 1 + sequence.Below(5));
        for (int32_t k = sequence.Below(2); k > 0; --k)
            manufacturer->Dependency()->Add(templates[static_cast<size_t>(sequence.Below(count))], 1);
        manufacturer->ResultItems()->Add(templates[static_cast<size_t>(sequence.Below(count))], 1 + sequence.Below(2));
    }

    // Collected items are appended directly: the collecting rules would refuse many of them.
    for (int32_t i = 0; i < AShape.CollectedItems; ++i) {
        // Each collected item copies its template's id and weight and gets a quantity of 1 to 20;
        // about a quarter also carry a durability of 0 to 99.
        TTarvaneInventoryItemTemplate* entry = templates[static_cast<size_t>(sequence.Below(count))];
        TTarvaneInventoryCollectable* item = AInventory.CollectedItems()->Add();
        item->SetTemplate(entry);
        item->SetId(entry->Id());
        item->SetQuantity(1 + sequence.Below(20));
        item->SetWeight(entry->Weight());
        item->SetEnabled(true);
        if (sequence.Chance(25))
            item->Parameters()->AddOrSetValue("durability", TValue(sequence.Below(100)));
    }
}

std::string GenerateInventoryFile(const TInventoryShape& AShape) {
    // A fresh inventory is filled for each call, so no earlier generation affects the bytes.
    TTarvaneInventory inventory;
    GenerateInventory(inventory, AShape);
    TMemoryStream stream;
    inventory.SaveToStream(&stream);
    return stream.Bytes();
}

} // namespace tarvane

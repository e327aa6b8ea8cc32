/*
 * Builds one in-memory inventory that the display tests share, plus a helper that flushes queued
 * Qt work. The constructor installs a picture-loading callback first, then adds visual items,
 * groups, templates and collected items, and finally picks a language. Templates refer to pictures
 * by their position among the visual items. Collected items refer to templates, so the order of
 * these steps matters. The pointer members give tests direct access to each piece and to the order
 * in which items were collected.
 */
#pragma once
// A small inventory for the display tests: two groups, pooled and unpooled items, an item whose
// template has no group and an item without template; three visual items whose level-2 pictures are
// solid red, green and blue.

#include "model/inventory.h"
#include "platform/bitmap.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>

#include <string>

namespace tarvane::testing {

struct TSandboxInventory {
    TTarvaneInventory Inventory;
    TTarvaneInventoryGroup* Weapons = nullptr;
    TTarvaneInventoryGroup* Potions = nullptr;
    TTarvaneInventoryItemTemplate* Sword = nullptr;  // Weapons, unpooled, picture 0 (red)
    TTarvaneInventoryItemTemplate* Arrow = nullptr;  // Weapons, pooled, picture 1 (green)
    TTarvaneInventoryItemTemplate* Potion = nullptr; // Potions, pooled, no picture (-1)
    TTarvaneInventoryItemTemplate* Stone = nullptr;  // no group, unpooled, picture 2 (blue)
    TTarvaneInventoryCollectable* Sword1 = nullptr;
    TTarvaneInventoryCollectable* Sword2 = nullptr;
    TTarvaneInventoryCollectable* Arrows = nullptr;   // quantity 5
    TTarvaneInventoryCollectable* Potions3 = nullptr; // quantity 3
    TTarvaneInventoryCollectable* StoneItem = nullptr;
    TTarvaneInventoryCollectable* Orphan = nullptr; // no template

    // Both the load callback and the tests' expected pixels use this table, so changing a colour
    // here changes both sides. Only indexes 0 to 2 have an entry.
    static QColor PictureColor(int AIndex) {
        static const QColor colors[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
        return colors[AIndex];
    }

    TSandboxInventory() {
        // The resource string is the picture index as a decimal digit, so "1" gives green. Red
        // goes in the top byte and alpha in the lowest, so red packs as 0xFF0000FF. Every pixel is
        // set, so a test may sample the picture at any point.
        Inventory.SetOnLoadResource([](TTarvaneInventory*, int32_t, const std::string& AResource,
                                       TTarvaneInventoryVisualItem*, TBitmap* ABitmap) {
            const QColor color = PictureColor(std::stoi(AResource));
            const uint32_t rgba =
                (uint32_t(color.red()) << 24) | (uint32_t(color.green()) << 16) | (uint32_t(color.blue()) << 8) | 0xFF;
            for (int y = 0; y < ABitmap->Height(); ++y)
                for (int x = 0; x < ABitmap->Width(); ++x)
                    ABitmap->SetPixel(x, y, rgba);
        });
        // Each visual item passes the same digit for all three picture levels and the model slot,
        // so whichever level the display loads, the callback gets index i.
        for (int i = 0; i < 3; ++i) {
            const std::string resource = std::to_string(i);
            Inventory.AddVisualItem(-1, "picture-" + resource, resource, resource, resource, "");
        }

        // Groups come before the templates that reference them, and templates come before the
        // items that reference them.
        Weapons = Inventory.AddGroup("Weapons");
        Potions = Inventory.AddGroup("Potions");
        Sword = Template("Sword", "Schwert", Weapons, false, 0);
        Arrow = Template("Arrow", "Pfeil", Weapons, true, 1);
        Potion = Template("Potion", "Trank", Potions, true, -1);
        Stone = Template("Stone", "Stein", nullptr, false, 2);

        // The call order is the collection order. Sword2 is added after the other items, so in the
        // Weapons band it follows Arrows: tiles at x 0, 120 and 240.
        Sword1 = Item(Sword, 1);
        Arrows = Item(Arrow, 5);
        Potions3 = Item(Potion, 3);
        StoneItem = Item(Stone, 1);
        Sword2 = Item(Sword, 1);
        Orphan = Item(nullptr, 1);
        // With index 2 the tests expect the German names, such as "Schwert".
        Inventory.SetLanguage(2);
    }

    TTarvaneInventoryItemTemplate* Template(const std::string& AId, const std::string& AGermanName,
                                            TTarvaneInventoryGroup* AGroup, bool APooled, int32_t AImageIndex) {
        TTarvaneInventoryItemTemplate* itemTemplate = Inventory.AddItemTemplate(AId);
        itemTemplate->Name()->AddOrSetValue("en-us", AId);
        itemTemplate->Name()->AddOrSetValue("de-de", AGermanName);
        itemTemplate->SetGroup(AGroup);
        itemTemplate->SetIsPooled(APooled);
        itemTemplate->SetImageIndex(AImageIndex);
        return itemTemplate;
    }

    TTarvaneInventoryCollectable* Item(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity) {
        TTarvaneInventoryCollectable* item = Inventory.CollectedItems()->Add();
        // Ids come from the template, so both swords get "Sword-item". An item without a template
        // gets "orphan".
        item->SetId(ATemplate ? ATemplate->Id() + "-item" : "orphan");
        item->SetTemplate(ATemplate);
        item->SetQuantity(AQuantity);
        return item;
    }
};

// Runs what the event loop has queued (layout requests, deferred deletes).
inline void ProcessEvents() {
    // DeferredDelete events are sent explicitly so that controls released with deleteLater are
    // really gone before a test checks for them. The resize test's QPointer checks depend on this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace tarvane::testing

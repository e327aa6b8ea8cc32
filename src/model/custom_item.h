#pragma once
// The base of every inventory entry (identity, translated names, enabled flag, free data) and of
// items, which add free typed parameters.

#include "maps/language_map.h"
#include "maps/parameters_map.h"
#include "model/collection_base.h"
#include "model/published_property.h"
#include "model/types.h"
#include "platform/value.h"

#include <memory>
#include <mutex>
#include <string>

namespace tarvane {

class TTarvaneInventoryCustomItem : public TTarvaneCollectionItem {
public:
    TTarvaneInventoryCustomItem() = default;

    const std::string& Id() const { return FId; }
    void SetId(std::string AValue) { FId = std::move(AValue); }
    // Translated display names, language code to text. The map is made on first use (most entries of
    // a large inventory, collected items above all, have none) and then keeps its address.
    TTarvaneInventoryLanguageMap* Name() { return NameMap(); }
    const TTarvaneInventoryLanguageMap* Name() const { return NameMap(); }
    // Replaces the names by a copy of the given map's (none empties them).
    void SetName(const TTarvaneLanguageMap* AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    // Free user data; copied by Assign, not stored in the inventory file.
    const TValue& Data() const { return FData; }
    void SetData(TValue AValue) { FData = std::move(AValue); }

    // The inventory that owns the entry's collection, or none for a detached entry.
    TTarvaneInventory* Inventory() const;
    // The word naming the entry's kind; also its element name in the inventory file.
    virtual std::string GetIdentifier() const = 0;
    // The entry's name in the inventory's current language; empty when it has none in that language.
    virtual std::string GetCurrentName() const;
    // Copies Id, names, Enabled and Data from any entry.
    void Assign(const TTarvaneCollectionItem* ASource) override;
    // Appends the entry's element to AParent and answers it.
    virtual TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const;
    // Reads the entry from its element; a missing element reads nothing.
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);

    static const TPublishedProperties& ClassProperties();
    virtual const TPublishedProperties& PublishedProperties() const { return ClassProperties(); }
    const TPublishedProperty* FindProperty(std::string_view AName) const {
        return FindPublishedProperty(PublishedProperties(), AName);
    }

    std::recursive_mutex& Lock() const { return FLock; }

protected:
    TTarvaneInventoryLanguageMap* NameMap() const;
    // Whether the entry has names, without making the map.
    bool HasNames() const { return FName && FName->Count() > 0; }

    std::string FId;
    mutable std::unique_ptr<TTarvaneInventoryLanguageMap> FName;
    bool FEnabled = true;
    TValue FData;
    mutable std::recursive_mutex FLock;
};

class TTarvaneInventoryItem : public TTarvaneInventoryCustomItem {
public:
    const char* ClassName() const override { return "TTarvaneInventoryItem"; }
    std::string GetIdentifier() const override { return "item"; }

    // Made on first use, like the names.
    TTarvaneInventoryParameters* Parameters() { return ParametersMap(); }
    const TTarvaneInventoryParameters* Parameters() const { return ParametersMap(); }
    // Replaces the parameters by a copy of the given map's pairs (none empties them).
    virtual void SetParameters(const TTarvaneParametersMap* AValue);
    // Copies the parameters from an item, then what every entry has.
    void Assign(const TTarvaneCollectionItem* ASource) override;
    TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const override;
    void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) override;

    static const TPublishedProperties& ClassProperties();
    const TPublishedProperties& PublishedProperties() const override { return ClassProperties(); }

protected:
    TTarvaneInventoryParameters* ParametersMap() const;

    mutable std::unique_ptr<TTarvaneInventoryParameters> FParameters;
};

} // namespace tarvane

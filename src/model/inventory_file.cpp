// The inventory file: every ToXml and FromXml of the model, the loading cache, and the inventory's
// save, load and clone.

#include "model/inventory.h"

#include "platform/exceptions.h"
#include "platform/file_utils.h"
#include "xml/document.h"

#include <algorithm>
#include <array>
#include <charconv> // to_chars: the two-decimal notation, independent of the C locale
#include <cmath>
#include <exception>

namespace tarvane {

namespace {

TVk_XmlElement* AddChild(TVk_XmlElement* AParent, const char* AName) {
    return AddXmlElement(AParent, AName);
}

bool HasAttribute(const TVk_XmlElement* ANode, std::string_view AName) {
    return ANode->attributes() && ANode->attributes()->find(AName);
}

// The first child element of that name, or none.
const TVk_XmlElement* Child(const TVk_XmlElement* ANode, std::string_view AName) {
    return ANode->find(AName);
}

// The element's child elements in document order; comments, data and other nodes are skipped.
template <class TVisit>
void ForEachChildElement(const TVk_XmlElement* ANode, TVisit&& AVisit) {
    if (!ANode || !ANode->nodes())
        return;
    for (const TVk_XmlElement* child : *ANode->nodes())
        if (child->kind() == vkDefault)
            AVisit(child);
}

// Reads a typed attribute into AValue, leaving ADefault when it is missing. A value that does not
// convert raises EConvertError naming the element and the attribute.
template <class T>
T ReadAttribute(const TVk_XmlElement* ANode, const char* AName, T ADefault) {
    T value = ADefault;
    try {
        if (!ANode->getAttribute(std::string_view(AName), value))
            return ADefault;
    } catch (const EConvertError& error) {
        throw EConvertError(std::string(error.what()) + " in attribute \"" + AName + "\" of element \"" +
                            std::string(ANode->name()) + "\" (value \"" + ANode->getAttributeRaw(AName) + "\")");
    }
    return value;
}

// The text of a two-decimal number: exactly two decimals, "." as separator, halves rounded away from
// zero (0.125 gives 0.13).
std::string TwoDecimals(float AValue) {
    double value = static_cast<double>(AValue);
    if (std::fabs(value) < 1e13)
        value = std::round(value * 100.0) / 100.0;
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

TTarvaneInventory* LookupInventory(const TTarvaneInventoryLoadingCache* ACache, const TTarvaneCollectionItem* AEntry) {
    if (ACache && ACache->Inventory())
        return ACache->Inventory();
    const auto* entry = dynamic_cast<const TTarvaneInventoryCustomItem*>(AEntry);
    return entry ? entry->Inventory() : nullptr;
}

// The template, or the group, with that id: through the load's index when there is a load, else in
// the inventory.
TTarvaneInventoryItemTemplate* FindTemplate(TTarvaneInventoryLoadingCache* ACache, TTarvaneInventory* AInventory,
                                            const std::string& AId) {
    if (ACache && ACache->Inventory() == AInventory)
        return ACache->FindTemplate(AId);
    return AInventory ? AInventory->FindItemTemplate(AId) : nullptr;
}

TTarvaneInventoryGroup* FindGroup(TTarvaneInventoryLoadingCache* ACache, TTarvaneInventory* AInventory,
                                  const std::string& AId) {
    if (ACache && ACache->Inventory() == AInventory)
        return ACache->FindGroup(AId);
    return AInventory ? AInventory->FindGroup(AId) : nullptr;
}

} // namespace

// ---- entries ----

TVk_XmlElement* TTarvaneInventoryCustomItem::ToXml(TVk_XmlElement* AParent) const {
    // The recursive mutex is locked here and again by each derived ToXml that calls down to this
    // one, so one thread can re-enter it without blocking.
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // The element is named by GetIdentifier(), so each entry kind picks its own tag while sharing
    // the id, enabled and name layout written here.
    TVk_XmlElement* element = AddChild(AParent, GetIdentifier().c_str());
    element->addAttribute("id", FId);
    element->addAttribute("enabled", FEnabled);
    // The "name" child is written even when FName is absent, so the element always has that child,
    // possibly empty.
    TVk_XmlElement* names = AddChild(element, "name");
    if (FName)
        FName->ToXml(names);
    return element;
}

void TTarvaneInventoryCustomItem::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* /*ACache*/) {
    if (!ANode)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // The id is taken as raw text without conversion; "enabled" defaults to false when the
    // attribute is missing.
    FId = ANode->getAttributeRaw("id");
    FEnabled = ReadAttribute(ANode, "enabled", false);
    if (const TVk_XmlElement* name = Child(ANode, "name")) {
        // A map made only for this read is given up again when the element held no names.
        const bool made = !FName;
        // FName is expected to be set once NameMap() returns, since the check below reads
        // FName->Count() straight after.
        NameMap()->FromXml(name);
        if (made && FName->Count() == 0)
            FName.reset();
    }
}

TVk_XmlElement* TTarvaneInventoryItem::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryCustomItem::ToXml(AParent);
    TVk_XmlElement* params = AddChild(element, "params");
    if (FParameters)
        FParameters->ToXml(params);
    return element;
}

void TTarvaneInventoryItem::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    // The base read comes first, so the id and names are set before the parameters; a null ANode
    // only returns early inside the base.
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryCustomItem::FromXml(ANode, ACache);
    // Old parameters are cleared even when the new element has no "params", so a re-read never
    // keeps stale values.
    if (FParameters)
        FParameters->Clear();
    const TVk_XmlElement* params = ANode ? Child(ANode, "params") : nullptr;
    // ParametersMap() is only called when "params" has child nodes, so an item without parameters
    // gets no map created for it.
    if (params && params->nodes() && params->nodes()->count() > 0)
        ParametersMap()->FromXml(params);
}

TVk_XmlElement* TTarvaneInventoryItemTemplate::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryItem::ToXml(AParent);
    // Links to the group, upgrade and downgrade templates are written by id; FromXml turns these
    // ids back into pointers.
    if (FGroup)
        element->addAttribute("group", FGroup->Id());
    element->addAttribute("max-quantity", FMaxQuantity);
    element->addAttribute("weight", FWeight);
    element->addAttribute("max-weight", FMaxWeight);
    element->addAttribute("is-pooled", FIsPooled);
    // The "dependencies" child is always added, even when FDependency writes nothing into it.
    FDependency.ToXml(AddChild(element, "dependencies"));
    if (FUpgradeItem)
        element->addAttribute("upgrade-item", FUpgradeItem->Id());
    if (FDowngradeItem)
        element->addAttribute("downgrade-item", FDowngradeItem->Id());
    element->addAttribute("image-index", FImageIndex);
    return element;
}

void TTarvaneInventoryItemTemplate::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryItem::FromXml(ANode, ACache);
    if (!ANode)
        return;
    // The inventory is taken from the loading cache when there is one; otherwise it comes from the
    // entry's own Inventory().
    TTarvaneInventory* inventory = LookupInventory(ACache, this);
    // FGroup keeps its earlier value when the attribute is missing or empty. A group id that is
    // present but not found sets FGroup to null, because groups are never queued in the cache. The
    // sections are read with groups before templates, so a group must already be loaded by the
    // time a template names it.
    if (HasAttribute(ANode, "group")) {
        const std::string group = ANode->getAttributeRaw("group");
        if (!group.empty())
            FGroup = FindGroup(ACache, inventory, group);
    }
    // The defaults for missing attributes are: image index -1, max quantity 0, pooled true, and
    // both weights 0.
    FImageIndex = ReadAttribute(ANode, "image-index", int32_t{-1});
    FMaxQuantity = ReadAttribute(ANode, "max-quantity", int32_t{0});
    FIsPooled = ReadAttribute(ANode, "is-pooled", true);
    FMaxWeight = ReadAttribute(ANode, "max-weight", 0.0f);
    FWeight = ReadAttribute(ANode, "weight", 0.0f);
    if (const TVk_XmlElement* dependencies = Child(ANode, "dependencies"))
        FDependency.FromXml(dependencies, ACache);
    // When the target template is not loaded yet (for example, it comes later in the same
    // section), the id is queued in the cache for Resolve(). Without a cache the link keeps its
    // earlier value.
    const auto readLink = [&](const char* AName, TTarvaneInventoryItemTemplate*& ALink, bool AUpgrade) {
        if (!HasAttribute(ANode, AName))
            return;
        const std::string id = ANode->getAttributeRaw(AName);
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(ACache, inventory, id))
            ALink = found;
        else if (ACache && AUpgrade)
            ACache->AddUpgrade(this, id);
        else if (ACache)
            ACache->AddDowngrade(this, id);
    };
    readLink("upgrade-item", FUpgradeItem, true);
    readLink("downgrade-item", FDowngradeItem, false);
}

TVk_XmlElement* TTarvaneInventoryCollectable::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryItem::ToXml(AParent);
    // Quantity and weight are written after the base item's attributes; the template is written
    // only when one is set.
    if (FTemplate)
        element->addAttribute("template", FTemplate->Id());
    element->addAttribute("quantity", FQuantity);
    element->addAttribute("weight", FWeight);
    return element;
}

void TTarvaneInventoryCollectable::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryItem::FromXml(ANode, ACache);
    if (!ANode)
        return;
    // A template that is not yet loaded is queued with AddReference and set later by Resolve().
    // Registering the same collectable twice in one cache raises EDuplicateKeyError.
    if (HasAttribute(ANode, "template")) {
        const std::string id = ANode->getAttributeRaw("template");
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(ACache, LookupInventory(ACache, this), id))
            SetTemplate(found);
        else if (ACache)
            ACache->AddReference(this, id);
    }
    // The quantity goes through SetQuantity and defaults to 1 when the attribute is missing.
    SetQuantity(ReadAttribute(ANode, "quantity", int32_t{1}));
    FWeight = ReadAttribute(ANode, "weight", 0.0f);
}

TVk_XmlElement* TTarvaneInventoryGroup::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryCustomItem::ToXml(AParent);
    element->addAttribute("max-quantity", FMaxQuantity);
    // The group writes max-weight as fixed two-decimal text, so 2.5f is written as "2.50". FromXml
    // reads it back as a float.
    element->addAttribute("max-weight", TwoDecimals(FMaxWeight));
    return element;
}

void TTarvaneInventoryGroup::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryCustomItem::FromXml(ANode, ACache);
    if (!ANode)
        return;
    FMaxQuantity = ReadAttribute(ANode, "max-quantity", int32_t{0});
    FMaxWeight = ReadAttribute(ANode, "max-weight", 0.0f);
}

TVk_XmlElement* TTarvaneInventoryManufacturer::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryCustomItem::ToXml(AParent);
    element->addAttribute("time-needed", FTimeNeeded);
    FResultItems.ToXml(AddChild(element, "results"));
    FDependency.ToXml(AddChild(element, "dependencies"));
    FIngredients.ToXml(AddChild(element, "ingredients"));
    return element;
}

void TTarvaneInventoryManufacturer::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryCustomItem::FromXml(ANode, ACache);
    if (!ANode)
        return;
    // When the attribute is missing, the time needed defaults to 3000.
    FTimeNeeded = ReadAttribute(ANode, "time-needed", int32_t{3000});
    // Files of an older layout hold a single "result" element.
    if (const TVk_XmlElement* legacy = Child(ANode, "result"))
        if (const TVk_XmlElement* in = Child(legacy, "in"))
            FResultItems.Add(nullptr, 0)->FromXml(in, ACache);
    if (const TVk_XmlElement* results = Child(ANode, "results"))
        FResultItems.FromXml(results, ACache);
    if (const TVk_XmlElement* dependencies = Child(ANode, "dependencies"))
        FDependency.FromXml(dependencies, ACache);
    if (const TVk_XmlElement* ingredients = Child(ANode, "ingredients"))
        FIngredients.FromXml(ingredients, ACache);
}

// ---- ingredients ----

TVk_XmlElement* TTarvaneInventoryIngredient::ToXml(TVk_XmlElement* AParent) const {
    // An ingredient is always written as an "in" element, the same tag the legacy "result" element
    // is read through.
    TVk_XmlElement* element = AddChild(AParent, "in");
    if (FTemplate)
        element->addAttribute("template", FTemplate->Id());
    element->addAttribute("quantity", FQuantity);
    return element;
}

void TTarvaneInventoryIngredient::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    if (!ANode)
        return;
    if (HasAttribute(ANode, "template")) {
        const std::string id = ANode->getAttributeRaw("template");
        // Without a cache no inventory is searched and nothing is queued, so FTemplate keeps its
        // earlier value.
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(ACache, ACache ? ACache->Inventory() : nullptr, id))
            FTemplate = found;
        else if (ACache)
            ACache->AddReference(this, id);
    }
    // The quantity defaults to 1 when the attribute is missing.
    FQuantity = ReadAttribute(ANode, "quantity", int32_t{1});
}

void TTarvaneInventoryCustomIngredientList::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    for (const auto& ingredient : FItems)
        ingredient->ToXml(AParent);
}

void TTarvaneInventoryCustomIngredientList::FromXml(const TVk_XmlElement* ANode,
                                                    TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    // Each child element appends a new ingredient in document order. The list is not cleared
    // first, so reading into a filled list adds to it.
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) { Add(nullptr, 0)->FromXml(AChild, ACache); });
}

// ---- collections ----

void TTarvaneInventoryCustomCollection::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // Each entry is cast to the shared base and writes itself, so one collection type can
    // serialize any kind of entry.
    for (int i = 0; i < Count(); ++i)
        static_cast<const TTarvaneInventoryCustomItem*>(GetItem(i))->ToXml(AParent);
}

void TTarvaneInventoryCustomCollection::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // The collection is emptied first. A null ANode, such as a missing section, therefore leaves
    // it empty rather than unchanged.
    Clear();
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) { ReadXmlEntry(AChild, ACache); });
}

void TTarvaneInventoryCustomCollection::ReadXmlEntry(const TVk_XmlElement* AEntry,
                                                     TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // Lock() is a recursive mutex, so taking it again here while FromXml already holds it does not
    // deadlock. This method is also called on its own by the streaming reader during parsing.
    static_cast<TTarvaneInventoryCustomItem*>(AddItem())->FromXml(AEntry, ACache);
}

// ---- visual items ----

namespace {
// Index i of this table names the child element holding FResources[i]; its size is tied to
// ResourceCount.
const char* const kResourceElements[TTarvaneInventoryVisualItem::ResourceCount] = {"image_lod_0", "image_lod_1",
                                                                                   "image_lod_2", "model_file"};
} // namespace

TVk_XmlElement* TTarvaneInventoryVisualItem::ToXml(TVk_XmlElement* AParent) const {
    TVk_XmlElement* element = AddChild(AParent, "view");
    element->addAttribute("id", FName);
    // Every resource element is written even when its value is empty.
    for (int32_t i = 0; i < ResourceCount; ++i)
        AddChild(element, kResourceElements[i])->setRawValue(FResources[static_cast<size_t>(i)]);
    return element;
}

void TTarvaneInventoryVisualItem::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* /*ACache*/) {
    if (!ANode)
        return;
    FName = ANode->getAttributeRaw("id");
    for (int32_t i = 0; i < ResourceCount; ++i)
        if (const TVk_XmlElement* child = Child(ANode, kResourceElements[i]))
            FResources[static_cast<size_t>(i)] = child->getRawValue();
}

void TTarvaneInventoryVisualItemCollection::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    for (const TTarvaneInventoryVisualItem* item : *this)
        item->ToXml(AParent);
}

void TTarvaneInventoryVisualItemCollection::FromXml(const TVk_XmlElement* ANode,
                                                    TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    // As with the other collections, the list is cleared before reading, so an absent section
    // leaves it empty.
    Clear();
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) { ReadXmlEntry(AChild, ACache); });
}

void TTarvaneInventoryVisualItemCollection::ReadXmlEntry(const TVk_XmlElement* AEntry,
                                                         TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Add()->FromXml(AEntry, ACache);
}

// ---- loading cache ----

namespace {

template <class TMap, class TObject>
void AddPending(TMap& AMap, std::unordered_set<const void*>& AObjects, const void* AIdentity, TObject AObject,
                const std::string& AId) {
    // A set of identities per kind of link means one object may have at most one pending id of
    // that kind. A second entry throws EDuplicateKeyError, and nothing is added to the map.
    if (!AObjects.insert(AIdentity).second)
        throw EDuplicateKeyError("Duplicates not allowed");
    AMap.emplace_back(AObject, AId);
}

} // namespace

void TTarvaneInventoryLoadingCache::AddReference(TReferrer AObject, const std::string& ATemplateId) {
    // The referrer is either a collectable or an ingredient, and its address is used as the
    // identity key for the duplicate check.
    const void* identity = std::visit([](auto* AReferrer) -> const void* { return AReferrer; }, AObject);
    AddPending(FReferences, FReferenceObjects, identity, AObject, ATemplateId);
}

void TTarvaneInventoryLoadingCache::AddUpgrade(TTarvaneInventoryItemTemplate* ATemplate,
                                               const std::string& ATemplateId) {
    AddPending(FUpgrade, FUpgradeObjects, ATemplate, ATemplate, ATemplateId);
}

void TTarvaneInventoryLoadingCache::AddDowngrade(TTarvaneInventoryItemTemplate* ATemplate,
                                                 const std::string& ATemplateId) {
    AddPending(FDowngrade, FDowngradeObjects, ATemplate, ATemplate, ATemplateId);
}

TTarvaneInventoryItemTemplate* TTarvaneInventoryLoadingCache::FindTemplate(const std::string& ATemplateId) {
    // The lookup goes through FTemplateIndex against the inventory's current templates; without an
    // inventory the result is null.
    return FInventory ? FTemplateIndex.Find(*FInventory->ItemTemplates(), ATemplateId) : nullptr;
}

TTarvaneInventoryGroup* TTarvaneInventoryLoadingCache::FindGroup(const std::string& AGroupId) {
    return FInventory ? FGroupIndex.Find(*FInventory->Groups(), AGroupId) : nullptr;
}

// This runs once every section has been read, so ids that pointed forward can now be found. Any id
// that is still unknown is skipped, which leaves that template, upgrade or downgrade link unset.
void TTarvaneInventoryLoadingCache::Resolve() {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    for (const auto& [object, id] : FReferences) {
        TTarvaneInventoryItemTemplate* found = FindTemplate(id);
        if (!found)
            continue;
        if (auto* const* item = std::get_if<TTarvaneInventoryCollectable*>(&object))
            (*item)->SetTemplate(found);
        else if (auto* const* ingredient = std::get_if<TTarvaneInventoryIngredient*>(&object))
            (*ingredient)->SetTemplate(found);
    }
    for (const auto& [entry, id] : FUpgrade)
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(id))
            entry->SetUpgradeItem(found);
    for (const auto& [entry, id] : FDowngrade)
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(id))
            entry->SetDowngradeItem(found);
}

// ---- the inventory ----

void TTarvaneInventory::SaveToStream(TStream* AStream) const {
    // TOperation is held for the whole save, as it is in the load, clone and manufacturing
    // methods.
    TOperation operation(*this);
    TVk_XmlDocument document;
    // Formatting is fixed to en-US so that numbers are written the same way whatever the process
    // locale is.
    document.setFormat(TFormatSettings::Create("en-US"));
    auto* root = new (document.nodeArena()) TVk_XmlElement(&document, nullptr, "", "xml");
    root->setKind(vkDocument);
    document.setRoot(root);
    root->addAttribute("version", "1.0");
    root->addAttribute("encoding", "UTF-8");
    TVk_XmlElement* inventory = AddChild(root, "inventory");
    // Only the directory part of FFileName is stored. On load, a non-empty path replaces the
    // inventory's file name.
    inventory->addAttribute("path", ExtractFilePath(FFileName));
    // The sections are written in the same order as kInventorySections, and all five are always
    // present. A file written here can therefore stream every section when it is loaded back,
    // because each section, even an empty one, ends Done before the next begins.
    FVisualItems->ToXml(AddChild(inventory, "visual_items"));
    FGroups->ToXml(AddChild(inventory, "groups"));
    FItemTemplates->ToXml(AddChild(inventory, "templates"));
    FManufacturers->ToXml(AddChild(inventory, "manufacturers"));
    FCollectedItems->ToXml(AddChild(inventory, "items"));
    document.saveToStream(AStream, true);
}

void TTarvaneInventory::SaveToFile(const std::string& AFilename) const {
    // The stream handed to the callback is filled by SaveToStream, and WriteFileAtomically decides
    // how it reaches AFilename.
    WriteFileAtomically(AFilename, [this](TStream& AStream) { SaveToStream(&AStream); });
}

namespace {

// The sections of an inventory element, in the order they are read.
constexpr std::array<const char*, 5> kInventorySections = {"visual_items", "groups", "templates", "manufacturers",
                                                          "items"};

// Reads the sections of AInventory's file while the document is parsed: each entry becomes an item as
// soon as it has been read, and leaves the tree, so the whole tree is never held at once. An entry is
// read this way only where that gives what reading the finished tree gives: its section is the first
// of its name in the first "inventory" element, and every section read before it has been read whole.
// Otherwise the section stays in the tree and is read after the parse. An error in an entry is kept
// until the parse is over, so that a malformed document still reports its parse error first.
class TInventorySectionStream {
public:
    TInventorySectionStream(TTarvaneInventory& AInventory, TTarvaneInventoryLoadingCache& ACache)
        : FInventory(AInventory), FCache(ACache) {}

    // The document's element hook.
    bool ElementRead(TVk_XmlElement* AElement, int ADepth) {
        // After the first failed entry, nothing more is streamed: every later element stays in the
        // tree, and the stored error is raised after the parse.
        if (FError)
            return false;
        // Elements at depth 1 are handled as section elements and those at depth 2 as entries.
        // Returning true takes the entry out of the tree once it has been read.
        if (ADepth == 1)
            return SectionRead(AElement);
        if (ADepth != 2 || AElement->kind() != vkDefault)
            return false;
        const int section = StreamedSectionOf(AElement);
        if (section < 0)
            return false;
        try {
            ReadEntry(section, AElement);
        } catch (...) {
            FError = std::current_exception();
            return false;
        }
        return true;
    }

    // A section counts as streamed whether it is Streaming or Done; such a section is skipped by
    // the reading done after the parse.
    bool Streamed(size_t ASection) const { return FState[ASection] != TState::Waiting; }
    void RethrowError() const {
        if (FError)
            std::rethrow_exception(FError);
    }

private:
    // A section's state moves only forward, from Waiting to Streaming (when its first entry
    // streams) or straight to Done (when it is empty), and from Streaming to Done once its element
    // closes.
    enum class TState { Waiting, Streaming, Done };

    // The index of a section element's name, or -1 for another name.
    static int SectionIndexOf(const TVk_XmlElement* ASection) {
        for (size_t i = 0; i < kInventorySections.size(); ++i)
            if (ASection->name() == kInventorySections[i])
                return static_cast<int>(i);
        return -1;
    }

    // Whether the section of that index may be read now: it is the first of its name in the first
    // "inventory" element, and every section read before it has been read whole.
    bool MayReadNow(const TVk_XmlElement* ASection, int AIndex) const {
        const TVk_XmlElement* inventory = AsXmlElement(ASection->parent());
        const TVk_XmlElement* root = inventory ? AsXmlElement(inventory->parent()) : nullptr;
        // The section must sit in the root's first "inventory" element and be that element's first
        // child of its name; a repeated section or a second inventory is left for the reading
        // after the parse.
        if (!root || Child(root, "inventory") != inventory || Child(inventory, kInventorySections[AIndex]) != ASection)
            return false;
        // All earlier sections must be Done. For example, when a file has no "visual_items", state
        // 0 never leaves Waiting, so no section streams and all of them are read from the finished
        // tree.
        return std::all_of(FState.begin(), FState.begin() + AIndex, [](TState AState) { return AState == TState::Done; });
    }

    // The section AEntry belongs to when its entries are read as they come, or -1.
    int StreamedSectionOf(const TVk_XmlElement* AEntry) {
        const TVk_XmlElement* section = AsXmlElement(AEntry->parent());
        const int index = section ? SectionIndexOf(section) : -1;
        if (index < 0)
            return -1;
        TState& state = FState[static_cast<size_t>(index)];
        // The decision is made once, at a section's first entry; after that, its later entries
        // follow the stored state.
        if (state == TState::Waiting && MayReadNow(section, index))
            state = TState::Streaming;
        return state == TState::Streaming ? index : -1;
    }

    // A section element has been read whole: a streamed one is done; an empty one that could have
    // streamed counts as read, so that the sections after it can stream.
    bool SectionRead(const TVk_XmlElement* ASection) {
        const int index = SectionIndexOf(ASection);
        if (index < 0)
            return false;
        TState& state = FState[static_cast<size_t>(index)];
        // An empty section that could have streamed is marked Done, so that the sections after it
        // are still allowed to stream.
        if (state == TState::Streaming || (state == TState::Waiting && !HasChildElement(ASection) && MayReadNow(ASection, index)))
            state = TState::Done;
        return false; // sections stay in the tree; they are small once their entries are gone
    }

    static bool HasChildElement(const TVk_XmlElement* ANode) {
        bool found = false;
        // Any child element sets found; text and comments do not.
        ForEachChildElement(ANode, [&found](const TVk_XmlElement*) { found = true; });
        return found;
    }

    // The indices follow kInventorySections; index 4, the items section, falls to the default
    // branch.
    void ReadEntry(int ASection, const TVk_XmlElement* AEntry) {
        switch (ASection) {
        case 0: FInventory.VisualItems()->ReadXmlEntry(AEntry, &FCache); break;
        case 1: FInventory.Groups()->ReadXmlEntry(AEntry, &FCache); break;
        case 2: FInventory.ItemTemplates()->ReadXmlEntry(AEntry, &FCache); break;
        case 3: FInventory.Manufacturers()->ReadXmlEntry(AEntry, &FCache); break;
        default: FInventory.CollectedItems()->ReadXmlEntry(AEntry, &FCache); break;
        }
    }

    TTarvaneInventory& FInventory;
    TTarvaneInventoryLoadingCache& FCache;
    // All states start at Waiting, the enumerator with value zero.
    std::array<TState, kInventorySections.size()> FState{};
    std::exception_ptr FError;
};

// Reads the document into AInventory, which must be empty.
void ReadInventoryDocument(TTarvaneInventory& AInventory, TStream* AStream, std::string& AFileName) {
    // The cache works on AInventory, so lookups during the load see the entries read so far.
    TTarvaneInventoryLoadingCache cache(&AInventory);
    TInventorySectionStream sections(AInventory, cache);
    TVk_XmlDocument document;
    document.setOnElementRead(
        [&sections](TVk_XmlElement* AElement, int ADepth) { return sections.ElementRead(AElement, ADepth); });
    document.loadFromStream(AStream);
    const auto* root = AsXmlElement(document.root());
    const TVk_XmlElement* inventory = root ? Child(root, "inventory") : nullptr;
    if (!inventory)
        throw Exception("missing \"inventory\" tag in xml");
    // A missing "inventory" element is reported ahead of a stored entry error; a failing parse
    // throws out of loadFromStream before either check.
    sections.RethrowError();
    const std::string path = inventory->getAttributeRaw("path");
    // AFileName keeps its value, supplied by the caller, when the path attribute is missing or
    // empty.
    if (!path.empty())
        AFileName = path;
    // Sections that did not stream are read here, from the tree, in the same order that streaming
    // would have used.
    if (!sections.Streamed(0))
        AInventory.VisualItems()->FromXml(Child(inventory, "visual_items"), &cache);
    if (!sections.Streamed(1))
        AInventory.Groups()->FromXml(Child(inventory, "groups"), &cache);
    if (!sections.Streamed(2))
        AInventory.ItemTemplates()->FromXml(Child(inventory, "templates"), &cache);
    if (!sections.Streamed(3))
        AInventory.Manufacturers()->FromXml(Child(inventory, "manufacturers"), &cache);
    if (!sections.Streamed(4))
        AInventory.CollectedItems()->FromXml(Child(inventory, "items"), &cache);
    // Pending links are resolved only after every section is in, whether a section was streamed or
    // read from the tree.
    cache.Resolve();
}

} // namespace

void TTarvaneInventory::SwapContents(TTarvaneInventory& ASource) {
    // Only the five collection pointers are swapped; the file name and the kept manufacturers stay
    // with their own inventory.
    std::swap(FGroups, ASource.FGroups);
    std::swap(FItemTemplates, ASource.FItemTemplates);
    std::swap(FManufacturers, ASource.FManufacturers);
    std::swap(FCollectedItems, ASource.FCollectedItems);
    std::swap(FVisualItems, ASource.FVisualItems);
    // After the swap, each collection is given as owner the inventory that now holds it.
    for (TTarvaneInventory* inventory : {this, &ASource}) {
        inventory->FGroups->SetOwner(inventory);
        inventory->FItemTemplates->SetOwner(inventory);
        inventory->FManufacturers->SetOwner(inventory);
        inventory->FCollectedItems->SetOwner(inventory);
        inventory->FVisualItems->SetOwner(inventory);
    }
}

void TTarvaneInventory::LoadFromStream(TStream* AStream) {
    TOperation operation(*this);
    // Everything is read into a fresh inventory first, so that a file that fails half-way leaves this
    // one as it was.
    TTarvaneInventory loaded;
    // Starting from the current name means that a file without a path attribute keeps this
    // inventory's file name.
    std::string fileName = FFileName;
    ReadInventoryDocument(loaded, AStream, fileName);
    Clear();
    SwapContents(loaded);
    FFileName = fileName;
    // Image lists are marked as modified because the visual items have been replaced as a whole.
    SetImageListsModified();
}

void TTarvaneInventory::LoadFromFile(const std::string& AFilename) {
    TOperation operation(*this);
    TFileStream stream(AFilename, TFileStream::TMode::fmOpenRead);
    TTarvaneInventory loaded;
    // Here the name starts as AFilename; a non-empty path attribute in the file still replaces it.
    std::string fileName = AFilename;
    ReadInventoryDocument(loaded, &stream, fileName);
    Clear();
    SwapContents(loaded);
    FFileName = fileName;
    SetImageListsModified();
}

// Cloning goes through the XML form: the inventory is saved to memory, the stream is rewound, and
// the copy is loaded from it. The clone's file name therefore comes from the stored path attribute
// when that is non-empty.
std::unique_ptr<TTarvaneInventory> TTarvaneInventory::Clone() const {
    TOperation operation(*this);
    auto clone = std::make_unique<TTarvaneInventory>();
    TMemoryStream stream;
    SaveToStream(&stream);
    // The position must go back to 0 before loading, because saving leaves it at the end of the
    // stream.
    stream.SetPosition(0);
    clone->LoadFromStream(&stream);
    return clone;
}

} // namespace tarvane

// The inventory file: every ToXml and FromXml of the model, the loading cache, and the inventory's
// save, load and clone.

#include "model/inventory.h"

#include "platform/exceptions.h"
#include "platform/file_utils.h"
#include "xml/document.h"

#include <charconv> // to_chars: the two-decimal notation, independent of the C locale
#include <cmath>

namespace tarvane {

namespace {

TVk_XmlElement* AddChild(TVk_XmlElement* AParent, const char* AName) {
    return new TVk_XmlElement(AParent->document(), AParent, "", AName);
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
                            ANode->name() + "\" (value \"" + ANode->getAttributeRaw(AName) + "\")");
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

// The template with that id: through the load's index when there is a load, else in the inventory.
TTarvaneInventoryItemTemplate* FindTemplate(TTarvaneInventoryLoadingCache* ACache, TTarvaneInventory* AInventory,
                                            const std::string& AId) {
    if (ACache && ACache->Inventory() == AInventory)
        return ACache->FindTemplate(AId);
    return AInventory ? AInventory->FindItemTemplate(AId) : nullptr;
}

} // namespace

// ---- entries ----

TVk_XmlElement* TTarvaneInventoryCustomItem::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = AddChild(AParent, GetIdentifier().c_str());
    element->addAttribute("id", FId);
    element->addAttribute("enabled", FEnabled);
    FName.ToXml(AddChild(element, "name"));
    return element;
}

void TTarvaneInventoryCustomItem::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* /*ACache*/) {
    if (!ANode)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FId = ANode->getAttributeRaw("id");
    FEnabled = ReadAttribute(ANode, "enabled", false);
    if (const TVk_XmlElement* name = Child(ANode, "name"))
        FName.FromXml(name);
}

TVk_XmlElement* TTarvaneInventoryItem::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryCustomItem::ToXml(AParent);
    FParameters.ToXml(AddChild(element, "params"));
    return element;
}

void TTarvaneInventoryItem::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TTarvaneInventoryCustomItem::FromXml(ANode, ACache);
    FParameters.Clear();
    if (const TVk_XmlElement* params = ANode ? Child(ANode, "params") : nullptr)
        FParameters.FromXml(params);
}

TVk_XmlElement* TTarvaneInventoryItemTemplate::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryItem::ToXml(AParent);
    if (FGroup)
        element->addAttribute("group", FGroup->Id());
    element->addAttribute("max-quantity", FMaxQuantity);
    element->addAttribute("weight", FWeight);
    element->addAttribute("max-weight", FMaxWeight);
    element->addAttribute("is-pooled", FIsPooled);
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
    TTarvaneInventory* inventory = LookupInventory(ACache, this);
    if (HasAttribute(ANode, "group")) {
        const std::string group = ANode->getAttributeRaw("group");
        if (!group.empty())
            FGroup = inventory ? inventory->FindGroup(group) : nullptr;
    }
    FImageIndex = ReadAttribute(ANode, "image-index", int32_t{-1});
    FMaxQuantity = ReadAttribute(ANode, "max-quantity", int32_t{0});
    FIsPooled = ReadAttribute(ANode, "is-pooled", true);
    FMaxWeight = ReadAttribute(ANode, "max-weight", 0.0f);
    FWeight = ReadAttribute(ANode, "weight", 0.0f);
    if (const TVk_XmlElement* dependencies = Child(ANode, "dependencies"))
        FDependency.FromXml(dependencies, ACache);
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
    if (HasAttribute(ANode, "template")) {
        const std::string id = ANode->getAttributeRaw("template");
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(ACache, LookupInventory(ACache, this), id))
            SetTemplate(found);
        else if (ACache)
            ACache->AddReference(this, id);
    }
    SetQuantity(ReadAttribute(ANode, "quantity", int32_t{1}));
    FWeight = ReadAttribute(ANode, "weight", 0.0f);
}

TVk_XmlElement* TTarvaneInventoryGroup::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(FLock);
    TVk_XmlElement* element = TTarvaneInventoryCustomItem::ToXml(AParent);
    element->addAttribute("max-quantity", FMaxQuantity);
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
        if (TTarvaneInventoryItemTemplate* found = FindTemplate(ACache, ACache ? ACache->Inventory() : nullptr, id))
            FTemplate = found;
        else if (ACache)
            ACache->AddReference(this, id);
    }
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
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) { Add(nullptr, 0)->FromXml(AChild, ACache); });
}

// ---- collections ----

void TTarvaneInventoryCustomCollection::ToXml(TVk_XmlElement* AParent) const {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    for (int i = 0; i < Count(); ++i)
        static_cast<const TTarvaneInventoryCustomItem*>(GetItem(i))->ToXml(AParent);
}

void TTarvaneInventoryCustomCollection::FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache) {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    Clear();
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) {
        static_cast<TTarvaneInventoryCustomItem*>(AddItem())->FromXml(AChild, ACache);
    });
}

// ---- visual items ----

namespace {
const char* const kResourceElements[TTarvaneInventoryVisualItem::ResourceCount] = {"image_lod_0", "image_lod_1",
                                                                                   "image_lod_2", "model_file"};
} // namespace

TVk_XmlElement* TTarvaneInventoryVisualItem::ToXml(TVk_XmlElement* AParent) const {
    TVk_XmlElement* element = AddChild(AParent, "view");
    element->addAttribute("id", FName);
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
    Clear();
    ForEachChildElement(ANode, [&](const TVk_XmlElement* AChild) { Add()->FromXml(AChild, ACache); });
}

// ---- loading cache ----

namespace {

template <class TMap, class TObject>
void AddPending(TMap& AMap, std::unordered_set<const void*>& AObjects, const void* AIdentity, TObject AObject,
                const std::string& AId) {
    if (!AObjects.insert(AIdentity).second)
        throw EDuplicateKeyError("Duplicates not allowed");
    AMap.emplace_back(AObject, AId);
}

} // namespace

void TTarvaneInventoryLoadingCache::AddReference(TReferrer AObject, const std::string& ATemplateId) {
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
    if (!FInventory)
        return nullptr;
    const TTarvaneInventoryItemCollection& templates = *FInventory->ItemTemplates();
    const int count = templates.Count();
    if (count < FIndexedTemplates) {
        // Templates went away meanwhile: start the index again.
        FTemplateIndex.clear();
        FIndexedTemplates = 0;
    }
    // Every template but the last is read completely; the last may be the one being read now.
    for (; FIndexedTemplates < count - 1; ++FIndexedTemplates) {
        TTarvaneInventoryItemTemplate* entry = templates.Items(FIndexedTemplates);
        FTemplateIndex.emplace(entry->Id(), entry); // the first of equal ids wins
    }
    if (const auto found = FTemplateIndex.find(ATemplateId); found != FTemplateIndex.end())
        return found->second;
    if (count > 0 && templates.Items(count - 1)->Id() == ATemplateId)
        return templates.Items(count - 1);
    return nullptr;
}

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
    TOperation operation(*this);
    TVk_XmlDocument document;
    document.setFormat(TFormatSettings::Create("en-US"));
    auto* root = new TVk_XmlElement(&document, nullptr, "", "xml");
    root->setKind(vkDocument);
    document.setRoot(root);
    root->addAttribute("version", "1.0");
    root->addAttribute("encoding", "UTF-8");
    TVk_XmlElement* inventory = AddChild(root, "inventory");
    inventory->addAttribute("path", ExtractFilePath(FFileName));
    FVisualItems->ToXml(AddChild(inventory, "visual_items"));
    FGroups->ToXml(AddChild(inventory, "groups"));
    FItemTemplates->ToXml(AddChild(inventory, "templates"));
    FManufacturers->ToXml(AddChild(inventory, "manufacturers"));
    FCollectedItems->ToXml(AddChild(inventory, "items"));
    document.saveToStream(AStream, true);
}

void TTarvaneInventory::SaveToFile(const std::string& AFilename) const {
    WriteFileAtomically(AFilename, [this](TStream& AStream) { SaveToStream(&AStream); });
}

namespace {

// Reads the document into AInventory, which must be empty.
void ReadInventoryDocument(TTarvaneInventory& AInventory, TStream* AStream, std::string& AFileName) {
    TTarvaneInventoryLoadingCache cache(&AInventory);
    TVk_XmlDocument document;
    document.loadFromStream(AStream);
    const auto* root = dynamic_cast<const TVk_XmlElement*>(document.root());
    const TVk_XmlElement* inventory = root ? Child(root, "inventory") : nullptr;
    if (!inventory)
        throw Exception("missing \"inventory\" tag in xml");
    const std::string path = inventory->getAttributeRaw("path");
    if (!path.empty())
        AFileName = path;
    AInventory.VisualItems()->FromXml(Child(inventory, "visual_items"), &cache);
    AInventory.Groups()->FromXml(Child(inventory, "groups"), &cache);
    AInventory.ItemTemplates()->FromXml(Child(inventory, "templates"), &cache);
    AInventory.Manufacturers()->FromXml(Child(inventory, "manufacturers"), &cache);
    AInventory.CollectedItems()->FromXml(Child(inventory, "items"), &cache);
    cache.Resolve();
}

} // namespace

void TTarvaneInventory::SwapContents(TTarvaneInventory& ASource) {
    std::swap(FGroups, ASource.FGroups);
    std::swap(FItemTemplates, ASource.FItemTemplates);
    std::swap(FManufacturers, ASource.FManufacturers);
    std::swap(FCollectedItems, ASource.FCollectedItems);
    std::swap(FVisualItems, ASource.FVisualItems);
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
    std::string fileName = FFileName;
    ReadInventoryDocument(loaded, AStream, fileName);
    Clear();
    SwapContents(loaded);
    FFileName = fileName;
    SetImageListsModified();
}

void TTarvaneInventory::LoadFromFile(const std::string& AFilename) {
    TOperation operation(*this);
    TFileStream stream(AFilename, TFileStream::TMode::fmOpenRead);
    TTarvaneInventory loaded;
    std::string fileName = AFilename;
    ReadInventoryDocument(loaded, &stream, fileName);
    Clear();
    SwapContents(loaded);
    FFileName = fileName;
    SetImageListsModified();
}

std::unique_ptr<TTarvaneInventory> TTarvaneInventory::Clone() const {
    TOperation operation(*this);
    auto clone = std::make_unique<TTarvaneInventory>();
    TMemoryStream stream;
    SaveToStream(&stream);
    stream.SetPosition(0);
    clone->LoadFromStream(&stream);
    return clone;
}

} // namespace tarvane

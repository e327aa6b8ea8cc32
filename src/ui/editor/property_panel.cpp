// The property panel of TInventoryEditorFrame: one walk over the entry's published property
// descriptors builds the field editors and shows the list frames; Apply writes the field editors back
// through the same descriptors.

#include "ui/editor/editor_frame.h"

#include "model/inventory.h"
#include "ui/editor/field_editors.h"
#include "ui/editor/ingredients_frame.h"
#include "ui/editor/parameters_frame.h"
#include "ui/editor/translation_frame.h"
#include "ui/editor/vert_scroll_box.h"
#include "ui/toolkit/dock_layout.h"
#include "ui/toolkit/shapes.h"

#include <vector>

namespace tarvane {

namespace {

// The entries a reference drop-down list offers: the groups or the templates of the entry's inventory.
const TTarvaneOwnedCollection* ReferenceCollection(const TTarvaneInventoryCustomItem* AItem, TPropertyType AType) {
    // An entry without an inventory gets no choices, so its reference list is empty.
    const TTarvaneInventory* inventory = AItem->Inventory();
    if (!inventory)
        return nullptr;
    if (AType == TPropertyType::GroupReference)
        return inventory->Groups();
    if (AType == TPropertyType::TemplateReference)
        return inventory->ItemTemplates();
    return nullptr;
}

std::vector<TReferenceChoice> ReferenceChoices(const TTarvaneOwnedCollection* ACollection) {
    std::vector<TReferenceChoice> choices;
    // A null collection gives an empty list.
    if (!ACollection)
        return choices;
    for (int i = 0; i < ACollection->Count(); ++i) {
        // Each entry becomes one choice holding its Id and its pointer, in collection order.
        auto* entry = static_cast<TTarvaneInventoryCustomItem*>(ACollection->GetItem(i));
        choices.push_back({entry->Id(), entry});
    }
    return choices;
}

} // namespace

void TInventoryEditorFrame::BuildPropertyPanel(TTarvaneInventoryCustomItem* AItem) {
    // A null entry builds nothing.
    if (!AItem)
        return;
    // The field group gets height 32 while it is docked at the very top with a top margin of 16.
    // It is then resized to the sum of the heights the editors return.
    FGrp_Fields->resize(FGrp_Fields->width(), 32);
    Dock(FGrp_Fields, TAlignLayout::MostTop, QMargins(0, 16, 0, 0));
    int total = 0;
    for (const TPublishedProperty* property : AItem->PublishedProperties()) {
        // A property without a getter is shown with an empty TValue.
        const TValue value = property->GetValue ? property->GetValue(*AItem) : TValue();
        // For example, editors returning 32, 32 and 0 give a field group of height 64.
        total += AddPropertyEditor(AItem, *property, value);
    }
    FGrp_Fields->resize(FGrp_Fields->width(), total);
    // The scroll box recomputes its content height for the resized field group and the frames just
    // shown.
    FVertScrollBox->Realign();
}

// Returns the height the editor adds to the field group. The kinds edited by a list frame load and
// show that frame instead and add 0. Events get no editor.
int TInventoryEditorFrame::AddPropertyEditor(TTarvaneInventoryCustomItem* AItem, const TPublishedProperty& AProperty,
                                             const TValue& AValue) {
    const std::string& name = AProperty.Name;
    const bool writable = AProperty.Writable;
    switch (AProperty.Type) {
    case TPropertyType::Text:
        return AddTextEditor(FGrp_Fields, name, AValue, writable);
    case TPropertyType::Boolean:
        return AddBooleanEditor(FGrp_Fields, name, AValue, writable);
    case TPropertyType::Enumeration:
        return AddEnumerationEditor(FGrp_Fields, name, AProperty.EnumNames, AValue, writable);
    case TPropertyType::Integer:
        return AddIntegerEditor(FGrp_Fields, name, AValue, writable);
    case TPropertyType::Single:
        return AddFloatEditor(FGrp_Fields, name, AValue, writable);
    case TPropertyType::GroupReference:
    case TPropertyType::TemplateReference:
        return AddReferenceEditor(FGrp_Fields, name, ReferenceChoices(ReferenceCollection(AItem, AProperty.Type)),
                                  AProperty.GetReference ? AProperty.GetReference(*AItem) : nullptr, writable);
    case TPropertyType::TypedValue:
        return AddValueEditor(name, AValue, writable);
    case TPropertyType::LanguageMap:
        FTranslation->LoadTranslations(AItem);
        FTranslation->show();
        return 0;
    case TPropertyType::Parameters:
        // An entry that is not a TTarvaneInventoryItem is passed as null, so the parameters grid
        // is shown empty.
        FParams->LoadParameters(dynamic_cast<TTarvaneInventoryItem*>(AItem));
        FParams->show();
        return 0;
    case TPropertyType::IngredientList:
        FIngredients->LoadIngredients(AItem);
        FIngredients->show();
        return 0;
    case TPropertyType::DependencyList:
        FDependencies->LoadDependencies(AItem);
        FDependencies->show();
        return 0;
    case TPropertyType::ResultItemList:
        FResultItems->LoadResultItems(AItem);
        FResultItems->show();
        return 0;
    case TPropertyType::Event:
        return 0;
    }
    return 0;
}

int TInventoryEditorFrame::AddValueEditor(const std::string& AName, const TValue& AValue, bool AWritable) {
    // The editor is chosen by the kind the value holds at build time, not by the property type.
    switch (AValue.Kind()) {
    case TValueKind::Text:
        return AddTextEditor(FGrp_Fields, AName, AValue, AWritable);
    case TValueKind::Boolean:
        return AddBooleanEditor(FGrp_Fields, AName, AValue, AWritable);
    case TValueKind::Enumeration:
        // A typed value knows only its own enumerator's name.
        return AddEnumerationEditor(FGrp_Fields, AName, {AValue.AsEnum().Name}, AValue, AWritable);
    case TValueKind::Integer:
    case TValueKind::Int64:
        return AddIntegerEditor(FGrp_Fields, AName, AValue, AWritable);
    case TValueKind::Single:
    case TValueKind::Double:
    // DateTime values get the float editor.
    case TValueKind::DateTime:
        return AddFloatEditor(FGrp_Fields, AName, AValue, AWritable);
    case TValueKind::TextList:
        return AddTextListEditor(FGrp_Fields, AName, AValue, AWritable);
    case TValueKind::Point:
    case TValueKind::PointF:
    case TValueKind::Point3D:
    case TValueKind::Vector3D:
        return AddVectorEditor(FGrp_Fields, AName, AValue, AWritable);
    // These return 0, so they add no height.
    default:
        // No value, and records without an editor (quaternions, matrices, colours).
        return 0;
    }
}

void TInventoryEditorFrame::ApplyFieldEditor(TTarvaneInventoryCustomItem* AItem, QWidget* AControl) {
    // The tag is either "name" or "name.component", split at the first dot. For example,
    // "Position.x" gives the name "Position" and the component "x", while "a.b.c" gives the name
    // "a" and the component "b.c".
    const std::string tag = TagString(AControl);
    // Controls without a tag, or a call without an entry, write nothing.
    if (tag.empty() || !AItem)
        return;
    const size_t dot = tag.find('.');
    const std::string name = dot == std::string::npos ? tag : tag.substr(0, dot);
    const std::string component = dot == std::string::npos ? std::string() : tag.substr(dot + 1);
    const TPublishedProperty* property = AItem->FindProperty(name);
    // A tag naming no published property of the entry writes nothing.
    if (!property)
        return;
    // The current value gives ReadFieldEditor the kind to read the control by.
    const TValue current = property->GetValue ? property->GetValue(*AItem) : TValue();
    WritePropertyValue(AItem, AControl, component, *property, current);
}

void TInventoryEditorFrame::WritePropertyValue(TTarvaneInventoryCustomItem* AItem, QWidget* AControl,
                                               const std::string& AComponent, const TPublishedProperty& AProperty,
                                               const TValue& ACurrent) {
    // The list, language-map and event kinds fall to the default case and write nothing here.
    switch (AProperty.Type) {
    case TPropertyType::Text:
    case TPropertyType::Boolean:
    case TPropertyType::Enumeration:
    case TPropertyType::Integer:
    case TPropertyType::Single:
    case TPropertyType::TypedValue:
        // A typed value is read by the kind it holds and stored back into the typed value.
        if (const std::optional<TValue> value = ReadFieldEditor(AControl, AComponent, ACurrent);
            value && AProperty.SetValue)
            AProperty.SetValue(*AItem, *value);
        return;
    case TPropertyType::GroupReference:
    case TPropertyType::TemplateReference: {
        // The list was filled when the panel was built: an entry removed since is not written.
        const TReferenceSelection selection = SelectedReference(AControl);
        const TTarvaneOwnedCollection* collection = ReferenceCollection(AItem, AProperty.Type);
        // A list with no selection, an entry without a collection or a property without a
        // reference setter writes nothing.
        if (!selection.Entry || !collection || !AProperty.SetReference)
            return;
        const TTarvaneCollectionItem* found = collection->FindItemID(selection.ID);
        // The reference is written only if the collection still holds that ID and the item found
        // is the very object that was selected. A different entry that now carries the same ID is
        // not written.
        if (found && dynamic_cast<const TTarvaneInventoryCustomItem*>(found) == selection.Entry)
            AProperty.SetReference(*AItem, selection.Entry);
        return;
    }
    default:
        return;
    }
}

} // namespace tarvane

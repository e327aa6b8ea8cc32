#pragma once
// Published properties: the ordered, typed list of editable properties of each entry class. The
// editor's property panel is built from these descriptors alone.

#include "platform/value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvane {

class TTarvaneInventoryCustomItem;

enum class TPropertyType {
    Text,
    Boolean,
    Integer,           // 32-bit signed
    Single,            // 32-bit float
    Enumeration,       // EnumNames in ordinal order
    TypedValue,        // a TValue of any kind
    LanguageMap,       // TTarvaneInventoryLanguageMap
    Parameters,        // TTarvaneInventoryParameters
    GroupReference,    // TTarvaneInventoryGroup
    TemplateReference, // TTarvaneInventoryItemTemplate
    IngredientList,    // TTarvaneInventoryIngredientList
    DependencyList,    // TTarvaneInventoryDependencyList
    ResultItemList,    // TTarvaneInventoryResultItemList
    Event,
};

struct TPublishedProperty {
    std::string Name{};
    TPropertyType Type = TPropertyType::Text;
    bool Writable = true;
    // For enumerations: the type's name and its value names in ordinal order.
    std::string EnumTypeName{};
    std::vector<std::string> EnumNames{};
    // Value access for the simple types (text, Boolean, integer, float, enumeration, typed value).
    std::function<TValue(const TTarvaneInventoryCustomItem&)> GetValue{};
    std::function<void(TTarvaneInventoryCustomItem&, const TValue&)> SetValue{};
    // Access for references to a group or a template.
    std::function<TTarvaneInventoryCustomItem*(const TTarvaneInventoryCustomItem&)> GetReference{};
    std::function<void(TTarvaneInventoryCustomItem&, TTarvaneInventoryCustomItem*)> SetReference{};
};

// The properties of a class: its own, in declaration order, then those of its bases.
using TPublishedProperties = std::vector<const TPublishedProperty*>;

// Builds a class's list from the properties it declares and its base class's list.
TPublishedProperties ChainPublishedProperties(const std::vector<TPublishedProperty>& ADeclared,
                                              const TPublishedProperties& ABase);

// The property of that name in the list, or none.
const TPublishedProperty* FindPublishedProperty(const TPublishedProperties& AProperties, std::string_view AName);

} // namespace tarvane

/*
 * Converts parameter maps to and from their JSON object form and, for inventory parameters, to and
 * from "param" XML elements. ValueToJSON and ValueFromJSON map each value kind to a JSON number,
 * Boolean, string or record object and back. Records go through the shared record table, so their
 * component counts and ranges match the text form. The JSON readers clear the map first and add
 * pairs one at a time, so an EConvertError raised partway leaves the pairs already read. The XML
 * methods use the parameter text conversions for each element and hold the monitor for the whole
 * pass.
 */
#include "maps/parameters_map.h"

#include "maps/json_text.h"
#include "maps/parameter_text.h"
#include "maps/record_components.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "xml/node.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <mutex> // lock_guard
#include <vector>

namespace tarvane {

namespace {

using json = nlohmann::ordered_json;

json RecordToJSON(const TValue& AValue, const TRecordType& AType) {
    json components = json::array();
    for (const double component : RecordComponents(AValue)) {
        // TPoint coordinates are written as the exact integers they are; widening them to a single
        // first would round away coordinates beyond 2^24.
        if (AType.IntegerComponents)
            components.push_back(static_cast<int64_t>(component));
        else
            components.push_back(FloatToJSON(component));
    }
    json record = json::object();
    // ordered_json keeps insertion order, so "Class" is always written before "FloatArrayValue".
    record["Class"] = AType.Name;
    record["FloatArrayValue"] = std::move(components);
    return record;
}

json ValueToJSON(const TValue& AValue) {
    switch (AValue.Kind()) {
    case TValueKind::Integer:
        return AValue.AsInteger();
    // Written in full: cutting a 64-bit value to 32 bits would lose it.
    case TValueKind::Int64:
        return AValue.AsInt64();
    case TValueKind::Single:
    case TValueKind::Double:
    case TValueKind::DateTime:
        // A date-time is written as its bare day count; reading it back through NumberFromJSON
        // gives a double, not a date-time.
        return FloatToJSON(AValue.AsExtended());
    case TValueKind::Boolean:
        return AValue.AsBoolean();
    case TValueKind::Enumeration:
        // JSON has no enumeration type, so the ordinal is written and comes back as an integer.
        return AValue.AsEnum().Ordinal;
    case TValueKind::Text:
        return AValue.AsString();
    default:
        break;
    }
    if (const TRecordType* type = RecordTypeOf(AValue.Kind()))
        return RecordToJSON(AValue, *type);
    // Empty values, text lists and any other kinds become null, and ValueFromJSON reads null back
    // as the empty value.
    return nullptr;
}

// A record object. "FloatArrayValue" must be an array of numbers; too few entries for the named type
// give the empty value rather than components made up.
TValue RecordFromJSON(const json& AObject) {
    const auto array = AObject.find("FloatArrayValue");
    // A missing or non-array "FloatArrayValue" gives the empty value before the class name is
    // looked at.
    if (array == AObject.end() || !array->is_array())
        return TValue();
    std::vector<double> entries;
    entries.reserve(array->size());
    for (const json& entry : *array) {
        // The entries are checked before "Class", so a non-number entry raises even when the class
        // name is unknown.
        if (!entry.is_number())
            throw EConvertError(std::string("Invalid type conversion from ") + entry.type_name() + " to Single");
        entries.push_back(entry.get<double>());
    }
    const auto name = AObject.find("Class");
    if (name == AObject.end() || !name->is_string())
        return TValue();
    const TRecordType* type = FindRecordType(name->get_ref<const std::string&>());
    // Surplus entries are ignored; for example, a TPointF with three entries uses the first two.
    if (!type || entries.size() < static_cast<size_t>(type->ComponentCount))
        return TValue();
    std::vector<double> components(static_cast<size_t>(type->ComponentCount));
    // For TPoint, 2.5 becomes 2, while 3e9 exceeds the 32-bit range and raises.
    for (size_t i = 0; i < components.size(); ++i)
        if (!TryComponentOf(*type, entries[i], components[i]))
            throw EConvertError("Invalid type conversion: " + FloatToStr(entries[i]) + " is out of the range of " +
                                (type->IntegerComponents ? "Integer" : "Single"));
    return MakeRecord(*type, components);
}

// A number is an integer when its value is one (ParseJSONValue turns texts with "." into floats):
// a 32-bit integer when it fits, a 64-bit integer beyond, a double beyond that.
TValue NumberFromJSON(const json& ANumber) {
    // A float stays a double even when it is whole, so 2.0 read as a float stays a double.
    if (ANumber.is_number_float())
        return TValue(ANumber.get<double>());
    // An unsigned value above the int64 maximum, such as 18446744073709551615, cannot be held as
    // an int64 and becomes a double.
    if (ANumber.is_number_unsigned() &&
        ANumber.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return TValue(ANumber.get<double>());
    const int64_t value = ANumber.get<int64_t>();
    // 42 becomes a 32-bit integer; 5000000000 becomes a 64-bit integer.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return TValue(static_cast<int32_t>(value));
    return TValue(value);
}

TValue ValueFromJSON(const json& AValue) {
    switch (AValue.type()) {
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return NumberFromJSON(AValue);
    case json::value_t::boolean:
        return TValue(AValue.get<bool>());
    case json::value_t::string:
        return TValue(AValue.get<std::string>());
    case json::value_t::object:
        return RecordFromJSON(AValue);
    default:
        // Null, arrays and any other JSON types give the empty value.
        return TValue();
    }
}

bool HasAttribute(const TVk_XmlElement* AElement, std::string_view AName) {
    return AElement->attributes() && AElement->attributes()->find(AName);
}

} // namespace

void TTarvaneParametersMap::Assign(const TTarvaneParametersMap* ASource) {
    AssignPairs(ASource);
}

json TTarvaneParametersMap::ToJSON() const {
    std::vector<std::pair<std::string, json>> pairs;
    for (const auto& [name, value] : *this)
        pairs.emplace_back(name, ValueToJSON(value));
    return JSONPairsObject(std::move(pairs));
}

void TTarvaneParametersMap::FromJSON(const json* AData) {
    Clear();
    ForEachJSONPair(AData, [this](const json& AKey, const json& AValue) {
        // A numeric key is stored as its text; any other key type skips the pair.
        if (AKey.is_string() || AKey.is_number())
            AddOrSetValue(AKey.is_string() ? AKey.get<std::string>() : JSONNumberText(AKey), ValueFromJSON(AValue));
    });
}

std::string TTarvaneParametersMap::ToJSONText() const {
    return JSONToText(ToJSON());
}

void TTarvaneParametersMap::FromJSONText(std::string_view AText) {
    // Cleared first, so text that does not parse leaves the map empty rather than keeping old
    // pairs.
    Clear();
    const std::optional<json> data = ParseJSONValue(AText);
    if (!data)
        return;
    if (!data->is_object())
        throw EConvertError("Invalid type conversion: the JSON value is not an object");
    FromJSON(&*data);
}

void TTarvaneInventoryParameters::ToXml(TVk_XmlElement* AParent) const {
    if (!AParent)
        throw EArgumentError("ToXml: no parent element given");
    // Held for the whole loop, so the elements reflect one state of the map.
    std::lock_guard<std::recursive_mutex> guard(Monitor());
    for (const auto& [name, value] : *this) {
        TVk_XmlElement* element = AddXmlElement(AParent, "param");
        element->setAttributeRaw("id", name);
        // For example, TPoint{3, -4} is written as "TPoint(3, -4)".
        element->setRawValue(ParameterValueToText(value));
    }
}

void TTarvaneInventoryParameters::FromXml(const TVk_XmlElement* ANode) {
    // The lock is taken before Clear, so other monitor holders see either the old contents or the
    // new, never a half-read map.
    std::lock_guard<std::recursive_mutex> guard(Monitor());
    Clear();
    // Clear has already run, so a null node or one without children leaves the map empty.
    if (!ANode || !ANode->nodes())
        return;
    for (const TVk_XmlElement* child : *ANode->nodes())
        if (child->name() == "param" && HasAttribute(child, "id"))
            AddOrSetValue(child->getAttributeRaw("id"), ParameterValueFromXml(child->value()));
}

} // namespace tarvane

#pragma once
// TTarvaneParametersMap: the named, typed parameters of an inventory item, with their JSON form;
// TTarvaneInventoryParameters adds the XML form of the inventory file.

#include "maps/dictionary.h"
#include "platform/value.h"

#include <nlohmann/json_fwd.hpp> // ordered_json

#include <string>
#include <string_view>

namespace tarvane {

class TVk_XmlElement;

// Parameter name (exact, case-sensitive) to typed value.
class TTarvaneParametersMap : public TTarvaneDictionary<TValue> {
public:
    // Replaces the contents by a copy of ASource's pairs, holding this map's monitor; no source
    // empties the map.
    virtual void Assign(const TTarvaneParametersMap* ASource);

    // {"Values": [{"Key": name, "Value": value}, ...]} in enumeration order. Integers and enumeration
    // ordinals are numbers, Booleans true or false, floats numbers (see FloatToJSON), texts strings,
    // the eight records {"Class": type name, "FloatArrayValue": [components]}; everything else null.
    nlohmann::ordered_json ToJSON() const;
    // Replaces the contents by the pairs AData holds; no data, or data of another shape, leaves the
    // map empty. Raises EConvertError for a record component that is not a number or lies beyond its
    // type's range; the pairs read before stay.
    void FromJSON(const nlohmann::ordered_json* AData);

    // ToJSON as compact text.
    std::string ToJSONText() const;
    // Clears the map and reads the JSON form from a text: a text that is not JSON leaves the map empty,
    // JSON that is not an object raises EConvertError.
    void FromJSONText(std::string_view AText);
};

// The parameters of an inventory item, with the XML form of the inventory file: one element
// <param id="name">text form</param> per pair (see ParameterValueToText).
class TTarvaneInventoryParameters : public TTarvaneParametersMap {
public:
    // Appends one "param" element per pair to AParent, holding the monitor. Raises EArgumentError
    // without a parent.
    virtual void ToXml(TVk_XmlElement* AParent) const;
    // Replaces the contents by the "param" children of ANode that carry an "id", holding the monitor;
    // other children are skipped, and no node leaves the map empty.
    virtual void FromXml(const TVk_XmlElement* ANode);
};

} // namespace tarvane

#pragma once
// TTarvaneLanguageMap: an entry's display names by language code, with their XML and JSON forms;
// TTarvaneInventoryLanguageMap, the name map of an inventory entry; and the table of language codes.

#include "maps/dictionary.h"

#include <nlohmann/json_fwd.hpp> // ordered_json

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvane {

class TVk_XmlElement;

// The code of a language number: 0 "en-us", 1 "en-uk", 2 "de-de", 3 "de-at", 4 "de-ch"; any other
// number gives "en-us".
std::string LanguageCodeOf(int32_t ANumber);

// Language code (any text, exact, case-sensitive) to text.
class TTarvaneLanguageMap : public TTarvaneDictionary<std::string> {
public:
    // Reads pairs, holding the monitor. When ANode has children, the map is cleared and filled from
    // its "lang" children that carry an "id": the text is the first CDATA child's, or the element's
    // own text when it has no children (one whose children hold no CDATA gives nothing). When ANode
    // has no children, its own text is added under its "id" attribute, or else its "lang" attribute,
    // keeping the pairs already present. Raises EArgumentError without a node.
    virtual void FromXml(const TVk_XmlElement* ANode);
    // Appends one <lang id="code"> element per pair, holding its text in a CDATA section, to a new
    // element ATagName (with type="multilingual") appended to AParent when ACreateTag is set, or else
    // to AParent itself; returns the element that received them. Holds the monitor. Raises
    // EArgumentError without a parent.
    virtual TVk_XmlElement* ToXml(const std::string& ATagName, bool ACreateTag, TVk_XmlElement* AParent) const;
    // Replaces the contents by a copy of ASrc's pairs, holding this map's monitor; no source empties
    // the map.
    virtual void Assign(const TTarvaneLanguageMap* ASrc);

    // {"Values": [{"Key": code, "Value": text}, ...]} in enumeration order.
    nlohmann::ordered_json ToJSON() const;
    // Replaces the contents by the pairs of AData whose "Key" and "Value" are strings or numbers;
    // other elements are skipped, and no data leaves the map empty.
    void FromJSON(const nlohmann::ordered_json* AData);

    // ToJSON as compact text.
    std::string ToJSONText() const;
    // Clears the map and reads the JSON form from a text: a text that is not JSON leaves the map empty,
    // JSON that is not an object raises EConvertError.
    void FromJSONText(std::string_view AText);
};

// The name map of an inventory entry.
class TTarvaneInventoryLanguageMap : public TTarvaneLanguageMap {
public:
    using TTarvaneLanguageMap::ToXml;
    // Writes the "lang" elements straight into AParent (the entry's "name" element).
    virtual void ToXml(TVk_XmlElement* AParent) const;
};

} // namespace tarvane

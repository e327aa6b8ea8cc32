/*
 * Moves a language map's code-to-text pairs between XML elements, the ordered JSON object form and
 * JSON text, and maps a language number to its code. The XML reader and writer hold the
 * dictionary's monitor for the whole pass. The JSON readers clear the map first and then add each
 * pair whose key and value are strings or numbers. FromJSONText parses the text and checks that it
 * is an object before handing it to FromJSON. The inventory subclass's ToXml writes the "lang"
 * elements straight into its parent.
 */
#include "maps/language_map.h"

#include "maps/json_text.h"
#include "platform/exceptions.h"
#include "xml/node.h"

#include <nlohmann/json.hpp>

#include <array>
#include <mutex> // lock_guard
#include <optional>

namespace tarvane {

namespace {

using json = nlohmann::ordered_json;

// The index is the language number; LanguageCodeOf falls back to entry 0 for any number outside 0
// to 4.
constexpr std::array<const char*, 5> kLanguageCodes = {"en-us", "en-uk", "de-de", "de-at", "de-ch"};

bool HasAttribute(const TVk_XmlElement* AElement, std::string_view AName) {
    // An element may have no attribute list at all, so that pointer is tested before the lookup.
    return AElement->attributes() && AElement->attributes()->find(AName);
}

bool HasChildren(const TVk_XmlElement* AElement) {
    return AElement->nodes() && AElement->nodes()->count() > 0;
}

// Precondition: AElement has a child list, which callers establish through HasChildren first.
// Returns the first vkData child, the kind ToXml gives the text holder it writes.
const TVk_XmlElement* FirstDataChild(const TVk_XmlElement* AElement) {
    for (const TVk_XmlElement* child : *AElement->nodes())
        if (child->kind() == vkData)
            return child;
    return nullptr;
}

// A string's text, or a number's text as the JSON writer writes it.
std::optional<std::string> TextOf(const json& AValue) {
    if (AValue.is_string())
        return AValue.get<std::string>();
    if (AValue.is_number())
        return JSONNumberText(AValue);
    // Booleans, null, arrays and objects give nothing, so FromJSON skips that pair.
    return std::nullopt;
}

} // namespace

std::string LanguageCodeOf(int32_t ANumber) {
    // The range test is done in 32 bits before indexing: -1 and 5 both give "en-us", while 2 gives
    // "de-de".
    if (ANumber < 0 || ANumber >= static_cast<int32_t>(kLanguageCodes.size()))
        return kLanguageCodes[0];
    return kLanguageCodes[static_cast<size_t>(ANumber)];
}

void TTarvaneLanguageMap::FromXml(const TVk_XmlElement* ANode) {
    if (!ANode)
        throw EArgumentError("FromXml: no element given");
    // Held across the whole read, so other holders of the monitor never see the map between
    // clearing and refilling.
    std::lock_guard<std::recursive_mutex> guard(Monitor());
    // A leaf element is merged into the present contents as one pair. For example, <name
    // id="de-de">Hallo</name> sets "de-de" to "Hallo". "id" wins when both attributes are present.
    if (!HasChildren(ANode)) {
        if (HasAttribute(ANode, "id"))
            AddOrSetValue(ANode->getAttributeRaw("id"), std::string(ANode->getRawValue()));
        else if (HasAttribute(ANode, "lang"))
            AddOrSetValue(ANode->getAttributeRaw("lang"), std::string(ANode->getRawValue()));
        return;
    }
    // Clearing happens only in this branch, so reading a container replaces the contents while
    // reading a leaf merges into them.
    Clear();
    for (const TVk_XmlElement* child : *ANode->nodes()) {
        // Only "lang" children with an "id" count; any other child is skipped without error.
        if (child->name() != "lang" || !HasAttribute(child, "id"))
            continue;
        // A childless lang element contributes its own text; one whose children hold no vkData
        // child adds nothing.
        if (!HasChildren(child)) {
            AddOrSetValue(child->getAttributeRaw("id"), std::string(child->getRawValue()));
        } else if (const TVk_XmlElement* data = FirstDataChild(child)) {
            AddOrSetValue(child->getAttributeRaw("id"), std::string(data->getRawValue()));
        }
    }
}

TVk_XmlElement* TTarvaneLanguageMap::ToXml(const std::string& ATagName, bool ACreateTag,
                                           TVk_XmlElement* AParent) const {
    if (!AParent)
        throw EArgumentError("ToXml: no parent element given");
    std::lock_guard<std::recursive_mutex> guard(Monitor());
    // Every element made here is owned by the element it is appended to.
    TVk_XmlElement* target = AParent;
    // With ACreateTag false, ATagName is ignored and the lang elements go directly into AParent.
    if (ACreateTag) {
        target = AddXmlElement(AParent, ATagName);
        target->setAttributeRaw("type", "multilingual");
    }
    for (const auto& [code, text] : *this) {
        TVk_XmlElement* lang = AddXmlElement(target, "lang");
        lang->setAttributeRaw("id", code);
        // An unnamed child marked vkData holds the text, which is the child FromXml later finds
        // with FirstDataChild.
        TVk_XmlElement* data = AddXmlElement(lang, "");
        data->setKind(vkData);
        data->setRawValue(text);
    }
    return target;
}

void TTarvaneLanguageMap::Assign(const TTarvaneLanguageMap* ASrc) {
    AssignPairs(ASrc);
}

json TTarvaneLanguageMap::ToJSON() const {
    std::vector<std::pair<std::string, json>> pairs;
    for (const auto& [code, text] : *this)
        pairs.emplace_back(code, text);
    return JSONPairsObject(std::move(pairs));
}

void TTarvaneLanguageMap::FromJSON(const json* AData) {
    // The map is cleared before reading, so a null AData leaves it empty. This method does not
    // take the monitor itself.
    Clear();
    ForEachJSONPair(AData, [this](const json& AKey, const json& AValue) {
        std::optional<std::string> code = TextOf(AKey);
        std::optional<std::string> text = TextOf(AValue);
        if (code && text)
            AddOrSetValue(*code, std::move(*text));
    });
}

std::string TTarvaneLanguageMap::ToJSONText() const {
    return JSONToText(ToJSON());
}

void TTarvaneLanguageMap::FromJSONText(std::string_view AText) {
    Clear();
    // Text that is not JSON, such as "abc", empties the map without raising; "[1]" parses but
    // raises below because an array is not an object.
    const std::optional<json> data = ParseJSONValue(AText);
    if (!data)
        return;
    if (!data->is_object())
        throw EConvertError("Invalid type conversion: the JSON value is not an object");
    FromJSON(&*data);
}

void TTarvaneInventoryLanguageMap::ToXml(TVk_XmlElement* AParent) const {
    // An empty tag name with ACreateTag false writes into AParent itself; the returned element is
    // AParent and is dropped.
    TTarvaneLanguageMap::ToXml("", false, AParent);
}

} // namespace tarvane

#pragma once
// JSON text for the maps' JSON forms: parsing that keeps the integer-or-float decision of a number's
// text, writing floats in the 15-digit notation, and the texts of numbers used as keys or values.

#include <nlohmann/json_fwd.hpp> // ordered_json: objects keep their members in insertion order

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvane {

// Parses a JSON text; none when the text is not JSON (trailing text included).
// A number is a float in the result exactly when its text holds a "." or its value is not a whole
// number; any other number (1e5 included) becomes an integer, or a float when it lies beyond the
// 64-bit range. Members repeated in an object keep the last value.
std::optional<nlohmann::ordered_json> ParseJSONValue(std::string_view AText);

// The compact JSON text of a value. Bytes that are not UTF-8 are written as U+FFFD.
std::string JSONToText(const nlohmann::ordered_json& AValue);

// A float as a JSON number: rounded to 15 significant digits, and an integer when that leaves no
// fraction (2.0 gives 2, the single 0.1 gives 0.100000001490116). JSON has no NaN or infinity; those
// give null.
nlohmann::ordered_json FloatToJSON(double AValue);

// The text of a JSON number: integers in decimal, floats as the JSON writer writes them.
std::string JSONNumberText(const nlohmann::ordered_json& ANumber);

// The JSON form shared by both maps: {"Values": [{"Key": key, "Value": value}, ...]} in the given order.
nlohmann::ordered_json JSONPairsObject(std::vector<std::pair<std::string, nlohmann::ordered_json>> APairs);

// Calls AVisit with the "Key" and "Value" of each element of that form, in array order. No data, data
// that is not an object, a missing or non-array "Values", elements that are not objects and elements
// without both members are passed over.
void ForEachJSONPair(const nlohmann::ordered_json* AData,
                     const std::function<void(const nlohmann::ordered_json& AKey,
                                              const nlohmann::ordered_json& AValue)>& AVisit);

} // namespace tarvane

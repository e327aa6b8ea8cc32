#include "maps/json_text.h"

#include "platform/format_settings.h"
#include "platform/number_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility> // forward, move
#include <vector>

namespace tarvane {

namespace {

using json = nlohmann::ordered_json;

// 2^63: the first magnitude beyond the 64-bit signed range, exactly representable as a double.
constexpr double kInt64Limit = 9223372036854775808.0;

bool IsWholeInt64(double AValue) {
    return std::trunc(AValue) == AValue && AValue >= -kInt64Limit && AValue < kInt64Limit;
}

// Builds the document from the parser's events. nlohmann's own builder loses the text of a number;
// this one sees it and stores a number written without "." whose value is whole (1e5) as an integer,
// so that the maps can tell integers from floats by the value's type alone.
class TJSONBuilder {
public:
    explicit TJSONBuilder(json& ARoot) : FRoot(ARoot) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool AValue) { return Put(AValue); }
    bool number_integer(json::number_integer_t AValue) { return Put(AValue); }
    bool number_unsigned(json::number_unsigned_t AValue) { return Put(AValue); }
    bool number_float(json::number_float_t AValue, const json::string_t& AText) {
        if (AText.find('.') == std::string::npos && IsWholeInt64(AValue))
            return Put(static_cast<json::number_integer_t>(AValue));
        return Put(AValue);
    }
    bool string(json::string_t& AValue) { return Put(std::move(AValue)); }
    bool binary(json::binary_t&) { return false; }

    bool start_object(std::size_t) {
        FStack.push_back(Slot());
        *FStack.back() = json::object();
        return true;
    }
    bool key(json::string_t& AKey) {
        FMember = &(*FStack.back())[AKey];
        return true;
    }
    bool end_object() {
        FStack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        FStack.push_back(Slot());
        *FStack.back() = json::array();
        return true;
    }
    bool end_array() {
        FStack.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    // Where the next value goes: the root, a new element of the open array, or the member just named
    // in the open object. Only the innermost open container grows, so the pointers to the enclosing
    // ones stay valid.
    json* Slot() {
        if (FStack.empty())
            return &FRoot;
        json& container = *FStack.back();
        if (container.is_array()) {
            container.push_back(nullptr);
            return &container.back();
        }
        return FMember;
    }

    template <class T> bool Put(T&& AValue) {
        *Slot() = json(std::forward<T>(AValue));
        return true;
    }

    json& FRoot;
    std::vector<json*> FStack;
    json* FMember = nullptr;
};

} // namespace

std::optional<json> ParseJSONValue(std::string_view AText) {
    json result;
    TJSONBuilder builder(result);
    if (!json::sax_parse(AText, &builder))
        return std::nullopt;
    return result;
}

std::string JSONToText(const json& AValue) {
    return AValue.dump(-1, ' ', false, json::error_handler_t::replace);
}

json FloatToJSON(double AValue) {
    if (!std::isfinite(AValue))
        return nullptr;
    static const TFormatSettings format = TFormatSettings::Create("en-US");
    double rounded = 0.0;
    if (!TryStrToFloat(FloatToStr(AValue, format), rounded, format))
        rounded = AValue;
    if (IsWholeInt64(rounded))
        return static_cast<int64_t>(rounded);
    return rounded;
}

std::string JSONNumberText(const json& ANumber) {
    return ANumber.dump();
}

nlohmann::ordered_json JSONPairsObject(std::vector<std::pair<std::string, nlohmann::ordered_json>> APairs) {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (auto& [key, value] : APairs) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["Key"] = key;
        element["Value"] = std::move(value);
        values.push_back(std::move(element));
    }
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    result["Values"] = std::move(values);
    return result;
}

void ForEachJSONPair(const nlohmann::ordered_json* AData,
                     const std::function<void(const nlohmann::ordered_json& AKey,
                                              const nlohmann::ordered_json& AValue)>& AVisit) {
    if (!AData || !AData->is_object())
        return;
    const auto values = AData->find("Values");
    if (values == AData->end() || !values->is_array())
        return;
    for (const nlohmann::ordered_json& element : *values) {
        if (!element.is_object())
            continue;
        const auto key = element.find("Key");
        const auto value = element.find("Value");
        if (key != element.end() && value != element.end())
            AVisit(*key, *value);
    }
}

} // namespace tarvane

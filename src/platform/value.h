#pragma once
// TValue: a value that carries its kind and can be copied, compared and shown as text.

#include "platform/number_text.h"
#include "platform/records.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tarvane {

enum class TValueKind : uint8_t {
    Empty,
    Integer,     // 32-bit signed
    Int64,       // 64-bit signed
    Single,      // 32-bit float
    Double,      // 64-bit float
    DateTime,    // days since 30 December 1899
    Boolean,
    Enumeration, // any other enumeration: ordinal and enumerator name
    Text,
    TextList,
    Point,
    PointF,
    Point3D,
    Vector3D,
    Quaternion3D,
    Matrix,
    Matrix3D,
    AlphaColorF,
};

// A value of an enumeration type other than Boolean.
struct TEnumValue {
    std::string TypeName;
    int32_t Ordinal = 0;
    std::string Name;
    bool operator==(const TEnumValue&) const = default;
};

using TTextList = std::vector<std::string>;

class TValue {
public:
    TValue() = default;
    TValue(int32_t AValue) : FData(AValue) {}
    TValue(int64_t AValue) : FData(AValue) {}
    TValue(float AValue) : FData(AValue) {}
    TValue(double AValue) : FData(AValue) {}
    TValue(TDateTime AValue) : FData(AValue) {}
    TValue(bool AValue) : FData(AValue) {}
    TValue(TEnumValue AValue) : FData(std::move(AValue)) {}
    TValue(std::string AValue) : FData(std::move(AValue)) {}
    TValue(const char* AValue) : FData(std::string(AValue)) {}
    TValue(TTextList AValue) : FData(std::move(AValue)) {}
    TValue(TPoint AValue) : FData(AValue) {}
    TValue(TPointF AValue) : FData(AValue) {}
    TValue(TPoint3D AValue) : FData(AValue) {}
    TValue(TVector3D AValue) : FData(AValue) {}
    TValue(TQuaternion3D AValue) : FData(AValue) {}
    TValue(TMatrix AValue) : FData(AValue) {}
    TValue(TMatrix3D AValue) : FData(AValue) {}
    TValue(TAlphaColorF AValue) : FData(AValue) {}

    TValueKind Kind() const { return static_cast<TValueKind>(FData.index()); }
    bool IsEmpty() const { return Kind() == TValueKind::Empty; }
    bool IsInteger() const { return Kind() == TValueKind::Integer || Kind() == TValueKind::Int64; }
    // Single, double or date-time.
    bool IsFloat() const;
    bool IsRecord() const { return Kind() >= TValueKind::Point; }

    // The checked accessors raise EConvertError when the value is of another kind.
    int32_t AsInteger() const;   // integers within the 32-bit range
    int64_t AsInt64() const;     // integers
    double AsExtended() const;   // integers and floats
    bool AsBoolean() const;      // Booleans
    std::string AsString() const; // texts, and the empty value as empty text
    const TEnumValue& AsEnum() const;
    const TTextList& AsTextList() const;

    // The record held, or EConvertError.
    template <class T>
    const T& AsRecord() const {
        if (const T* record = std::get_if<T>(&FData))
            return *record;
        ThrowConvertError("record");
    }

    // The value as text: integers in decimal, floats in the general 15-digit form, Booleans "True" or
    // "False", enumerations by name, texts unchanged, text lists one per line, records "(x, y, ...)".
    std::string ToString() const;

    bool operator==(const TValue&) const = default;

private:
    [[noreturn]] void ThrowConvertError(const char* ATarget) const;

    std::variant<std::monostate, int32_t, int64_t, float, double, TDateTime, bool, TEnumValue, std::string,
                 TTextList, TPoint, TPointF, TPoint3D, TVector3D, TQuaternion3D, TMatrix, TMatrix3D, TAlphaColorF>
        FData;
};

// The name of a value kind, for messages.
const char* ValueKindName(TValueKind AKind);

} // namespace tarvane

/*
 * Implements TValue's checked accessors and its text form. Each accessor looks for its own variant
 * alternatives and returns the value, or calls ThrowConvertError, which raises EConvertError
 * naming the held kind (through ValueKindName) and the requested target. ToString switches on
 * Kind(), which is the variant index cast to TValueKind, so its cases hold only while the
 * variant's alternatives are declared in the enum's order. The float components of records are
 * turned to text by two joining helpers built on FloatToStr.
 */
#include "platform/value.h"

#include "platform/exceptions.h"

#include <limits>

namespace tarvane {

namespace {

// Writes the components in parentheses with ", " only between them: three components give two
// separators, and an empty list gives "()".
std::string JoinComponents(std::initializer_list<float> AComponents) {
    std::string out = "(";
    bool first = true;
    for (float component : AComponents) {
        if (!first)
            out += ", ";
        out += FloatToStr(component);
        first = false;
    }
    return out + ")";
}

// The same joining for a fixed-size array such as a matrix's cells; N comes from the array type,
// so every cell is written in index order.
template <size_t N>
std::string JoinArray(const std::array<float, N>& AComponents) {
    std::string out = "(";
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += ", ";
        out += FloatToStr(AComponents[i]);
    }
    return out + ")";
}

} // namespace

// The names are the type names used in conversion messages; "unknown" covers a value outside the
// enumerators.
const char* ValueKindName(TValueKind AKind) {
    switch (AKind) {
    case TValueKind::Empty: return "empty";
    case TValueKind::Integer: return "Integer";
    case TValueKind::Int64: return "Int64";
    case TValueKind::Single: return "Single";
    case TValueKind::Double: return "Double";
    case TValueKind::DateTime: return "TDateTime";
    case TValueKind::Boolean: return "Boolean";
    case TValueKind::Enumeration: return "enumeration";
    case TValueKind::Text: return "string";
    case TValueKind::TextList: return "TStrings";
    case TValueKind::Point: return "TPoint";
    case TValueKind::PointF: return "TPointF";
    case TValueKind::Point3D: return "TPoint3D";
    case TValueKind::Vector3D: return "TVector3D";
    case TValueKind::Quaternion3D: return "TQuaternion3D";
    case TValueKind::Matrix: return "TMatrix";
    case TValueKind::Matrix3D: return "TMatrix3D";
    case TValueKind::AlphaColorF: return "TAlphaColorF";
    }
    return "unknown";
}

// For example, AsBoolean on a Text value raises "Invalid type conversion from string to Boolean".
void TValue::ThrowConvertError(const char* ATarget) const {
    throw EConvertError(std::string("Invalid type conversion from ") + ValueKindName(Kind()) + " to " + ATarget);
}

// A date-time counts as a float because it is held as a day count (its Value, as AsExtended reads
// it).
bool TValue::IsFloat() const {
    const TValueKind kind = Kind();
    return kind == TValueKind::Single || kind == TValueKind::Double || kind == TValueKind::DateTime;
}

// Two separate checks, both raising with target "Integer": the kind must be Integer or Int64, and
// the value must fit 32 bits, so an Int64 of 3000000000 (above 2147483647) is refused.
int32_t TValue::AsInteger() const {
    if (!IsInteger())
        ThrowConvertError("Integer");
    const int64_t value = AsInt64();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        ThrowConvertError("Integer");
    return static_cast<int32_t>(value);
}

// An Integer is widened to 64 bits. ThrowConvertError does not return, so the function needs no
// final return.
int64_t TValue::AsInt64() const {
    if (const int32_t* value = std::get_if<int32_t>(&FData))
        return *value;
    if (const int64_t* value = std::get_if<int64_t>(&FData))
        return *value;
    ThrowConvertError("Int64");
}

// Every integer and float kind converts; an Int64 above 2^53 may lose precision in the double, and
// a DateTime gives its raw day count.
double TValue::AsExtended() const {
    switch (Kind()) {
    case TValueKind::Integer: return std::get<int32_t>(FData);
    case TValueKind::Int64: return static_cast<double>(std::get<int64_t>(FData));
    case TValueKind::Single: return std::get<float>(FData);
    case TValueKind::Double: return std::get<double>(FData);
    case TValueKind::DateTime: return std::get<TDateTime>(FData).Value;
    default: ThrowConvertError("Extended");
    }
}

// Only a held bool converts; numbers and texts are refused rather than read as truth values.
bool TValue::AsBoolean() const {
    if (const bool* value = std::get_if<bool>(&FData))
        return *value;
    ThrowConvertError("Boolean");
}

// The empty value is the one non-text kind that converts, to an empty string; numbers and other
// kinds raise.
std::string TValue::AsString() const {
    if (IsEmpty())
        return {};
    if (const std::string* value = std::get_if<std::string>(&FData))
        return *value;
    ThrowConvertError("string");
}

const TEnumValue& TValue::AsEnum() const {
    if (const TEnumValue* value = std::get_if<TEnumValue>(&FData))
        return *value;
    ThrowConvertError("enumeration");
}

const TTextList& TValue::AsTextList() const {
    if (const TTextList* value = std::get_if<TTextList>(&FData))
        return *value;
    ThrowConvertError("TStrings");
}

// Each case reads the alternative that Kind() names, so std::get cannot fail here.
std::string TValue::ToString() const {
    switch (Kind()) {
    case TValueKind::Empty: return {};
    case TValueKind::Integer: return std::to_string(std::get<int32_t>(FData));
    case TValueKind::Int64: return std::to_string(std::get<int64_t>(FData));
    case TValueKind::Single: return FloatToStr(std::get<float>(FData));
    case TValueKind::Double: return FloatToStr(std::get<double>(FData));
    case TValueKind::DateTime: return DateTimeToStr(std::get<TDateTime>(FData));
    case TValueKind::Boolean: return std::get<bool>(FData) ? "True" : "False";
    case TValueKind::Enumeration: return std::get<TEnumValue>(FData).Name;
    case TValueKind::Text: return std::get<std::string>(FData);
    // Every line, the last one included, is followed by CR LF; an empty list gives empty text.
    case TValueKind::TextList: {
        std::string out;
        for (const std::string& line : std::get<TTextList>(FData))
            out += line + "\r\n";
        return out;
    }
    // An integer point uses std::to_string, whereas the float records below go through FloatToStr.
    case TValueKind::Point: {
        const TPoint& p = std::get<TPoint>(FData);
        return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
    }
    case TValueKind::PointF: {
        const TPointF& p = std::get<TPointF>(FData);
        return JoinComponents({p.X, p.Y});
    }
    case TValueKind::Point3D: {
        const TPoint3D& p = std::get<TPoint3D>(FData);
        return JoinComponents({p.X, p.Y, p.Z});
    }
    case TValueKind::Vector3D: {
        const TVector3D& v = std::get<TVector3D>(FData);
        return JoinComponents({v.X, v.Y, v.Z, v.W});
    }
    case TValueKind::Quaternion3D: {
        const TQuaternion3D& q = std::get<TQuaternion3D>(FData);
        // The imaginary parts come first and the real part last.
        return JoinComponents({q.X, q.Y, q.Z, q.RealPart});
    }
    case TValueKind::Matrix: return JoinArray(std::get<TMatrix>(FData).M);
    case TValueKind::Matrix3D: return JoinArray(std::get<TMatrix3D>(FData).M);
    case TValueKind::AlphaColorF: {
        const TAlphaColorF& c = std::get<TAlphaColorF>(FData);
        return JoinComponents({c.R, c.G, c.B, c.A});
    }
    }
    // Reached only for a kind outside the enumerators.
    return {};
}

} // namespace tarvane

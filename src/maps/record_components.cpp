/*
 * Holds the table of the eight record types a parameter can hold and converts record values to and
 * from flat lists of double components. Names and value kinds are found by linear search over the
 * table. RecordComponents widens stored components to doubles without loss. TryComponentOf decides
 * what a number becomes under a type's component precision, and MakeRecord narrows components back
 * into a record. Callers therefore run TryComponentOf on each component before MakeRecord.
 */
#include "maps/record_components.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvane {

namespace {

// Each entry's count and integer flag must match the cases in RecordComponents and MakeRecord
// below.
constexpr std::array<TRecordType, 8> kRecordTypes = {{
    {"TPoint", TValueKind::Point, 2, true},
    {"TPointF", TValueKind::PointF, 2, false},
    {"TPoint3D", TValueKind::Point3D, 3, false},
    {"TVector3D", TValueKind::Vector3D, 4, false},
    {"TQuaternion3D", TValueKind::Quaternion3D, 4, false},
    {"TMatrix", TValueKind::Matrix, 9, false},
    {"TMatrix3D", TValueKind::Matrix3D, 16, false},
    {"TAlphaColorF", TValueKind::AlphaColorF, 4, false},
}};

template <size_t N> std::vector<double> Widen(const std::array<float, N>& AComponents) {
    return std::vector<double>(AComponents.begin(), AComponents.end());
}

std::vector<double> Widen(std::initializer_list<float> AComponents) {
    return std::vector<double>(AComponents.begin(), AComponents.end());
}

// A plain narrowing cast; callers have already made the value a single through TryComponentOf, so
// nothing is lost.
float Single(const std::vector<double>& AComponents, size_t AIndex) {
    return static_cast<float>(AComponents[AIndex]);
}

// Reads exactly N entries, so the caller must pass at least N.
template <size_t N> std::array<float, N> Narrow(const std::vector<double>& AComponents) {
    std::array<float, N> result{};
    for (size_t i = 0; i < N; ++i)
        result[i] = Single(AComponents, i);
    return result;
}

} // namespace

const TRecordType* FindRecordType(std::string_view AName) {
    for (const TRecordType& type : kRecordTypes)
        if (AName == type.Name)
            return &type;
    return nullptr;
}

const TRecordType* RecordTypeOf(TValueKind AKind) {
    for (const TRecordType& type : kRecordTypes)
        if (type.Kind == AKind)
            return &type;
    return nullptr;
}

std::vector<double> RecordComponents(const TValue& ARecord) {
    switch (ARecord.Kind()) {
    case TValueKind::Point: {
        const TPoint& p = ARecord.AsRecord<TPoint>();
        // int32 to double is exact, so TPoint components keep their integer values.
        return {static_cast<double>(p.X), static_cast<double>(p.Y)};
    }
    case TValueKind::PointF: {
        const TPointF& p = ARecord.AsRecord<TPointF>();
        return Widen({p.X, p.Y});
    }
    case TValueKind::Point3D: {
        const TPoint3D& p = ARecord.AsRecord<TPoint3D>();
        return Widen({p.X, p.Y, p.Z});
    }
    case TValueKind::Vector3D: {
        const TVector3D& v = ARecord.AsRecord<TVector3D>();
        return Widen({v.X, v.Y, v.Z, v.W});
    }
    case TValueKind::Quaternion3D: {
        const TQuaternion3D& q = ARecord.AsRecord<TQuaternion3D>();
        // Storage order puts RealPart after X, Y and Z, and MakeRecord reads the same order.
        return Widen({q.X, q.Y, q.Z, q.RealPart});
    }
    case TValueKind::Matrix:
        return Widen(ARecord.AsRecord<TMatrix>().M);
    case TValueKind::Matrix3D:
        return Widen(ARecord.AsRecord<TMatrix3D>().M);
    case TValueKind::AlphaColorF: {
        const TAlphaColorF& c = ARecord.AsRecord<TAlphaColorF>();
        return Widen({c.R, c.G, c.B, c.A});
    }
    default:
        // Kinds that are not records give an empty list.
        return {};
    }
}

bool TryComponentOf(const TRecordType& AType, double ANumber, double& AComponent) {
    if (AType.IntegerComponents) {
        // Ties go to the even neighbour: 2.5 has below 2 and fmod 0, giving 2; -2.5 has below -3
        // and fmod -1, giving -2.
        const double below = std::floor(ANumber);
        const double fraction = ANumber - below;
        double rounded = below + 1.0;
        if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) == 0.0))
            rounded = below;
        // The test is written negated so that NaN, whose rounded value is NaN, and infinity both
        // fail it.
        if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
            return false;
        AComponent = rounded;
        return true;
    }
    // From 2^128 - 2^103 up, a finite number rounds to infinity as a single.
    static const double singleLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // Only finite numbers are rejected, so 1e39 fails; infinities and NaN pass through and convert
    // to a single infinity or NaN.
    if (std::isfinite(ANumber) && std::fabs(ANumber) >= singleLimit)
        return false;
    // The number is rounded to the nearest single and stored back as a double, so the component is
    // exactly that single.
    AComponent = static_cast<float>(ANumber);
    return true;
}

TValue MakeRecord(const TRecordType& AType, const std::vector<double>& AComponents) {
    const std::vector<double>& c = AComponents;
    switch (AType.Kind) {
    case TValueKind::Point:
        // The components are already whole and within the 32-bit range, so these casts are exact.
        return TPoint{static_cast<int32_t>(c[0]), static_cast<int32_t>(c[1])};
    case TValueKind::PointF:
        return TPointF{Single(c, 0), Single(c, 1)};
    case TValueKind::Point3D:
        return TPoint3D{Single(c, 0), Single(c, 1), Single(c, 2)};
    case TValueKind::Vector3D:
        return TVector3D{Single(c, 0), Single(c, 1), Single(c, 2), Single(c, 3)};
    case TValueKind::Quaternion3D:
        return TQuaternion3D{Single(c, 0), Single(c, 1), Single(c, 2), Single(c, 3)};
    case TValueKind::Matrix:
        return TMatrix{Narrow<9>(c)};
    case TValueKind::Matrix3D:
        return TMatrix3D{Narrow<16>(c)};
    case TValueKind::AlphaColorF:
        return TAlphaColorF{Single(c, 0), Single(c, 1), Single(c, 2), Single(c, 3)};
    default:
        return TValue();
    }
}

} // namespace tarvane

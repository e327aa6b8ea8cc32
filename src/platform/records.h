#pragma once
// The record types a typed value can hold: points, vectors, matrices and colours. All components are
// single-precision floats except those of TPoint.

#include <array>
#include <cstdint>

namespace tarvane {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TPointF {
    float X = 0;
    float Y = 0;
    bool operator==(const TPointF&) const = default;
};

struct TPoint3D {
    float X = 0;
    float Y = 0;
    float Z = 0;
    bool operator==(const TPoint3D&) const = default;
};

struct TVector3D {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;
    bool operator==(const TVector3D&) const = default;
};

// The imaginary part X, Y, Z, then the real part.
struct TQuaternion3D {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float RealPart = 0;
    bool operator==(const TQuaternion3D&) const = default;
};

// A 3 x 3 matrix, row by row.
struct TMatrix {
    std::array<float, 9> M{};
    bool operator==(const TMatrix&) const = default;
};

// A 4 x 4 matrix, row by row.
struct TMatrix3D {
    std::array<float, 16> M{};
    bool operator==(const TMatrix3D&) const = default;
};

struct TAlphaColorF {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
    bool operator==(const TAlphaColorF&) const = default;
};

} // namespace tarvane

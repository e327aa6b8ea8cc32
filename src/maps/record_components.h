#pragma once
// The eight record types a parameter can hold, by name, with their components in storage order.

#include "platform/value.h"

#include <string_view>
#include <vector>

namespace tarvane {

struct TRecordType {
    const char* Name; // "TPoint", "TPointF", ...
    TValueKind Kind;
    int ComponentCount;     // 2, 2, 3, 4, 4, 9, 16, 4
    bool IntegerComponents; // TPoint: 32-bit integers; all others: single-precision floats
};

// The record type of that exact (case-sensitive) name, or none.
const TRecordType* FindRecordType(std::string_view AName);
// The record type of a value kind, or none for the kinds that are not records.
const TRecordType* RecordTypeOf(TValueKind AKind);

// The components of a record value in storage order; every one is exact as a double.
std::vector<double> RecordComponents(const TValue& ARecord);
// The component a number gives for the record type: for TPoint the nearest 32-bit integer (halves to
// the even neighbour: 2.5 gives 2, 3.5 gives 4), for the others the nearest single. False when the
// number lies beyond the component's range.
bool TryComponentOf(const TRecordType& AType, double ANumber, double& AComponent);
// A record of the type from its components in storage order. The caller passes exactly
// ComponentCount values, each within the range of the component type (whole numbers for TPoint).
TValue MakeRecord(const TRecordType& AType, const std::vector<double>& AComponents);

} // namespace tarvane

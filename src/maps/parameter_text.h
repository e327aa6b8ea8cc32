#pragma once
// The text form of a parameter value, as the XML form stores it and the editor shows it, and the
// way back from the typed value the XML document reads from such a text.

#include "platform/value.h"

#include <string>

namespace tarvane {

// Integers in decimal, Booleans "True" or "False", enumerations by name, floats in the general
// 15-digit form with "." (a single widened to double first: 0.1 gives 0.100000001490116, 2.0 gives 2),
// texts unchanged, the empty value as empty text, a text list as its lines each ended by CR LF.
// The eight records and date-times are written as their type name followed by their components in
// storage order, in parentheses and separated by ", ": "TPoint(3, -4)", "TAlphaColorF(1, 0.5, 0, 1)",
// "TDateTime(45000.25)" (days since 30 December 1899). Float components use the float notation above,
// whose 15 digits bring every single back exactly.
std::string ParameterValueToText(const TValue& AValue);

// Completes the typed value an XML document reads from a parameter's text (which knows only empty,
// 32-bit integer, float, Boolean and text) for the texts ParameterValueToText writes that it leaves as
// text: the record and date-time notation comes back as the record or date-time; a whole number beyond
// the 32-bit range as a 64-bit integer; a number in exponent notation without "." ("1E20", "1E-5") as a
// float. Any other value is returned unchanged. As with "42" and "false", a text parameter that looks
// like one of these forms comes back as that value.
TValue ParameterValueFromXml(const TValue& AValue);

} // namespace tarvane

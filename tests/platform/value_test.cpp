/*
 * Checks TValue, a value that carries one of several kinds: the kind it reports, the text it
 * renders, which checked accessors accept it and how equality treats kind and content.
 * Table-driven tests run one loop over a list of cases, each labelled with SCOPED_TRACE so a
 * failure names its case. A refused conversion must throw EConvertError, and its message must name
 * both the source and the target type. Equality counts the kind as well as the content, so equal
 * numbers of different kinds compare unequal.
 */
#include "platform/value.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvane {
namespace {

// One row of the kind-and-text table: a label for failure traces, the value under test, its
// expected kind and its expected rendering.
struct TValueTextCase {
    const char* Name;
    TValue Value;
    TValueKind Kind;
    std::string Text;
};

TEST(TValue, TellsItsKindAndRendersItselfAsText) {
    // Each element holds its own index, so the expected text shows the elements in storage order;
    // the table expects nine of them, 0 through 8.
    TMatrix matrix;
    for (size_t i = 0; i < matrix.M.size(); ++i)
        matrix.M[i] = static_cast<float>(i);
    // The single 0.1 renders more digits than the double 0.1 because the nearest float to 0.1 is
    // shown as a wider value. A text list renders each line followed by CR LF, so two lines give
    // four extra characters.
    const std::vector<TValueTextCase> cases = {
        {"empty", TValue(), TValueKind::Empty, ""},
        {"integer", TValue(int32_t{-5}), TValueKind::Integer, "-5"},
        {"int64", TValue(int64_t{9000000000}), TValueKind::Int64, "9000000000"},
        {"single", TValue(0.1f), TValueKind::Single, "0.100000001490116"},
        {"double", TValue(0.1), TValueKind::Double, "0.1"},
        {"date-time", TValue(TDateTime{45000.5}), TValueKind::DateTime, "3/15/2023 12:00:00 PM"},
        {"true", TValue(true), TValueKind::Boolean, "True"},
        {"false", TValue(false), TValueKind::Boolean, "False"},
        {"enumeration", TValue(TEnumValue{"TAlign", 2, "alClient"}), TValueKind::Enumeration, "alClient"},
        {"text", TValue("a b"), TValueKind::Text, "a b"},
        {"text list", TValue(TTextList{"a", "b"}), TValueKind::TextList, "a\r\nb\r\n"},
        {"point", TValue(TPoint{1, -2}), TValueKind::Point, "(1, -2)"},
        {"point f", TValue(TPointF{1.5f, 2}), TValueKind::PointF, "(1.5, 2)"},
        {"point 3d", TValue(TPoint3D{1, 2, 3}), TValueKind::Point3D, "(1, 2, 3)"},
        {"vector 3d", TValue(TVector3D{1, 2, 3, 1}), TValueKind::Vector3D, "(1, 2, 3, 1)"},
        {"quaternion", TValue(TQuaternion3D{0, 0, 0, 1}), TValueKind::Quaternion3D, "(0, 0, 0, 1)"},
        {"matrix", TValue(matrix), TValueKind::Matrix, "(0, 1, 2, 3, 4, 5, 6, 7, 8)"},
        {"colour", TValue(TAlphaColorF{1, 0.5f, 0, 1}), TValueKind::AlphaColorF, "(1, 0.5, 0, 1)"},
    };
    for (const TValueTextCase& c : cases) {
        // Labels any failure inside this loop pass with the case name; otherwise every row would
        // report the same source line.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value.Kind(), c.Kind);
        EXPECT_EQ(c.Value.ToString(), c.Text);
        // Records are exactly the kinds placed at or after Point in the enum, so this line also
        // fixes the enum's order: every scalar kind must come before Point.
        EXPECT_EQ(c.Value.IsRecord(), c.Kind >= TValueKind::Point);
    }
}

TEST(TValue, CheckedAccessorsAnswerTheirOwnKinds) {
    EXPECT_EQ(TValue(int32_t{7}).AsInteger(), 7);
    // An Int64 is accepted by AsInteger when it fits in 32 bits; the error table below shows 2^40
    // being refused.
    EXPECT_EQ(TValue(int64_t{7}).AsInteger(), 7);
    EXPECT_EQ(TValue(int32_t{-7}).AsInt64(), -7);
    // AsExtended widens integers, singles and date-times alike, and a date-time gives back its
    // serial number unchanged.
    EXPECT_DOUBLE_EQ(TValue(int32_t{3}).AsExtended(), 3.0);
    EXPECT_DOUBLE_EQ(TValue(0.5f).AsExtended(), 0.5);
    EXPECT_DOUBLE_EQ(TValue(TDateTime{2.25}).AsExtended(), 2.25);
    EXPECT_TRUE(TValue(true).AsBoolean());
    EXPECT_EQ(TValue("x").AsString(), "x");
    // Empty reads as the empty string, although it still compares unequal to a TValue holding "".
    EXPECT_EQ(TValue().AsString(), "");
    EXPECT_EQ(TValue(TPoint{1, 2}).AsRecord<TPoint>(), (TPoint{1, 2}));
    EXPECT_TRUE(TValue(0.5).IsFloat());
    // IsFloat also covers DateTime, and IsInteger also covers Int64.
    EXPECT_TRUE(TValue(TDateTime{1}).IsFloat());
    EXPECT_FALSE(TValue(int32_t{1}).IsFloat());
    EXPECT_TRUE(TValue(int64_t{1}).IsInteger());
}

// One refused conversion: a label, a lambda that calls the accessor and discards the result, and
// the exact expected message.
struct TConversionErrorCase {
    const char* Name;
    std::function<void()> Convert;
    std::string Message;
};

TEST(TValue, RaisesConversionErrorsNamingBothTypes) {
    // Messages follow "Invalid type conversion from <source> to <target>". Text is never parsed,
    // so "12" and "1.5" are refused even though they look numeric.
    const std::vector<TConversionErrorCase> cases = {
        {"text to integer", [] { (void)TValue("12").AsInteger(); },
         "Invalid type conversion from string to Integer"},
        {"int64 out of the integer range", [] { (void)TValue(int64_t{1} << 40).AsInteger(); },
         "Invalid type conversion from Int64 to Integer"},
        {"float to integer", [] { (void)TValue(1.5).AsInteger(); }, "Invalid type conversion from Double to Integer"},
        {"Boolean to float", [] { (void)TValue(true).AsExtended(); },
         "Invalid type conversion from Boolean to Extended"},
        {"text to float", [] { (void)TValue("1.5").AsExtended(); }, "Invalid type conversion from string to Extended"},
        {"integer to Boolean", [] { (void)TValue(int32_t{1}).AsBoolean(); },
         "Invalid type conversion from Integer to Boolean"},
        {"integer to text", [] { (void)TValue(int32_t{1}).AsString(); },
         "Invalid type conversion from Integer to string"},
        {"empty to Boolean", [] { (void)TValue().AsBoolean(); }, "Invalid type conversion from empty to Boolean"},
        {"point f to point", [] { (void)TValue(TPointF{}).AsRecord<TPoint>(); },
         "Invalid type conversion from TPointF to record"},
        {"text to text list", [] { (void)TValue("a").AsTextList(); },
         "Invalid type conversion from string to TStrings"},
    };
    for (const TConversionErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Convert();
            // Reached only when Convert returned normally. Any exception other than EConvertError
            // passes this catch, escapes the loop and fails the whole test.
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(TValue, ComparesKindAndContent) {
    EXPECT_EQ(TValue(int32_t{1}), TValue(int32_t{1}));
    // Same content but a different kind is unequal: int32 1 against int64 1, and single 1.0
    // against double 1.0.
    EXPECT_NE(TValue(int32_t{1}), TValue(int64_t{1}));
    EXPECT_NE(TValue(1.0f), TValue(1.0));
    // A literal and a std::string with the same characters build equal Text values.
    EXPECT_EQ(TValue("a"), TValue(std::string("a")));
    EXPECT_NE(TValue("a"), TValue("b"));
    EXPECT_EQ(TValue(), TValue());
    // Empty and empty text are different kinds, so they differ even though both render as "".
    EXPECT_NE(TValue(), TValue(""));
}

} // namespace
} // namespace tarvane

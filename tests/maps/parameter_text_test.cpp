// The text form of parameter values and the way back from the texts an XML document leaves as text.

#include "maps/parameter_text.h"

#include "map_test_support.h"

#include <gtest/gtest.h>

namespace maps_test {
namespace {

// Each string only resembles a notation that ParameterValueFromXml converts. The flaws are a wrong
// count of parts, a stray or missing token, different case, a blank before the bracket, an unknown
// type name, an integer beyond int32 inside TPoint, 1E39 beyond single range, a comma as decimal
// mark, or a malformed number. Each must come back as the same text.
TEST(ParameterTextForm, TextsThatOnlyResembleTheNotationStayTexts) {
    for (const char* text : {"TPoint(1)",
                             "TPoint(1, 2, 3)",
                             "TPoint(1, x)",
                             "TPoint(1, 2",
                             "TPoint1, 2)",
                             "tpoint(1, 2)",
                             "TPoint (1, 2)",
                             "TRect(1, 2, 3, 4)",
                             "TPoint(3000000000, 0)",
                             "TPointF(1E39, 0)",
                             "TPointF(1,5, 2)",
                             "TPointF(, 2)",
                             "TDateTime()",
                             "TDateTime(1, 2)",
                             "(1, 2)",
                             "T(1)",
                             "True story",
                             "-",
                             "+",
                             "1.2.3",
                             "12abc",
                             "0x1FFFFFFFF",
                             "1e",
                             "INF"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParameterValueFromXml(TValue(text)), TValue(text));
    }
}

// 2147483648 is one past int32, so it becomes int64, as does int64's minimum. A 20-digit integer
// beyond int64 and the exponent forms give a double, and +7 gives int32 7.
TEST(ParameterTextForm, NumbersTheDocumentLeavesAsTextComeBackAsNumbers) {
    struct TCase {
        const char* Text;
        TValue Expected;
    };
    const std::vector<TCase> cases = {
        {"2147483648", TValue(int64_t{2147483648})},
        {"-9223372036854775808", TValue(std::numeric_limits<int64_t>::min())},
        {"99999999999999999999", TValue(1e20)},
        {"1E20", TValue(1e20)},
        {"-2e-3", TValue(-0.002)},
        {"+7", TValue(int32_t{7})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParameterValueFromXml(TValue(c.Text)), c.Expected);
    }
}

// Values that are not text, the empty value included, come back unchanged.
TEST(ParameterTextForm, ValuesOtherThanTextPassUnchanged) {
    for (const TValue& value : {TValue(), TValue(int32_t{5}), TValue(2.5), TValue(true), TValue(TPoint{1, 2})})
        EXPECT_EQ(ParameterValueFromXml(value), value);
}

} // namespace
} // namespace maps_test

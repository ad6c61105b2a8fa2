#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "math/objects/MEvaluation.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The call form and the keyword form of one bar build the same object: equal, with one
// hash, and stored byte for byte alike.
TEST(EvaluationBarForms, CallAndKeywordFormsBuildTheSameObject)
{
    struct Case
    {
        const char* call;
        const char* keyword;
    } cases[] = {
        { "eval(x^2, 0, 3)", "[eval [x^2] from [[0]] to [[3]]]" },
        { "eval(x^2+1, 2)", "[eval [ x^2+1 ] at [[2]]]" },
        { "eval(2x-xx, -50, 50)", "[evaluate [2x-xx] from [[-50]] to [[50]]]" },
        { "EVAL(-x^3, 1/2, 3)", "[EVAL [-x^3] FROM [[ 1/2 ]] TO [[3]]]" },
        { "eval(2(x+1), 0.5)", "[eval [2(x+1)] at [[0.5]]]" },
        { "eval(sin(x), pi, 2pi)", "[eval [sin(x)] from [[pi]] to [[2pi]]]" },
        { "3*eval(x^2, 0, 3)", "3*[eval [x^2] from [[0]] to [[3]]]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Stored before any comparison: equality leaves a comparison form in each item.
        const MExpression call(c.call), keyword(c.keyword);
        const QByteArray callBytes = zvtest::storeBytes(call);
        const QByteArray keywordBytes = zvtest::storeBytes(keyword);
        ASSERT_TRUE(call.containsKind(MExpression::Evaluation));
        EXPECT_EQ(zvtest::toHex(keywordBytes), zvtest::toHex(callBytes));
        EXPECT_TRUE(MExpression::isIdentical(call, keyword));
        EXPECT_TRUE(MExpression::isEqual(call, keyword));
        EXPECT_EQ(MExpression::hash(call), MExpression::hash(keyword));
    }
}

// The input text of a bar is its call form, so the expression reader takes it back to the
// object it was written from.
TEST(EvaluationBarForms, InputTextReadsBackToTheStoredObject)
{
    for (const char* call : { "eval(x^2, 0, 3)", "eval(x^2+1, -2)", "eval(x/2, 1/4, 3/4)" }) {
        SCOPED_TRACE(call);
        const MExpression original(call);
        ASSERT_TRUE(original.evaluation());
        const CString input = original.evaluation()->toInputText();
        const MExpression reread(input);
        ASSERT_EQ(reread.kind, MExpression::Evaluation) << input.data();
        EXPECT_EQ(zvtest::toHex(zvtest::storeBytes(reread)), zvtest::toHex(zvtest::storeBytes(original)));
        EXPECT_EQ(MExpression::hash(reread), MExpression::hash(original));
    }
}

// Limits in single brackets are marked-up words: they show the same characters but are not
// the numbers of the call form, and the two bars differ.
TEST(EvaluationBarForms, UnbracketedLimitsAreText)
{
    const MExpression words("[eval [x^2] from [0] to [3]]");
    const MExpression numbers("eval(x^2, 0, 3)");
    ASSERT_TRUE(words.evaluation() && words.evaluation()->isComplete());
    EXPECT_EQ(words.evaluation()->fromList()->singleExpression(), nullptr);
    EXPECT_EQ(words.evaluation()->toList()->singleExpression(), nullptr);
    EXPECT_FALSE(words.evaluation()->canEvaluate());
    EXPECT_FALSE(MExpression::isEqual(words, numbers));
    EXPECT_NE(MExpression::hash(words), MExpression::hash(numbers));
}

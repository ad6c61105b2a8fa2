#include "core/model/CArchive.h"
#include "core/model/CObject.h"
#include "core/model/MException.h"
#include "graphs/MMathList.h"
#include "math/objects/MEvaluation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every proper prefix of the record must be refused; the whole record must load.
void expectEveryCutRefused(const char* what, const QByteArray& whole, const std::function<void(QByteArray)>& read)
{
    SCOPED_TRACE(what);
    for (int n = 0; n < whole.size(); ++n)
        EXPECT_THROW(read(whole.left(n)), MArchiveException) << "cut at " << n << " of " << whole.size();
    EXPECT_NO_THROW(read(whole));
}

} // namespace

// A bar is read from flags, an expression and math lists of math objects; a cut in any of
// them, the trailing style fields of an item and the upper-limit flag included, is an
// archive error and never a bar that loads without its limits.
TEST(EvaluationBarTruncation, EveryCutIsRefused)
{
    const MExpression atValue("eval(x^2, 2)");
    const MExpression between("eval(x^2, 0, 3)");
    const MExpression words("[eval [x^2] from [0] to [3]]");
    ASSERT_TRUE(atValue.evaluation() && between.evaluation() && words.evaluation());

    const auto readNode = [](QByteArray bytes) {
        MExpression e;
        zvtest::loadBytes(bytes, e);
    };
    expectEveryCutRefused("node at a value", zvtest::storeBytes(atValue), readNode);
    expectEveryCutRefused("node between limits", zvtest::storeBytes(between), readNode);
    expectEveryCutRefused("node with text limits", zvtest::storeBytes(words), readNode);

    const auto readBar = [](QByteArray bytes) {
        MEvaluation bar;
        zvtest::loadSerialized(bytes, bar);
    };
    MEvaluation bar(*between.evaluation());
    expectEveryCutRefused("bar", zvtest::serializedBytes(bar), readBar);

    // The bar as a question item: a list holding one expression that is the bar.
    MMathList list { MMathObject(between) };
    const auto readList = [](QByteArray bytes) {
        MMathList l;
        zvtest::loadSerialized(bytes, l);
    };
    expectEveryCutRefused("list holding the bar", zvtest::serializedBytes(list), readList);
}

// The fields a cut used to lose, built by hand: each record is complete but for its last
// field, and each is refused.
TEST(EvaluationBarTruncation, MissingTrailingFieldsAreRefused)
{
    const QByteArray x = zvtest::storeBytes(MExpression("x"));
    MMathList two { MMathObject(MExpression("2")) };
    const QByteArray value = zvtest::serializedBytes(two);

    // An incomplete bar with its present flag missing.
    MEvaluation empty;
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(1), empty), MArchiveCorruptData);
    // A bar whose upper-limit flag is missing.
    const QByteArray withoutFlag = zvtest::Bytes().i32(1).i32(1).i32(2).raw(x).raw(value);
    MEvaluation cut(MExpression("y"), MExpression("1"), 1);
    EXPECT_THROW(zvtest::loadSerialized(withoutFlag, cut), MArchiveCorruptData);
    EXPECT_FALSE(cut.isComplete());
    MEvaluation whole;
    zvtest::loadSerialized(zvtest::Bytes().raw(withoutFlag).i32(0), whole);
    EXPECT_TRUE(whole.isComplete());
    EXPECT_EQ(whole.toList(), nullptr);

    // A list whose count is missing.
    MMathList list;
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(1), list), MArchiveCorruptData);
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(1).u8(1), list), MArchiveCorruptData);

    // A math object without its type, its comparison-form flag or its style.
    MMathObject item;
    const QByteArray two2 = zvtest::storeBytes(MExpression("2"));
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(3), item), MArchiveCorruptData);
    EXPECT_THROW(zvtest::loadSerialized(zvtest::Bytes().i32(3).i32(108).raw(two2), item), MArchiveCorruptData);
    const QByteArray styled = zvtest::Bytes().i32(3).i32(108).raw(two2).i32(0).i32(0).i32(0).i32(400).i32(0).i32(0);
    for (int missing = 1; missing <= 20; ++missing)
        EXPECT_THROW(zvtest::loadSerialized(styled.left(styled.size() - missing), item), MArchiveCorruptData) << missing;
    zvtest::loadSerialized(styled, item);
    EXPECT_EQ(item.type(), MMathObject::Expression);
    // Older records end earlier and stay readable.
    zvtest::loadSerialized(zvtest::Bytes().i32(1).i32(108).raw(two2).i32(0), item);
    EXPECT_EQ(item.type(), MMathObject::Expression);
    zvtest::loadSerialized(zvtest::Bytes().i32(2).i32(108).raw(two2).i32(0).i32(240).i32(0), item);
    EXPECT_EQ(item.textSize(), 240);
}

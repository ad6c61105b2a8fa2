/*
 * Checks the list operations that read, delete or restructure the nodes behind the pointers:
 * splicing, deleting, negating, joining into a product and dropping unit factors. MExpressionList
 * does not free its items when it is destroyed, so each test has to settle who deletes a node.
 * OwnedList does so for scratch lists, and a unique_ptr holds what toProduct returns. Results are
 * compared as text, with the items joined by semicolons.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_list_node_test {

namespace {

std::string text(const MExpression& e)
{
    // A CString may hold a null pointer, from which std::string cannot be built, so that case
    // becomes the empty string.
    CString out;
    e.writeInputText(out);
    return out.data() ? out.data() : "";
}

// Owns the items of a scratch list, as a node owns its children.
struct OwnedList
{
    MExpressionList list;
    // A node still listed here is deleted now, so it must not be deleted anywhere else as well.
    ~OwnedList() { list.deleteAll(); }
    void add(const char* input) { list.push(new MExpression(input)); }
    std::string joined() const
    {
        std::string out;
        for (const MExpression* e : list)
            out += (out.empty() ? "" : " ; ") + text(*e);
        return out;
    }
};

} // namespace

TEST(MExpressionListNodes, SpliceReplacesANodeByItsChildren)
{
    OwnedList owned;
    owned.add("a");
    auto* inner = new MExpression(MExpression::Product, new MExpression("b"), new MExpression("c"));
    inner->appendChild(new MExpression("d"));
    owned.list.push(inner);
    owned.add("e");
    // Slot 1 is replaced by b, c and d, and inner itself is no longer listed. For a moment both
    // inner and the list hold the same three pointers, which would be deleted twice if inner kept
    // them.
    owned.list.spliceChildren(1);
    EXPECT_EQ(owned.joined(), "a ; b ; c ; d ; e");
    // The node still lists its children; its owner clears the list before deleting it.
    inner->children.clear();
    delete inner;

    auto* empty = new MExpression(MExpression::Product, nullptr, nullptr);
    // takeAt puts the empty product into slot 0 and hands back the old item a, which is then the
    // caller's to delete.
    delete owned.list.takeAt(0, empty);
    // With no children to insert, the splice only removes the slot; the empty node stays alive and
    // is deleted separately.
    owned.list.spliceChildren(0);
    delete empty;
    EXPECT_EQ(owned.joined(), "b ; c ; d ; e");
    // Index 9 is past the end and leaves the list as it is.
    owned.list.spliceChildren(9);
    EXPECT_EQ(owned.list.size(), 4);
}

TEST(MExpressionListNodes, DeletingItems)
{
    OwnedList owned;
    owned.add("x");
    owned.add("y");
    owned.add("z");
    owned.list.deleteAt(1);
    // Two items are left after the first deletion, so 5 and -1 are both out of range and ignored.
    owned.list.deleteAt(5);
    owned.list.deleteAt(-1);
    EXPECT_EQ(owned.joined(), "x ; z");
    // The list is also emptied, so the second deleteAll in the destructor of OwnedList finds
    // nothing to delete again.
    owned.list.deleteAll();
    EXPECT_TRUE(owned.list.isEmpty());
}

TEST(MExpressionListNodes, NegatingFactors)
{
    // A leaf takes the sign where there is one, so 3x becomes -3x even behind sin(x). With
    // function factors only, a new factor -1 is put in front.
    struct Case
    {
        const char* first;
        const char* second;
        const char* expected;
    } cases[] = {
        { "sin(x)", "3x", "sin(x) ; -3x" },
        { "0.5", "y", "-0.5 ; y" },
        { "sin(x)", "cos(x)", "-1 ; sin(x) ; cos(x)" },
    };
    for (const Case& c : cases) {
        OwnedList owned;
        owned.add(c.first);
        owned.add(c.second);
        // The result is 1 whether a leaf was changed or a factor added, so it does not tell the
        // two cases apart.
        EXPECT_EQ(owned.list.negateFactors(), 1);
        EXPECT_EQ(owned.joined(), c.expected) << c.first;
    }
    // A fraction is negated through its numerator.
    OwnedList fraction;
    fraction.list.push(new MExpression(MNumber(3, 4, 0, 0)));
    fraction.list.negateFactors();
    EXPECT_TRUE(fraction.list.at(0)->term.coefficient() == MNumber(-3, 4, 0, 0));
}

TEST(MExpressionListNodes, ToProductAdoptsThePointers)
{
    MExpressionList none;
    // An empty product is a new leaf 1, which the caller owns.
    std::unique_ptr<MExpression> unit(none.toProduct());
    EXPECT_TRUE(unit->isLeafEqualTo(1));

    MExpressionList single;
    auto* x = new MExpression("x");
    single.push(x);
    std::unique_ptr<MExpression> same(single.toProduct());
    // A single factor comes back as the same node, with no product wrapped round it.
    EXPECT_EQ(same.get(), x);

    MExpressionList factors;
    auto* a = new MExpression("a");
    factors.push(a);
    factors.push(new MExpression("b"));
    factors.push(new MExpression("c"));
    std::unique_ptr<MExpression> product(factors.toProduct());
    EXPECT_EQ(product->kind, MExpression::Product);
    EXPECT_EQ(product->normalFormState, MExpression::NotNormalized);
    // The product holds the very nodes that were pushed, not copies, and deletes them with itself.
    // Deleting them through the list as well would free them twice.
    EXPECT_EQ(product->childAt(0), a);
    EXPECT_EQ(text(*product), "(a * b * c)");
}

TEST(MExpressionListNodes, DroppingUnitExponentsAndItems)
{
    OwnedList owned;
    owned.list.push(new MExpression(MExpression::Power, new MExpression("x+1"), new MExpression(1)));
    owned.list.push(new MExpression(MExpression::Power, new MExpression("y"), new MExpression(2)));
    // The power (x+1)^1 gives way to its base while y^2 stays. The second call returns 0 because
    // no exponent of one is left.
    EXPECT_EQ(owned.list.dropExponentOne(), 1);
    EXPECT_EQ(owned.joined(), "(x + 1) ; ((y) ^ 2)");
    EXPECT_EQ(owned.list.dropExponentOne(), 0);

    OwnedList units;
    units.add("1");
    units.list.push(new MExpression(MExpression::Power, new MExpression("x"), new MExpression(0)));
    units.list.push(new MExpression(MExpression::Power, new MExpression(0), new MExpression(0)));
    units.add("z");
    units.add("1");
    // Three items go, the two ones and x^0, yet the result is 1: it tells that something changed,
    // not how many. The item 0^0 stays, as it has no value and so is not a one.
    EXPECT_EQ(units.list.dropUnitItems(), 1);
    EXPECT_EQ(units.joined(), "(0 ^ 0) ; z");
    EXPECT_EQ(units.list.dropUnitItems(), 0);
}

} // namespace mexpression_list_node_test

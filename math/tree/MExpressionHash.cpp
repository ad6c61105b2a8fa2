/*
 * Computes a 32-bit digest of an expression tree, and walks the same tree for its size, largest
 * magnitude and decimal places. The digest ignores the order and nesting of terms and factors,
 * because hash flattens a copy first and innerDigest then adds up the children of sums and
 * products. flatDigest and innerDigest call each other down to the leaves and embedded objects;
 * other kinds mix their children by position.
 */
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint32 kIllegalDigest = 0xF0F0F0F0u;
// Kinds outside the table can only come from a stored file; one fixed odd value keeps their
// digests apart from zero without reading past the table.
constexpr quint32 kUnlistedKindPrime = 313u;

constexpr std::array<quint32, 57> kKindPrimes = { 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83,
    97, 101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211,
    223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281, 283, 293, 307, 311 };

quint32 kindPrime(int kind)
{
    const int index = kind - MExpression::Sum;
    if (index < 0 || index >= static_cast<int>(kKindPrimes.size()))
        return kUnlistedKindPrime;
    return kKindPrimes[static_cast<size_t>(index)];
}

quint32 rotateRightOne(quint32 value)
{
    return (value >> 1) | (value << 31);
}

quint32 flatDigest(const MExpression& node);

quint32 innerDigest(const MExpression& node)
{
    if (node.kind == MExpression::Leaf)
        return node.term.hash();
    if (exprkind::isEmbedded(node.kind))
        return node.embeddedHash();
    const int count = node.childCount();
    if (count == 0)
        return 0;
    if (node.kind == MExpression::Sum || node.kind == MExpression::Product) {
        quint32 sum = 0;
        for (int i = 0; i < count; ++i)
            sum += flatDigest(*node.childAt(i));
        return sum;
    }
    // The rotation and the factor i + 1 make position count. Child digests 4 and 3 give (2 * 3) ^
    // 2 = 4, while 3 and 4 give (2 * 4) ^ 0x80000001 = 0x80000009.
    quint32 h = flatDigest(*node.childAt(0));
    for (int i = 1; i < count; ++i)
        h = (static_cast<quint32>(i + 1) * flatDigest(*node.childAt(i))) ^ rotateRightOne(h);
    return h;
}

// The children of a flattened tree are flat already, so their digests need no copy of their own.
quint32 flatDigest(const MExpression& node)
{
    if (node.kind == MExpression::Illegal)
        return kIllegalDigest;
    const quint32 p = kindPrime(node.kind);
    // Unsigned arithmetic wraps modulo 2^32, and the odd multiplier keeps different inner digests
    // different within one kind.
    return p * p * p * innerDigest(node);
}

} // namespace

quint32 MExpression::hash(const MExpression& expression)
{
    if (expression.kind == Illegal)
        return kIllegalDigest;
    // Flattening rewrites the tree, so it works on a copy and the caller's expression stays as it
    // was.
    MExpression flat(expression);
    flat.flattenSumsAndProducts();
    const quint32 p = kindPrime(expression.kind);
    return p * p * p * innerDigest(flat);
}

int MExpression::nodeCount() const
{
    int count = 1;
    for (const MExpression* c : children)
        count += c->nodeCount();
    return count;
}

bool MExpression::largestMagnitude(double& out) const
{
    if (kind == Leaf) {
        out = term.largestMagnitude();
        return true;
    }
    if (exprkind::isEmbedded(kind))
        return embeddedLargestMagnitude(out);
    // The first child's value is taken unconditionally, so whatever out held before cannot win the
    // comparison.
    bool first = true;
    for (const MExpression* c : children) {
        double value = 0.0;
        if (!c->largestMagnitude(value))
            return false;
        if (first || value > out)
            out = value;
        first = false;
    }
    return true;
}

int MExpression::maxDecimalPlaces() const
{
    if (kind == Leaf)
        return term.maxDecimalPlaces();
    int best = 0;
    for (const MExpression* c : children)
        best = std::max(best, c->maxDecimalPlaces());
    return best;
}

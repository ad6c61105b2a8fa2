#include "math/rewrite/ExpansionRefusals.h"

#include "core/model/CArchive.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <array>

namespace {

struct Refusal
{
    QByteArray key;
    long units = 0; // drawn by the refused attempt
    long remaining = 0; // what its budget allowed when it began
    bool budgetSpent = false;
    int depth = 0; // nesting depth it began at
};

// A few are enough: a caller works one expression at a time, and the refusals of one
// expression are its few doomed products.
constexpr size_t kRemembered = 8;

struct RefusalMemory
{
    std::array<Refusal, kRemembered> refusals;
    size_t next = 0;
};

thread_local RefusalMemory t_refusals;

long productCount(const std::vector<const MExpression*>& sums)
{
    long products = 1;
    for (const MExpression* s : sums) {
        products *= std::max(1, s->childCount());
        if (products >= ExpansionRefusals::kMinProducts)
            break;
    }
    return products;
}

// The key of multiplying these sums with these options; empty when the product is too small
// to be worth remembering (its work costs less than the key).
QByteArray keyOf(const std::vector<const MExpression*>& sums, const MTransformOptions* options)
{
    if (productCount(sums) < ExpansionRefusals::kMinProducts)
        return QByteArray();
    // The stored form holds every field a rewrite reads (kinds, styles, angle unit, the
    // normal-form marks of nodes and terms), so equal bytes mean equal work.
    // A null record means the defaults.
    const MTransformOptions defaults;
    const MTransformOptions& o = options ? *options : defaults;
    QByteArray key;
    CArchive ar(&key, CArchive::store);
    ar << o.fractionalExponentsToRoots << o.distributePowersOverProducts << o.raiseTermsToPowers
       << o.expandPowersOfSums << o.exponentMode << o.depthBudget << o.keepQuotientFactors
       << o.rationalizeDenominators << o.absOnEvenRoots << o.quadraticFactorsWithLinearTerm;
    ar << qint32(sums.size());
    for (const MExpression* s : sums)
        ar << *s;
    ar.Close();
    return key;
}

} // namespace

bool ExpansionRefusals::refusedBefore(const std::vector<const MExpression*>& sums, const MTransformOptions* options)
{
    // A thread that has seen no refusal pays nothing for the question.
    if (t_refusals.refusals[0].key.isEmpty())
        return false;
    const QByteArray key = keyOf(sums, options);
    if (key.isEmpty())
        return false;
    const long remaining = RewriteBudget::remaining();
    for (const Refusal& r : t_refusals.refusals) {
        // Deeper down, a nested rewrite could meet the depth limit where the remembered one
        // did not; the attempt is made again there.
        if (r.key.isEmpty() || RewriteBudget::depth() > r.depth || r.key != key)
            continue;
        if (!r.budgetSpent) {
            // Refused on its own after drawing these units; a budget with less left would
            // have run out on the way, and charging them spends it just the same.
            RewriteBudget::charge(r.units);
            return true;
        }
        if (remaining != RewriteBudget::kUnbounded && remaining <= r.remaining) {
            RewriteBudget::charge(remaining + 1);
            return true;
        }
    }
    return false;
}

void ExpansionRefusals::remember(const std::vector<const MExpression*>& sums, const MTransformOptions* options,
    long units, long remaining, bool budgetSpent)
{
    const QByteArray key = keyOf(sums, options);
    if (key.isEmpty())
        return;
    RefusalMemory& memory = t_refusals;
    const int depth = RewriteBudget::depth();
    for (Refusal& r : memory.refusals) {
        // A larger budget spent on the same product raises what is known to be too little.
        if (r.key == key && r.budgetSpent == budgetSpent && r.depth == depth) {
            r.remaining = std::max(r.remaining, remaining);
            return;
        }
    }
    memory.refusals[memory.next] = Refusal { key, units, remaining, budgetSpent, depth };
    memory.next = (memory.next + 1) % kRemembered;
}

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"

#include <memory>
#include <vector>

namespace {

constexpr qint32 kNodeMarker = 50;
constexpr qint32 kNodeVersion = 3;
// The smallest node record: the older form's three styles, kind and state.
constexpr qint64 kMinNodeBytes = 5 * 4;
// Far beyond any tree the program builds; a file that nests deeper is corrupt, and
// stopping here keeps a crafted file from exhausting the stack.
constexpr int kMaxDepth = 200;
constexpr qint32 kMaxStoredChildren = 100000;

bool hasPayloadObject(int kind)
{
    return exprkind::isEmbedded(kind);
}

bool storesChildCount(int kind)
{
    return exprkind::impliedChildCount(kind) < 0;
}

// Stored counts the node's kind cannot have are refused, so a reader never meets a
// limit or derivative without the children every consumer indexes.
bool plausibleChildCount(int kind, qint32 count)
{
    switch (kind) {
    case MExpression::Limit:
        return count == 3 || count == 4;
    case MExpression::Compose:
        return count >= 2 && count <= 1000;
    case MExpression::Lagrange:
        return count == 2 || count == 3;
    default:
        return count >= 0 && count <= kMaxStoredChildren;
    }
}

[[noreturn]] void refuse()
{
    MArchiveCorruptData().raise();
}

// The archive reads missing bytes as zeros; a record cut short is refused instead.
void requireBytes(CArchive& ar, qint64 n)
{
    if (ar.IsBuffered() && ar.BytesRemaining() < n)
        refuse();
}

void writeNode(CArchive& ar, const MExpression& e)
{
    ar << kNodeMarker << kNodeVersion << qint32(e.quotientStyle) << qint32(e.productSignStyle)
       << qint32(e.negativeStyle) << qint32(e.imaginaryStyle) << qint32(e.angleUnit) << qint32(e.kind)
       << qint32(e.normalFormState);
    if (storesChildCount(e.kind))
        ar << qint32(e.childCount());
    if (e.kind == MExpression::Leaf) {
        ar << e.term;
        return;
    }
    if (hasPayloadObject(e.kind)) {
        e.storeEmbedded(ar);
        return;
    }
    for (const MExpression* c : e.children)
        writeNode(ar, *c);
}

// A node holds its style codes in 16 bits; a stored code past them is none of the codes,
// and stays none rather than wrapping onto one.
qint16 styleCode(qint32 stored)
{
    return stored == qint16(stored) ? qint16(stored) : qint16(-1);
}

void readNode(CArchive& ar, MExpression& e, int depth)
{
    if (depth > kMaxDepth)
        refuse();
    e.clear();
    requireBytes(ar, kMinNodeBytes);
    qint32 first = 0;
    ar >> first;
    qint32 quotient = first;
    qint32 product = 0;
    if (first == kNodeMarker) {
        qint32 version = 0, negative = 0, imaginary = 0, angle = 0;
        ar >> version;
        if (version > kNodeVersion)
            throwLoadingFutureVersion();
        requireBytes(ar, 7 * 4);
        ar >> quotient >> product >> negative >> imaginary >> angle;
        e.negativeStyle = styleCode(negative);
        e.imaginaryStyle = styleCode(imaginary);
        e.angleUnit = styleCode(angle);
    } else {
        qint32 combined = 0;
        ar >> product >> combined;
        if (combined > 1000) {
            e.negativeStyle = styleCode(combined / 1000);
            e.imaginaryStyle = styleCode(combined % 1000);
        } else {
            e.negativeStyle = styleCode(combined);
        }
    }
    e.quotientStyle = styleCode(quotient);
    e.productSignStyle = styleCode(product);
    qint32 kind = 0, state = 0;
    ar >> kind >> state;
    qint32 count = exprkind::impliedChildCount(kind);
    if (count < 0) {
        requireBytes(ar, 4);
        ar >> count;
        if (!plausibleChildCount(kind, count))
            refuse();
        if (ar.IsBuffered() && count > ar.BytesRemaining() / kMinNodeBytes)
            refuse();
    }
    // The node keeps kind -99 until everything is read, so a failure never leaves a node
    // that claims children it does not have.
    if (kind == MExpression::Leaf) {
        ar >> e.term;
    } else if (hasPayloadObject(kind)) {
        // The object reads into the node's own one of that kind (a fresh one otherwise); a
        // failure leaves the node illegal again, never a node claiming a half-read payload.
        e.kind = kind;
        try {
            e.loadEmbedded(ar);
        } catch (...) {
            e.kind = MExpression::Illegal;
            throw;
        }
    } else {
        std::vector<std::unique_ptr<MExpression>> read;
        read.reserve(size_t(count));
        for (qint32 i = 0; i < count; ++i) {
            read.push_back(std::make_unique<MExpression>());
            readNode(ar, *read.back(), depth + 1);
        }
        e.children.reserve(count);
        for (auto& c : read)
            e.appendChild(c.release());
    }
    e.kind = kind;
    // A state past 16 bits is none of the states: the node is normalised afresh.
    e.normalFormState = state == qint16(state) ? qint16(state) : qint16(MExpression::NotNormalized);
    e.invalidateLayout();
}

} // namespace

CArchive& operator<<(CArchive& ar, const MExpression& expression)
{
    writeNode(ar, expression);
    return ar;
}

CArchive& operator>>(CArchive& ar, MExpression& expression)
{
    readNode(ar, expression, 0);
    return ar;
}

/*
 * Gives printables their default answers and measures them without drawing. An item that overrides
 * nothing but its layout writes no text, has no parts and reports 0 digits; containers get their
 * digit counts by recursion through their parts. Text export asks whether a notation is supported
 * before requesting it. Measuring tries the item's own cached box first and lays out only when
 * there is none.
 */
#include "core/drawing/MPrintable.h"

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include <algorithm>
#include <memory>

MPrintable::~MPrintable() = default;

bool MPrintable::canWriteText(int) const
{
    return false;
}

CString MPrintable::text(int) const
{
    return CString();
}

QList<MPrintable*> MPrintable::subItems() const
{
    return {};
}

static CString delimited(const CString& body, int notation)
{
    // An empty body stays empty instead of becoming a bare pair of delimiters, so callers can test
    // the result for emptiness.
    if (body.IsEmpty())
        return CString();
    return notation == 0 ? "\\(" + body + "\\)" : "`" + body + "`";
}

CString MPrintable::delimitedText(int notation) const
{
    switch (notation) {
    case 0:
    case 1:
        return canWriteText(notation) ? delimited(text(notation), notation) : CString();
    case 2: {
        const CString latex = canWriteText(0) ? text(0) : CString();
        const CString ascii = canWriteText(1) ? text(1) : CString();
        if (latex.IsEmpty())
            return delimited(ascii, 1);
        // The lengths compared include the delimiters, 2 characters for AsciiMath and 4 for LaTeX.
        // With 5 characters of LaTeX (9 in all), 7 of AsciiMath tie and LaTeX is taken; 6 make 8
        // and AsciiMath wins.
        if (ascii.IsEmpty() || ascii.GetLength() + 2 >= latex.GetLength() + 4)
            return delimited(latex, 0);
        return delimited(ascii, 1);
    }
    default:
        return CString();
    }
}

int MPrintable::maxDigits() const
{
    int best = 0;
    for (const MPrintable* item : subItems())
        best = std::max(best, item->maxDigits());
    return best;
}

int MPrintable::maxDecimalPlaces() const
{
    int best = 0;
    for (const MPrintable* item : subItems())
        best = std::max(best, item->maxDecimalPlaces());
    return best;
}

bool MPrintable::cachedMeasure(MLayoutBox&) const
{
    return false;
}

MLayoutBox MPrintable::measure()
{
    MLayoutBox cached;
    if (cachedMeasure(cached))
        return cached;
    MLayoutBox box;
    MIntPoint position(0, 0);
    // Making a context (its image, its mapping) costs more than measuring a short text: each
    // thread keeps one in twips at scale 1 and lends it to one measurement at a time, its
    // state saved before and restored after. A measurement nested in another makes its own.
    thread_local std::unique_ptr<MDrawContext> lent;
    thread_local bool lentOut = false;
    if (lentOut) {
        MDrawContext context;
        context.setTwipsMapping(0, 1.0);
        layout(&box, &context, &position, 1);
        return box;
    }
    if (!lent) {
        lent = std::make_unique<MDrawContext>();
        // The mapping is set only here, so later loans depend on the restore to find it unchanged.
        lent->setTwipsMapping(0, 1.0);
    }
    // The destructor ends the loan on every way out, including an exception from layout; otherwise
    // the flag would stay set and each later measurement on this thread would build its own
    // context.
    struct Lending
    {
        MDrawContext& context;
        bool& out;
        Lending(MDrawContext& c, bool& o)
            : context(c)
            , out(o)
        {
            out = true;
            context.save();
        }
        ~Lending()
        {
            context.restore();
            out = false;
        }
    } lending(*lent, lentOut);
    layout(&box, &lending.context, &position, 1);
    return box;
}

/*
 * Recovers values, letters and figures from a finished question by looking at its objects. The
 * figure readers find elements by name, such as "x = 5 Tick" or "Interval 1 Group", so they depend
 * on the names given when the figure was built. What can't be read comes back as NaN, an empty
 * string or null.
 */
#include "tests/generators/rational-numbers/QuestionReading.h"

#include "core/drawing/MIntRect.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <cmath>
#include <limits>

namespace zvtest {

namespace {

// NaN equals nothing, not even itself, so an unreadable value can't pass an equality check by
// chance.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MPoint centreOf(MGeometryElement* e)
{
    const MIntRect r = e->boundingRect(MIntPoint(0, 0));
    // Dividing by 2.0 keeps the half: edges at 3 and 8 give 5.5.
    return MPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

MGeometryElement* named(MShape& figure, const char* format, int i)
{
    CString name;
    name.Format(format, i);
    return MShape::findElement(&figure, name, 0);
}

} // namespace

double valueOf(const MExpression& expression)
{
    double v = 0;
    return expression.evaluate(v, 'x', 0) ? v : kNaN;
}

double itemValue(const MMathObject* item)
{
    const MExpression* e = item ? item->expression() : nullptr;
    return e ? valueOf(*e) : kNaN;
}

// Scales the circle's place between the end ticks, without rounding. With range 10, ticks at 100
// and 2100 and the circle at 1400, the value is -10 + 1300 * 20 / 2000 = 3.
double dotValue(MShape& figure, int k, int range)
{
    MGeometryElement* low = named(figure, "x = %i Tick", -range);
    MGeometryElement* high = named(figure, "x = %i Tick", range);
    auto* dot = dynamic_cast<MShape*>(named(figure, "Interval %i Group", k));
    auto* circle = dot ? dynamic_cast<MSimpleCircle*>(MShape::findElement(dot, CString("Closed Circle"), 0)) : nullptr;
    if (!low || !high || !circle)
        return kNaN;
    // Along the axis the end ticks lie on: across the page, or up it on an upright line.
    const MPoint p0 = centreOf(low);
    const MPoint p1 = centreOf(high);
    // The longer extent tells which way the line runs and keeps a near-zero difference out of the
    // division. The signs cancel, so either direction of the axis works.
    if (std::fabs(p1.x - p0.x) >= std::fabs(p1.y - p0.y))
        return -range + (circle->centre.x - p0.x) * 2.0 * range / (p1.x - p0.x);
    return -range + (circle->centre.y - p0.y) * 2.0 * range / (p1.y - p0.y);
}

QString dotLetter(MShape& figure, int k)
{
    auto* dot = dynamic_cast<MShape*>(named(figure, "Interval %i Group", k));
    if (!dot)
        return {};
    for (int i = 0; MGeometryElement* e = dot->elementAt(i); ++i) {
        if (auto* label = dynamic_cast<MLabel*>(e))
            {
            QString text = label->content().toInputText().ToQString().trimmed();
            // The first label decides: if its input text is blank, its description text is used
            // instead, even when that is empty too.
            return text.isEmpty() ? label->content().toDescriptionText().ToQString().trimmed() : text;
        }
    }
    return {};
}

bool tickLabelled(MShape& figure, int i) { return named(figure, "x = %i Label", i) != nullptr; }

MShape* firstFigure(const MMathList& list)
{
    if (MShape* s = list.singleShape())
        return s;
    // Beyond a lone figure, only a single vertical list is looked into, and only its first line: a
    // figure under a line of words gives null.
    const MMathObject* item = list.count() == 1 ? list.itemAt(0) : nullptr;
    if (!item || !item->verticalList())
        return nullptr;
    MMathList* first = item->verticalList()->lineAt(0);
    return first ? first->singleShape() : nullptr;
}

QString plainText(const MMathList& list)
{
    if (list.count() != 1 || list.itemAt(0)->type() != MMathObject::Text)
        return {};
    return list.itemAt(0)->toInputText().ToQString();
}

} // namespace zvtest

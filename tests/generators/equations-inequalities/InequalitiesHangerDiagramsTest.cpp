/*
 * Draws random questions about hanger balance diagrams and inequalities, reads each one back from
 * its figure and text, and works the answer independently of the generator under test. A drawn
 * hanger is reduced to its shapes, labels and tilt, an inequality to coefficients and a constant,
 * and the two are compared side for side. ineqHangerFault joins these readers into one check that
 * returns an empty string for a good question or the first fault in words, and the sweep runs it
 * over sampled settings. The remaining tests cover the dialog's rules, the stored record,
 * directions, known pictures, signatures, spacing and the printed answer key.
 */
#include "app/window/MainWindow.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MTriangle.h"
#include "generators/equations-inequalities/MInequalitiesHangerDiagramsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace ineq_hanger_test {

using namespace zvtest;
using Fields = InequalitiesHangerDiagramsFields;

class InequalitiesHangerDiagrams : public TopicTest
{
};

// These three texts are compared letter for letter with the plain text of the choices, so a change
// of wording in the generator must be made here too.
const QString kCircleMore = QStringLiteral("A circle weighs more than a triangle.");
const QString kTriangleMore = QStringLiteral("A triangle weighs more than a circle.");
const QString kCannotTell = QStringLiteral("impossible to tell");

// ---- reading a question back, with the oracle's exact rationals and never the engine

// A side as a sum of letters with whole coefficients and a constant.
struct IneqHangerLinear
{
    // Leaving zeros out is what lets the defaulted comparison work: a letter that cancels must
    // equal a letter that was never there.
    QHash<QChar, Rational> coefficients; // no zero entries
    Rational constant;
    bool operator==(const IneqHangerLinear&) const = default;
    QString text() const
    {
        QStringList parts;
        // QHash keeps no order, so the letters are sorted to give the same text for the same side
        // in each fault message.
        QList<QChar> letters = coefficients.keys();
        std::sort(letters.begin(), letters.end());
        for (QChar l : letters)
            parts << coefficients.value(l).text() + l;
        parts << constant.text();
        return parts.join(QStringLiteral(" + "));
    }
};

// Finds the coefficients by evaluation instead of parsing. For 2*x+3, x = 0 gives the constant 3
// and x = 1 gives 5, so the coefficient is 5 − 3 = 2. This holds for linear text only: x*x would
// read as a plain x. Text that cannot be evaluated gives nullopt.
std::optional<IneqHangerLinear> ineqHangerLinear(const QString& text)
{
    const QString letters = variablesOf(text);
    Values zero;
    for (QChar l : letters)
        zero.insert(l, Rational {});
    const auto base = evaluate(text, zero).value;
    if (!base)
        return std::nullopt;
    IneqHangerLinear out { {}, *base };
    for (QChar l : letters) {
        // Starts again from all zeros for each letter, so only one letter is 1 at a time and its
        // slope is not mixed with another's.
        Values at = zero;
        at.insert(l, Rational { 1, 1 });
        const auto value = evaluate(text, at).value;
        const auto slope = value ? add(*value, Rational { -base->num, base->den }) : std::nullopt;
        if (!slope)
            return std::nullopt;
        if (!(*slope == Rational {}))
            out.coefficients.insert(l, *slope);
    }
    return out;
}

// An inequality as the page writes it.
struct IneqHangerInequality
{
    // Sides are kept as the page shows them, not swapped into a standard order, because a hanger
    // is matched left to left and right to right.
    IneqHangerLinear left;
    IneqHangerLinear right;
    // Two codes matter here: 40 says the right side is the heavier, 50 the left.
    int relation = 0;
    QString text;
};

// Returns nullopt for a null item, for an item that is not an inequality, and for a side the
// evaluator cannot read, so callers need only one test.
std::optional<IneqHangerInequality> ineqHangerInequality(const MMathObject* item)
{
    const MInequality* e = item ? item->inequality() : nullptr;
    if (!e)
        return std::nullopt;
    CString leftInput;
    CString rightInput;
    // The sides go through their input text, so the coefficients come from the test's own
    // evaluator and not from the engine's algebra.
    e->left.toInputText(leftInput);
    e->right.toInputText(rightInput);
    const auto left = ineqHangerLinear(leftInput.ToQString());
    const auto right = ineqHangerLinear(rightInput.ToQString());
    if (!left || !right)
        return std::nullopt;
    return IneqHangerInequality { *left, *right, e->relation(), e->toInputText().ToQString() };
}

// One side of a drawn hanger: its shapes, the letters and numbers of its labels, and the
// height of the top of its chain.
struct IneqHangerSideRead
{
    int circles = 0;
    int triangles = 0;
    int pentagons = 0;
    int rectangles = 0;
    int labels = 0;
    // One character for each lettered shape, repeats included: three circles marked x give "xxx",
    // which weight() turns into 3x.
    QString letters;
    QList<Rational> numbers;
    int top = 0;

    int shapes() const { return circles + triangles + pentagons + rectangles; }
    // Adds up the labels, not the shapes, so an unlabelled hanger weighs zero on both sides. The
    // shape counts are compared with the labels separately in ineqHangerFault.
    IneqHangerLinear weight() const
    {
        IneqHangerLinear total;
        for (QChar l : letters)
            total.coefficients[l] = *add(total.coefficients.value(l), Rational { 1, 1 });
        for (const Rational& n : numbers)
            total.constant = *add(total.constant, n);
        return total;
    }
    // The words the description gives the side.
    QString counted() const
    {
        // The order of kinds and the plural "s" are part of the expected description, which is
        // compared as a whole string. One circle and one rectangle give "1 circle and 1
        // rectangle".
        QStringList parts;
        const std::pair<int, const char*> kinds[]
            = { { circles, "circle" }, { triangles, "triangle" }, { pentagons, "pentagon" }, { rectangles, "rectangle" } };
        for (const auto& [n, word] : kinds) {
            if (n)
                parts << QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(word)).arg(QLatin1String(n == 1 ? "" : "s"));
        }
        return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(" and "));
    }
};

struct IneqHangerRead
{
    // lower() compares the two top values, where the smaller is the lower: tops of 80 on the left
    // and 100 on the right give -1.
    IneqHangerSideRead left;
    IneqHangerSideRead right;
    QString description;
    // -1 the left side hangs lower, 1 the right side, 0 level.
    int lower() const { return left.top < right.top ? -1 : right.top < left.top ? 1 : 0; }
};

// Reads one named part of the figure. A missing part, or a label that is neither a single letter
// nor a number, makes the whole side unreadable rather than leaving a weight out unnoticed.
std::optional<IneqHangerSideRead> ineqHangerReadPart(MShape& hanger, const char* name)
{
    auto* part = dynamic_cast<MShape*>(MShape::findElement(&hanger, CString(name), 0));
    if (!part)
        return std::nullopt;
    IneqHangerSideRead side;
    int left = 0;
    int right = 0;
    int bottom = 0;
    // Only the top is kept, since comparing the two tops is enough to tell the tilt; the other
    // three bounds are there to fill the call.
    part->getBounds(MIntPoint(0, 0), left, right, bottom, side.top, 0);
    for (unsigned i = 0; i < part->elementCount(); ++i) {
        MGeometryElement* element = part->elementAt(static_cast<int>(i));
        // The order of the casts matters: circles, triangles and rectangles are claimed first, and
        // whatever other polygon is left counts as a pentagon.
        if (dynamic_cast<MSimpleCircle*>(element))
            ++side.circles;
        else if (dynamic_cast<MTriangle*>(element))
            ++side.triangles;
        else if (dynamic_cast<MRectangle*>(element))
            ++side.rectangles;
        else if (dynamic_cast<MPolygon*>(element))
            ++side.pentagons;
        auto* label = dynamic_cast<MLabel*>(element);
        if (!label)
            continue;
        ++side.labels;
        const QString text = label->content().toInputText().ToQString().trimmed();
        // One letter is a variable's label; anything else must evaluate to a number, so a label
        // such as "7" goes to numbers.
        if (text.size() == 1 && text.at(0).isLetter()) {
            side.letters += text;
            continue;
        }
        const auto value = evaluate(text).value;
        if (!value)
            return std::nullopt;
        side.numbers << *value;
    }
    return side;
}

std::optional<IneqHangerRead> ineqHangerReadFigure(const MMathList& list)
{
    MShape* figure = firstFigure(list);
    // The name is checked first, so another kind of figure in the list is not taken for a hanger.
    if (!figure || figure->name != CString("Hanger Diagram"))
        return std::nullopt;
    const auto left = ineqHangerReadPart(*figure, "Left Weight Part");
    const auto right = ineqHangerReadPart(*figure, "Right Weight Part");
    if (!left || !right)
        return std::nullopt;
    return IneqHangerRead { *left, *right, figure->descriptionText.ToQString() };
}

// The line of a list (a list without appended lines is its own line 0); empty past the end.
MMathList ineqHangerLine(const MMathList& list, int index)
{
    // Works on a copy, and the returned list is built from the copy's line before that copy is
    // destroyed, so no pointer into it gets out.
    MMathList copy(list);
    if (copy.lineCount() == 1)
        return index == 0 ? copy : MMathList();
    if (index >= copy.lineCount())
        return {};
    return *copy.line(index);
}

// "prefix" then an inequality, alone on the line.
std::optional<IneqHangerInequality> ineqHangerPrefixed(const MMathList& line, const QString& prefix)
{
    // Exactly two items are required, and the prefix must match with its trailing space, so extra
    // text on the line counts as a failure to read.
    if (line.count() != 2 || line.itemAt(0)->toInputText().ToQString() != prefix)
        return std::nullopt;
    return ineqHangerInequality(line.itemAt(1));
}

// The sign a relation becomes when its sides trade places.
int ineqHangerMirror(int relation) { return relation == 40 ? 50 : relation == 50 ? 40 : relation; }

// The inequality solved for its one letter, worked here: the letter's side a·v + k against
// the number n gives v REL (n − k) / a, the relation mirrored when the letter stands right.
std::optional<IneqHangerInequality> ineqHangerSolved(const IneqHangerInequality& in)
{
    // If both sides have letters, the number side is not empty and the next test refuses; if
    // neither has, the letter side has no coefficient and is refused too.
    const bool letterLeft = !in.left.coefficients.isEmpty();
    const IneqHangerLinear& letterSide = letterLeft ? in.left : in.right;
    const IneqHangerLinear& numberSide = letterLeft ? in.right : in.left;
    if (letterSide.coefficients.size() != 1 || !numberSide.coefficients.isEmpty())
        return std::nullopt;
    const QChar letter = letterSide.coefficients.keys().at(0);
    const Rational a = letterSide.coefficients.value(letter);
    const auto difference = add(numberSide.constant, Rational { -letterSide.constant.num, letterSide.constant.den });
    const auto value = difference ? divide(*difference, a) : std::nullopt;
    // A negative multiplier would turn the relation round when dividing, which is not handled
    // here, so only positive ones are accepted.
    if (!value || a.num <= 0)
        return std::nullopt;
    IneqHangerInequality out;
    out.left.coefficients.insert(letter, Rational { 1, 1 });
    out.right.constant = *value;
    // With 9 on the left, relation 40 and 3x on the right, the value is 9 / 3 = 3 and the mirrored
    // relation is 50, giving x on the left, 50, and 3 on the right. The text field stays empty.
    out.relation = letterLeft ? in.relation : ineqHangerMirror(in.relation);
    return out;
}

bool ineqHangerSame(const IneqHangerInequality& a, const IneqHangerInequality& b)
{
    // Leaves text out of the comparison, because a solution worked by ineqHangerSolved has none.
    return a.left == b.left && a.right == b.right && a.relation == b.relation;
}

// Whether a hanger and an inequality stand for one another: the same weights side for side,
// and the heavier side lower.
bool ineqHangerMatches(const IneqHangerRead& hanger, const IneqHangerInequality& in)
{
    // lower() gives only -1, 0 or 1, so the 2 used for other relations can never match: a level
    // hanger stands for neither strict relation.
    return hanger.left.weight() == in.left && hanger.right.weight() == in.right
        && hanger.lower() == (in.relation == 40 ? 1 : in.relation == 50 ? -1 : 2);
}

// Which shape weighs more, worked from an unlabelled hanger: a circle or triangle standing
// alone on the lower (heavier) side outweighs the other shape, which hangs on the other side
// with something added or repeated; nothing else tells.
QString ineqHangerHeavierText(const IneqHangerRead& hanger, bool balanced)
{
    // A lone box does not count as alone, since its weight says nothing about a circle or a
    // triangle.
    const auto alone = [](const IneqHangerSideRead& s) { return s.shapes() == 1 && s.rectangles == 0; };
    // Takes a side without circles to be triangles, which holds only because ineqHangerFault has
    // already refused pentagons and mixed sides.
    const auto shapeOf = [](const IneqHangerSideRead& s) { return s.circles ? kCircleMore : kTriangleMore; };
    if (balanced) {
        // Both sides weigh the same; a lone shape equals the other shape and more.
        if (alone(hanger.left) != alone(hanger.right))
            return shapeOf(alone(hanger.left) ? hanger.left : hanger.right);
        // One circle level with one triangle ends here: both are alone, so neither is heavier. One
        // circle level with three triangles does not, and the circle wins.
        return kCannotTell;
    }
    // Relies on the caller having checked that an unbalanced hanger really tilts; a level one
    // would be read as heavier on the right. If a triangle hangs lower than a circle and a box,
    // the triangle is alone and wins. If two triangles hang lower than a circle, nothing is
    // settled.
    const IneqHangerSideRead& heavier = hanger.lower() == -1 ? hanger.left : hanger.right;
    return alone(heavier) ? shapeOf(heavier) : kCannotTell;
}

// Checks that a side with a letter carries the operation the setting asks for and that its numbers
// are in range. An empty string means it fits. Which side is the variable's is the caller's
// decision, so with two variables it may be called both ways round.
QString ineqHangerOperationFault(const Fields& f, const IneqHangerLinear& variableSide, const IneqHangerLinear& otherSide)
{
    if (variableSide.coefficients.size() != 1)
        return QStringLiteral("the variable's side has %1 letters").arg(variableSide.coefficients.size());
    const Rational a = variableSide.coefficients.values().at(0);
    const Rational k = variableSide.constant;
    // The multiplier is tested first: 3x is 2, x + 4 is 1 and a plain x is 0. A side such as 2x +
    // 3 also comes out as 2 and is then refused for its constant.
    const int operation = !(a == Rational { 1, 1 }) ? 2 : k == Rational {} ? 0 : 1;
    // Setting 3 accepts either operation but not a bare letter; the other settings must be met
    // exactly.
    if (f.operation != 3 ? operation != f.operation : operation == 0)
        return QStringLiteral("operation %1 under setting %2").arg(operation).arg(f.operation);
    if (operation == 2 && (!(k == Rational {}) || a.den != 1 || a.num < 2 || a.num > 4))
        return QStringLiteral("the multiplier is %1").arg(a.text());
    if (operation == 1 && (k.den != 1 || k.num < 2 || k.num > 7))
        return QStringLiteral("the number added is %1").arg(k.text());
    // With two variables no number stands on the other side, so the range checks on the total
    // below do not apply and the function ends here.
    if (f.numberOfVariables == 2) {
        if (otherSide.coefficients.size() != 1 || !(otherSide.constant == Rational {})
            || !(otherSide.coefficients.values().at(0) == Rational { 1, 1 })
            || otherSide.coefficients.contains(variableSide.coefficients.keys().at(0)))
            return QStringLiteral("the other side is not a second lone variable");
        return {};
    }
    if (!otherSide.coefficients.isEmpty())
        return QStringLiteral("a variable on the number's side");
    // The total less what was added, or divided by the copies: the second number, 2 to 7
    // (2 to 4 for copies), the sum or product within nine.
    const Rational total = otherSide.constant;
    if (total.den != 1 || total.num > 9 || total.num < 2)
        return QStringLiteral("the total is %1").arg(total.text());
    // Undoes the operation to find the second number. For x + 4 against 9 it is 5, which passes;
    // 3x against 8 gives 8/3, which is not whole and fails. For a bare letter k is 0, so the total
    // itself may not go above 7.
    const auto rest = operation == 2 ? divide(total, a) : add(total, Rational { -k.num, k.den });
    if (!rest || rest->den != 1 || rest->num < 2 || rest->num > (operation == 2 ? 4 : 7))
        return QStringLiteral("the second number is %1").arg(rest ? rest->text() : QString());
    return {};
}

// The whole check of one question, from what the page shows.
QString ineqHangerFault(const Fields& f, MExpQuestion& q)
{
    // Checks run from the general to the particular, and later ones rely on earlier ones having
    // passed, so their order should be kept.
    const MMathList answer = q.choice(q.answerIndex());
    const int count = q.choiceCount();
    // Complexities 0 and 5 ask which shape is heavier and offer three fixed answers. The other
    // four pair a hanger with an inequality and offer one right and one wrong choice.
    const bool whichWeighsMore = f.complexity == 0 || f.complexity == 5;
    if (count != (whichWeighsMore ? 3 : 2))
        return QStringLiteral("%1 choices").arg(count);
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    if (q.spaceAfter() != usualSpaceAfter(q, q.answerFormat() == MQuestion::MultipleChoice))
        return QStringLiteral("space after %1").arg(q.spaceAfter());

    if (whichWeighsMore) {
        const auto hanger = ineqHangerReadFigure(q.getQuestion());
        if (!hanger)
            return QStringLiteral("no hanger to read");
        const bool balanced = f.complexity == 5;
        if (hanger->left.labels + hanger->right.labels != 0)
            return QStringLiteral("the shapes carry labels");
        // The hanger must be level exactly when the setting is the balanced one; this also
        // guarantees the tilt that ineqHangerHeavierText needs.
        if (balanced != (hanger->lower() == 0))
            return QStringLiteral("the hanger hangs %1").arg(hanger->lower());
        // A circle against a triangle, with a box or copies on one side only.
        const IneqHangerSideRead& l = hanger->left;
        const IneqHangerSideRead& r = hanger->right;
        // Each shape must occur and neither side may hold both, so one side has the circles and
        // the other the triangles.
        if (l.pentagons + r.pentagons != 0 || !(l.circles + r.circles >= 1 && l.triangles + r.triangles >= 1)
            || (l.circles && l.triangles) || (r.circles && r.triangles))
            return QStringLiteral("the shapes are not a circle against a triangle");
        // A level hanger adds no tilt words, so its description ends straight after the right
        // side's shapes.
        const QString tilt = hanger->lower() == -1 ? QStringLiteral("; the left side hangs lower")
            : hanger->lower() == 1                 ? QStringLiteral("; the right side hangs lower")
                                                   : QString();
        // The sentence is rebuilt from the shapes as drawn, so a description that disagrees with
        // its own picture is caught.
        const QString description = QStringLiteral("A hanger balance diagram: the left side holds %1; the right side holds %2%3.")
                                        .arg(l.counted(), r.counted(), tilt);
        if (hanger->description != description)
            return QStringLiteral("described as \"%1\"").arg(hanger->description);
        const QString expected = ineqHangerHeavierText(*hanger, balanced);
        if (plainText(answer) != expected)
            return QStringLiteral("answers \"%1\", not \"%2\"").arg(plainText(answer), expected);
        // Compared as a set, because the choices may stand in any order.
        QSet<QString> texts;
        for (int i = 0; i < count; ++i)
            texts << plainText(q.choice(i));
        if (texts != QSet<QString> { kCircleMore, kTriangleMore, kCannotTell })
            return QStringLiteral("the choices are not the three answers");
        return {};
    }

    // Complexities 3 and 4 show the inequality and put the hanger in the answer; 1 and 2 do the
    // reverse. Complexities 2 and 4 add a line with the solution.
    const bool drawn = f.complexity >= 3;
    const bool solved = f.complexity == 2 || f.complexity == 4;
    const MMathList figureList = drawn ? ineqHangerLine(answer, 0) : q.getQuestion();
    const auto hanger = ineqHangerReadFigure(figureList);
    if (!hanger)
        return QStringLiteral("no hanger to read");
    std::optional<IneqHangerInequality> in;
    // The inequality is the question itself when the hanger is to be drawn, the prefixed first
    // line of the answer for complexity 2, and the answer's single item for complexity 1.
    if (drawn)
        in = q.getQuestion().count() == 1 ? ineqHangerInequality(q.getQuestion().itemAt(0)) : std::nullopt;
    else if (f.complexity == 2)
        in = ineqHangerPrefixed(ineqHangerLine(answer, 0), QStringLiteral("From diagram: "));
    else
        in = answer.count() == 1 ? ineqHangerInequality(answer.itemAt(0)) : std::nullopt;
    if (!in)
        return QStringLiteral("no inequality to read");
    // Only the two strict relations can be shown by a tilt, so any other code is refused before
    // the match.
    if (in->relation != 40 && in->relation != 50)
        return QStringLiteral("relation %1").arg(in->relation);
    if (!ineqHangerMatches(*hanger, *in))
        return QStringLiteral("the hanger reads %1 | %2 hanging %3, the inequality %4")
            .arg(hanger->left.weight().text(), hanger->right.weight().text())
            .arg(hanger->lower())
            .arg(in->text);
    // Circles are x, triangles y, pentagons z, boxes numbers.
    for (const IneqHangerSideRead* s : { &hanger->left, &hanger->right }) {
        // The weights come from labels alone, so this ties them to the pictures: a triangle
        // labelled x would still weigh correctly but fails here.
        if (s->circles != s->letters.count(QLatin1Char('x')) || s->triangles != s->letters.count(QLatin1Char('y'))
            || s->pentagons != s->letters.count(QLatin1Char('z')) || s->rectangles != s->numbers.size())
            return QStringLiteral("a shape does not match its label");
    }
    // The variable's side: with one variable, the side holding it; with two, the side with
    // something done to its letter, or either when both stand alone.
    const bool leftHasLetter = !in->left.coefficients.isEmpty();
    const bool rightHasLetter = !in->right.coefficients.isEmpty();
    QString operationFault;
    if (f.numberOfVariables == 2) {
        // Either side may be the one with the operation, so one fitting reading is enough. For x
        // against 3y with multiplication set, the left reading fails because x stands alone, and
        // the right one passes. If both fail, the left one's fault is reported.
        const QString asLeft = ineqHangerOperationFault(f, in->left, in->right);
        const QString asRight = ineqHangerOperationFault(f, in->right, in->left);
        operationFault = asLeft.isEmpty() || asRight.isEmpty() ? QString() : asLeft;
    } else {
        // With one variable the letter must be on exactly one side; equal flags mean it is on both
        // or on neither.
        if (leftHasLetter == rightHasLetter)
            return QStringLiteral("the letter is not on one side");
        // Setting 0 fixes the variable on the left, while setting 1 allows either side.
        if (f.numberOfVariables == 0 && !leftHasLetter)
            return QStringLiteral("the variable's side is on the right");
        operationFault = leftHasLetter ? ineqHangerOperationFault(f, in->left, in->right)
                                       : ineqHangerOperationFault(f, in->right, in->left);
    }
    if (!operationFault.isEmpty())
        return operationFault;

    const int figureLines = MMathList(answer).lineCount();
    std::optional<IneqHangerInequality> expectedSolved;
    if (solved) {
        if (figureLines != 2)
            return QStringLiteral("%1 answer lines").arg(figureLines);
        // The solution is worked from the inequality already matched to the hanger, so a wrong
        // "Solved: " line cannot pass by agreeing with itself.
        expectedSolved = ineqHangerSolved(*in);
        const auto shown = ineqHangerPrefixed(ineqHangerLine(answer, 1), QStringLiteral("Solved: "));
        if (!expectedSolved || !shown || !ineqHangerSame(*shown, *expectedSolved))
            return QStringLiteral("solved as %1").arg(shown ? shown->text : QStringLiteral("nothing"));
    } else if (figureLines != 1) {
        return QStringLiteral("%1 answer lines").arg(figureLines);
    }

    // The wrong choice: a figure or inequality that does not stand for the other, or a
    // wrong solution.
    for (int i = 0; i < count; ++i) {
        if (i == q.answerIndex())
            continue;
        const MMathList& choice = q.choice(i);
        // Starts as right and is cleared by the first part that does not fit. A choice with the
        // correct hanger or inequality but a wrong solution therefore still counts as wrong, and
        // so does the reverse.
        bool right = true;
        if (drawn) {
            const auto wrongHanger = ineqHangerReadFigure(ineqHangerLine(choice, 0));
            if (!wrongHanger)
                return QStringLiteral("choice %1 has no hanger").arg(i);
            right = ineqHangerMatches(*wrongHanger, *in);
        } else {
            const auto wrong = f.complexity == 2 ? ineqHangerPrefixed(ineqHangerLine(choice, 0), QStringLiteral("From diagram: "))
                                                 : ineqHangerInequality(choice.itemAt(0));
            if (!wrong)
                return QStringLiteral("choice %1 has no inequality").arg(i);
            // Tested against the hanger rather than the answer's text, so an inequality written
            // differently but saying the same side for side is still found to be right.
            right = ineqHangerMatches(*hanger, *wrong);
        }
        if (solved) {
            const auto shown = ineqHangerPrefixed(ineqHangerLine(choice, 1), QStringLiteral("Solved: "));
            if (!shown)
                return QStringLiteral("choice %1 has no solved line").arg(i);
            right = right && ineqHangerSame(*shown, *expectedSolved);
        }
        if (right)
            return QStringLiteral("choice %1 is right too").arg(i);
    }
    return {};
}

// ---- the dialog

TEST_F(InequalitiesHangerDiagrams, DialogKeepsItsGroupsConsistentAndPresets)
{
    MInequalitiesHangerDiagramsGenerator set;
    MInequalitiesHangerDiagramsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Inequalities with Hanger Diagrams"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 550);
    set.optionsToDialog();
    showAndExpose(d);
    const auto radio = [d](const char* name) { return widget<QRadioButton>(d, name); };
    EXPECT_TRUE(radio("freeResponse")->isChecked());
    EXPECT_TRUE(radio("radioButtonOperationNone")->isChecked());
    EXPECT_TRUE(radio("radioButtonVariablesTwo")->isChecked());
    EXPECT_TRUE(radio("radioButtonEasyWhichWeighsMore")->isChecked());

    // Both arrays are in the order of the field values, so the preset checks below can use
    // operation and numberOfVariables as indexes.
    const char* const operations[]
        = { "radioButtonOperationNone", "radioButtonOperationAddition", "radioButtonOperationMultiplication", "radioButtonOperationEither" };
    const char* const variables[] = { "radioButtonVariablesOneOnLeft", "radioButtonVariablesOneAnySide", "radioButtonVariablesTwo" };
    // Which of the seven option radios are enabled, None first.
    const auto enabled = [&]() {
        QString out;
        for (const char* name : operations)
            out += radio(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        for (const char* name : variables)
            out += radio(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    // Four operations are free and the three variable choices are locked. "Two" stays checked
    // though disabled, as this question needs both shapes.
    EXPECT_EQ(enabled(), QStringLiteral("1111000"));

    clickIndicator(radio("radioButtonGivenHangerDiagramFindInequality"));
    EXPECT_EQ(enabled(), QStringLiteral("1111111"));
    EXPECT_TRUE(radio("radioButtonVariablesTwo")->isChecked());

    // Solving asks for one variable with something done to it.
    clickIndicator(radio("radioButtonGivenHangerDiagramFindInequalitySimplify"));
    // "None" and "Two" are locked out. Both were checked until now, so the dialog has to move each
    // to a choice that is allowed.
    EXPECT_EQ(enabled(), QStringLiteral("0111110"));
    EXPECT_TRUE(radio("radioButtonVariablesOneOnLeft")->isChecked());
    EXPECT_TRUE(radio("radioButtonOperationAddition")->isChecked());
    EXPECT_EQ(d->fields.operation, 1);
    EXPECT_EQ(d->fields.numberOfVariables, 0);
    clickIndicator(radio("radioButtonVariablesOneAnySide"));
    clickIndicator(radio("radioButtonOperationMultiplication"));
    // Goes from one solving complexity to the other, where the same rule holds, so nothing that
    // was chosen should move.
    clickIndicator(radio("radioButtonComplexityGivenInequalityDrawHangerDiagramSolve"));
    EXPECT_EQ(d->fields.numberOfVariables, 1) << "a variable choice the rule allows stays";
    EXPECT_EQ(d->fields.operation, 2);

    // Passes through a complexity without restrictions first, because "None" cannot be clicked
    // while a solving one is selected. Choosing the balanced question afterwards must then push
    // "None" to addition.
    clickIndicator(radio("radioButtonComplexityGivenInequalityDrawHangerDiagram"));
    clickIndicator(radio("radioButtonOperationNone"));
    clickIndicator(radio("radioButtonGivenBalancedWhichWeighsMore"));
    EXPECT_EQ(enabled(), QStringLiteral("0111000"));
    EXPECT_TRUE(radio("radioButtonVariablesTwo")->isChecked());
    EXPECT_TRUE(radio("radioButtonOperationAddition")->isChecked());
    EXPECT_TRUE(radio("radioButtonGivenBalancedWhichWeighsMore")->isEnabled());

    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // Fields are given as operation, number of variables, complexity. "easy" comes last because
    // the check after the loop expects its complexity to be selected still.
    for (const Preset& p : { Preset { "hard", { 3, 0, 2 } }, Preset { "medium", { 3, 2, 0 } }, Preset { "easy", { 0, 2, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(radio(operations[p.expected.operation])->isChecked()) << p.button;
        EXPECT_TRUE(radio(variables[p.expected.numberOfVariables])->isChecked()) << p.button;
    }
    EXPECT_TRUE(radio("radioButtonEasyWhichWeighsMore")->isChecked());
    clickIndicator(radio("multipleChoice"));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-inequalities-hanger-dialog.png")));

    // Copies the dialog's state to the generator; the answer type of 1 comes from the multiple
    // choice button clicked above.
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
    EXPECT_EQ(set.answerType(), 1);
}

// ---- the stored record

TEST_F(InequalitiesHangerDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MInequalitiesHangerDiagramsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 3 };
    // The last three numbers are the fields set above, in the order operation, number of
    // variables, complexity. The record is written out by hand so that a change of layout fails
    // here instead of passing a round trip.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range, and combinations the dialog never makes, come back as it would have them.
    struct Case
    {
        Fields stored;
        Fields expected;
    };
    const Case cases[] = {
        { { 7, -1, 9 }, { 3, 2, 5 } },  // balanced: an operation, two variables
        { { 0, 0, 5 }, { 1, 2, 5 } },
        { { 0, 2, 4 }, { 1, 0, 4 } },   // solved: one variable and an operation
        { { 2, 1, 2 }, { 2, 1, 2 } },
        { { 0, 0, 0 }, { 0, 2, 0 } },   // which weighs more: two variables
        { { 0, 1, 3 }, { 0, 1, 3 } },
    };
    for (const Case& c : cases) {
        // A fresh generator for each case, so no field can keep a value from the record loaded
        // before it. Only the tail is replaced; the rest of the record stays as stored.
        MInequalitiesHangerDiagramsGenerator clamped;
        loadSet(clamped,
            withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(c.stored.operation).i32(c.stored.numberOfVariables).i32(c.stored.complexity)));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof(Fields)), 0)
            << c.stored.operation << c.stored.numberOfVariables << c.stored.complexity;
    }
    expectNewerAndCutRecordsRefused<MInequalitiesHangerDiagramsGenerator>(record, tail);
}

TEST_F(InequalitiesHangerDiagrams, DirectionsFollowTheComplexity)
{
    MInequalitiesHangerDiagramsGenerator set;
    // Indexed by complexity, so the order of these texts is the order of the values 0 to 5.
    const char* const directions[] = {
        "An unbalanced hanger diagram is provided.  Which shape weighs more, a circle or a triangle?  If it's impossible to tell, write 'impossible to tell.'",
        "Write an inequality that matches the unbalanced hanger diagram.",
        "Write an inequality that matches the unbalanced hanger diagram.  Then write the solved inequality.",
        "Draw a hanger diagram to represent the inequality.",
        "Draw a hanger diagram to represent the inequality.  Then write the solved inequality.",
        "A balanced hanger diagram is provided.  Which shape weighs more, a circle or a triangle?  If it's impossible to tell, write 'impossible to tell.'",
    };
    for (int c = 0; c < 6; ++c) {
        // Operation and variables stay the same through the loop, so only the complexity can
        // account for a change of directions.
        set.fields = { 1, 2, c };
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(directions[c]));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Inequalities with Hanger Diagrams"));
    }
}

// ---- the questions

// The rule of which shape weighs more, on inequalities written here.
TEST_F(InequalitiesHangerDiagrams, HeavierShapeFollowsTheLoneShapeOnTheHeavierSide)
{
    struct Case
    {
        const char* left;
        int relation;
        const char* right;
        // 1 when the circle (x) is heavier, -1 when the triangle (y) is, and 0 when it cannot be
        // told.
        int expected;
    };
    // If x + 3 is less than y, then x is less than y as well, hence -1. If x + 3 is more than y,
    // the 3 may be the only reason, hence 0. A comparison with a plain number also gives 0.
    const Case cases[] = {
        { "x", 50, "y", 1 }, { "x", 40, "y", -1 }, { "x+3", 40, "y", -1 }, { "x+3", 50, "y", 0 },
        { "y", 50, "x+3", -1 }, { "y", 40, "x+3", 0 }, { "3*x", 40, "y", -1 }, { "3*x", 50, "y", 0 },
        { "2*y", 50, "x", 0 }, { "2*y", 40, "x", 1 }, { "x", 50, "y+4", 1 }, { "x", 40, "2*y", 0 },
        { "x", 50, "7", 0 }, { "y+2", 50, "x+1", 0 },
    };
    for (const Case& c : cases) {
        const MInequality in(MExpression(c.left), c.relation, MExpression(c.right));
        EXPECT_EQ(MInequalitiesHangerDiagramsGenerator::heavierShape(in), c.expected)
            << c.left << ' ' << c.relation << ' ' << c.right;
    }
}

TEST_F(InequalitiesHangerDiagrams, SweepHangersAndInequalitiesStandForEachOther)
{
    SettingsGuard guard;
    MInequalitiesHangerDiagramsGenerator set;
    const auto combos = sampleSettings(kInequalitiesHangerDiagramsTable, 18, 764);
    int checked = 0;
    // The callback's string is the verdict, empty for a good question. The counter is captured by
    // reference so that it can be printed after the sweep.
    sweepQuestions<MInequalitiesHangerDiagramsGenerator, Fields>(set, combos, 7640, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return ineqHangerFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// The examples of the topic's description: the unlabelled hangers as described, and what
// they answer.
TEST_F(InequalitiesHangerDiagrams, KnownHangersGiveTheirDescriptionsAndAnswers)
{
    MInequalitiesHangerDiagramsGenerator set;
    struct Case
    {
        Fields fields;
        const char* description;
        QString answer;
    };
    const Case cases[] = {
        { { 2, 2, 0 },
            "A hanger balance diagram: the left side holds 2 triangles; the right side holds 1 circle; the left side hangs lower.",
            kCannotTell },
        { { 1, 2, 0 },
            "A hanger balance diagram: the left side holds 1 circle and 1 rectangle; the right side holds 1 triangle; the right "
            "side hangs lower.",
            kTriangleMore },
        { { 1, 2, 0 },
            "A hanger balance diagram: the left side holds 1 triangle; the right side holds 1 circle and 1 rectangle; the right "
            "side hangs lower.",
            kCannotTell },
        { { 0, 2, 0 }, "A hanger balance diagram: the left side holds 1 circle; the right side holds 1 triangle; the left side hangs lower.",
            kCircleMore },
        { { 1, 2, 5 }, "A hanger balance diagram: the left side holds 1 circle and 1 rectangle; the right side holds 1 triangle.",
            kTriangleMore },
        { { 2, 2, 5 }, "A hanger balance diagram: the left side holds 1 circle; the right side holds 3 triangles.", kCircleMore },
    };
    // Questions are random, so each case draws up to 400 until the wanted description turns up and
    // then checks its answer. Seeding again for each case starts its search from the same point in
    // the random sequence, however many draws the case before it took.
    for (const Case& c : cases) {
        set.fields = c.fields;
        zvSrand(11);
        bool found = false;
        for (int i = 0; i < 400 && !found; ++i) {
            // These questions are only looked at and never accepted into the set, so the test owns
            // them and frees each one at the end of its turn.
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const MMathList question = q->getQuestion();
            const MShape* figure = firstFigure(question);
            ASSERT_TRUE(figure);
            if (figure->descriptionText.ToQString() != QLatin1String(c.description))
                continue;
            found = true;
            EXPECT_EQ(plainText(q->choice(q->answerIndex())), c.answer) << c.description;
        }
        // Without this check, a picture that never came up would pass with its answer untested.
        EXPECT_TRUE(found) << c.description;
    }
}

// A question's signature follows what it shows; a set asking more of a setting than it
// has ends.
TEST_F(InequalitiesHangerDiagrams, SignaturesFollowTheQuestionAndAnExhaustedSettingEnds)
{
    SettingsGuard guard;
    theGlobalObject.preferences.VariablePreference = 0;
    MInequalitiesHangerDiagramsGenerator set;
    // Questions that are inequalities, whose text tells them apart.
    for (const Fields& f : { Fields { 3, 1, 3 }, Fields { 0, 0, 3 }, Fields { 2, 0, 4 } }) {
        set.fields = f;
        zvSrand(31);
        QHash<QString, QList<qint32>> seen;
        collectSignaturesByText(set, 150, seen);
        // Guards the next check: with only a handful of texts, equal counts would prove little.
        EXPECT_GT(seen.size(), 20);
        // There must be as many different signatures as different texts; two questions sharing a
        // signature would make the count fall short.
        EXPECT_EQ(distinctSignatureCount(seen), seen.size());
    }

    // A circle against a triangle alone: which shape hangs on the left, and which side hangs
    // lower, make four pictures; the letter drawn first makes none.
    MInequalitiesHangerDiagramsGenerator lone;
    lone.fields = { 0, 2, 0 };
    zvSrand(32);
    int accepted = 0;
    QSet<QList<qint32>> signatures;
    // Ten tries for a setting with four pictures, two shapes for the left times two tilts, so
    // repeats are bound to come unless generation stops first. A null question ends the loop
    // early.
    for (int i = 0; i < 10; ++i) {
        MExpQuestion* q = lone.makeQuestion();
        if (!q)
            break;
        // Recorded before acceptQuestion decides, so rejected repeats are included as well; the
        // set must still hold just four.
        signatures.insert(QList<qint32>(q->signature().begin(), q->signature().end()));
        accepted += lone.acceptQuestion(q);
    }
    EXPECT_EQ(accepted, 4);
    EXPECT_EQ(lone.questionCount(), 4);
    EXPECT_EQ(signatures.size(), 4);
}

TEST_F(InequalitiesHangerDiagrams, UsualSpaceAfterAndAnAnsweredSheet)
{
    MInequalitiesHangerDiagramsGenerator set;
    zvSrand(764);
    // One entry for each complexity from 0 to 5, so every form of question has its spacing
    // checked.
    const QList<Fields> forms { { 3, 2, 0 }, { 3, 1, 1 }, { 3, 0, 2 }, { 1, 2, 3 }, { 2, 1, 4 }, { 3, 2, 5 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("generators-inequalities-hanger-answered.png"), 2);
}

// ---- on paper

using InequalitiesHangerDiagramsPrint = FileWindowTest;

TEST_F(InequalitiesHangerDiagramsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(7641);
    QStringList answers;
    // Each pair holds the fields and whether the set is multiple choice; together they cover the
    // six complexities.
    const std::pair<Fields, bool> sets[] = { { { 3, 2, 0 }, false }, { { 3, 1, 1 }, false }, { { 3, 0, 2 }, false },
        { { 1, 1, 3 }, true }, { { 2, 0, 4 }, false }, { { 3, 2, 5 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        // The set is handed to appendGeneratedSet as a raw pointer and is not deleted in this
        // test.
        auto* set = new MInequalitiesHangerDiagramsGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            const MMathList answer = q->choice(q->answerIndex());
            // Only complexities 0 and 1 are collected, as their answers are plain text or a single
            // inequality. The latter gets its question number in front, which ties it to its own
            // entry in the key.
            if (fields.complexity == 0)
                answers << plainText(answer);
            else if (fields.complexity == 1)
                answers << QStringLiteral("%1)").arg(q->number()) + answer.toInputText().ToQString();
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-inequalities-hanger-key"));
    // Splits the print at the first "Answers", so directions are looked for only before it and
    // answers only after it. An index of 0 would mean that no worksheet comes first.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    const QString sheet = text.left(key);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Which shape weighs more, a circle or a triangle?")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Write an inequality that matches the unbalanced hanger diagram.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Draw a hanger diagram to represent the inequality.")));
    // Line breaks and spacing depend on the page layout, so both are removed here, and spaces are
    // removed from the expected answers too.
    QString keyText = text.mid(key);
    keyText.remove(QLatin1Char(' '));
    keyText.remove(QLatin1Char('\n'));
    EXPECT_TRUE(keyText.contains(QStringLiteral("Fromdiagram:")));
    EXPECT_TRUE(keyText.contains(QStringLiteral("Solved:")));
    // Each answer is taken by value because remove() changes the string. The "*" is dropped
    // because input text writes 3*x where the key is expected to show 3x.
    for (QString a : answers)
        EXPECT_TRUE(keyText.contains(a.remove(QLatin1Char(' ')).remove(QLatin1Char('*')))) << a.toStdString() << " in the key";

    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-inequalities-hanger-context.png"));
}

} // namespace ineq_hanger_test

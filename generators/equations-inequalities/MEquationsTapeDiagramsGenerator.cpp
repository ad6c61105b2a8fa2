/*
 * Builds questions that set a one-step equation against a tape diagram, asking either whether the
 * two match or for the diagram itself. An operation and the place of the unknown pick one of
 * twelve forms, numbered 0 to 11, and that number with a and b determines the equation, its
 * solution and its matching diagram. buildEquationForm writes the equation and the signature, and
 * the diagram methods draw from the same three numbers. The form, the numbers and the solution are
 * then stored for makeWrongAnswer, which must therefore follow a build.
 */
#include "generators/equations-inequalities/MEquationsTapeDiagramsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/MTapeDiagram.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MEquationsTapeDiagramsGenerator, "CObject", 1)

namespace {

// The factored simplification: a sum of numbers becomes one number.
constexpr int kTapeEquationTidy = 601;
// Boxes, box labels, bracket and description.
constexpr int kTapeEquationParts = 7;
// Every redraw below has acceptable outcomes for all numbers the draws allow; the cap only
// keeps a fault from turning into a hang (the question is then built again).
constexpr int kTapeEquationMaxDraws = 200;

const char* const kTapeEquationDot = " \xE2\x8B\x85 ";    // space, dot operator, space
const char* const kTapeEquationDivide = " \xC3\xB7 ";     // space, division sign, space

MExpression tapeEquationNumber(int n) { return MExpression(n); }

// The figure as a new last line of the list, which takes it over.
void appendTapeEquationFigureLine(MMathList& list, MShape* figure)
{
    // The figure joins the line that is already last, so the caller appends an empty line first.
    // Lines count from 1. Without a line nobody would own the figure, so it is deleted.
    if (MMathList* last = list.line(list.lineCount()))
        last->appendShape(figure);
    else
        delete figure;
}

MMathList tapeEquationEmptyLine() { return MMathList(MMathObject("")); }

// -5 .. -1 or 1 .. 5, each as likely.
int tapeEquationOffset()
{
    // Option 5 is switched off, so taking 5 away can't give 0 and a number shifted by this always
    // changes.
    return randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
}

// The operation of the dialog's seven flags: 0 addition, 1 subtraction, 2 and 3
// multiplication, 4 and 5 division, 6 repeated addition.
int tapeEquationOperation(const EquationsTapeDiagramsFields& f)
{
    return randomEnabledOption7(f.operationAddition, f.operationSubtraction, f.operationMultiplicationDot,
        f.operationMultiplicationWithoutDots, f.operationDivisionSign, f.operationDivisionFraction,
        f.operationRepeatedAddition);
}

// Forms 0 to 2 are sums, 3 to 5 differences, 6 and 7 products, 8 and 9 quotients, 10 and 11
// repeated sums. An isolated unknown stands alone on its side, as in 3 + 5 = x (form 0) against 3
// + x = 8 (form 1).
int tapeEquationForm(int operation, bool isolated)
{
    switch (operation) {
    case 0: return isolated ? 0 : randomInt(1, 2);
    case 1: return isolated ? 5 : randomInt(3, 4);
    case 2:
    case 3: return isolated ? 6 : 7;
    case 4:
    case 5: return isolated ? 8 : 9;
    default: return isolated ? 11 : 10;
    }
}

} // namespace

MEquationsTapeDiagramsGenerator::MEquationsTapeDiagramsGenerator()
    : MTopicGenerator(kEquationsTapeDiagramsTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MEquationsTapeDiagramsGenerator::buildQuestion(bool answerOnly)
{
    // Drawn before the build because the equation, the diagrams and the value lines all use this
    // letter.
    unknownVariable = randomVariable("xyz");
    m_choiceCount = fields.complexity != 0 ? 5 : 2;
    buildTapeQuestion();
    if (!m_restart && !answerOnly)
        setStandardSpaceAfter();
}

void MEquationsTapeDiagramsGenerator::buildTapeQuestion()
{
    const EquationsTapeDiagramsFields& f = fields;
    const int operation = tapeEquationOperation(f);
    const bool isolated = f.xIsolated == 0 || (f.xIsolated == 1 && randomChance(50));
    // Operations 3 and 5 share their forms with 2 and 4. Only the writing differs: one product or
    // fraction in place of two operands around a sign.
    const bool variant = operation == 3 || operation == 5;
    const int form = tapeEquationForm(operation, isolated);

    // Above form 5, a is the number of equal boxes, so those diagrams have 3 to 9 of them and
    // kMaxBoxes has to cover 9.
    const int lo = form > 5 ? 3 : 2;
    int a = randomInt(lo, 9);
    int b = randomInt(lo, 9);
    // A match question's wrong diagram of forms 0 and 4 needs two different numbers.
    for (int draw = 0; f.complexity == 0 && a == b; ++draw) {
        if (draw == kTapeEquationMaxDraws) {
            requestRestart();
            return;
        }
        a = randomInt(lo, 9);
        b = randomInt(lo, 9);
    }

    MMathList equation;
    int s = 0;
    // Also fills m_signatureInts, so it has to run before the repeat check.
    buildEquationForm(form, a, b, variant, equation, s);
    // The signature is known before any figure is drawn: a repeat costs nothing more.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    m_questionContent = equation;

    const MEquation valueEquation(unknownVariable, tapeEquationNumber(s));
    bool matches = true;
    if (f.complexity == 0) {
        // This empty line becomes the last one, which is where the figure goes.
        m_questionContent.appendLine(tapeEquationEmptyLine());
        if (randomChance(50)) {
            appendTapeEquationFigureLine(m_questionContent, makeMatchingDiagram(form, a, b));
            m_answerContent = MMathList(MMathObject("Yes"));
        } else {
            appendTapeEquationFigureLine(m_questionContent, makeMismatchedDiagram(form, a, b, false));
            m_answerContent = MMathList(MMathObject("No"));
            matches = false;
        }
        // The value belongs to "Yes" alone, as in "Yes, x = 5", since the directions ask for it
        // only if the two match.
        if (f.alsoFindUnknown && matches) {
            m_answerContent.append(MMathObject(", "));
            m_answerContent.append(MMathObject(valueEquation));
        }
    } else {
        m_answerContent.clear();
        m_answerContent.appendShape(makeMatchingDiagram(form, a, b));
        // With two equal parts the look-alike of forms 0 and 4 would have an empty box.
        if (!((form == 0 || form == 4) && a == b)) {
            // This choice pairs the look-alike diagram with the right value, so only the picture
            // tells it from the key. It gets the same value line and empty line as the key.
            MMathList candidate;
            candidate.appendShape(makeMismatchedDiagram(form, a, b, true));
            if (f.alsoFindUnknown) {
                candidate.appendLine(MMathList(MMathObject(valueEquation)));
                candidate.appendLine(tapeEquationEmptyLine());
            }
            addCandidate(candidate);
        }
        if (f.alsoFindUnknown) {
            m_answerContent.appendLine(MMathList(MMathObject(valueEquation)));
            m_answerContent.appendLine(tapeEquationEmptyLine());
        }
    }

    lastForm = form;
    lastFirstNumber = a;
    lastSecondNumber = b;
    lastDiagramMatches = matches;
    lastSolution = s;
}

void MEquationsTapeDiagramsGenerator::buildEquationForm(
    int form, int a, int b, bool variant, MMathList& equation, int& solution)
{
    const MExpression& v = unknownVariable;
    const MExpression na = tapeEquationNumber(a);
    const MExpression nb = tapeEquationNumber(b);
    const MExpression sum = tapeEquationNumber(a + b);
    const MExpression product = tapeEquationNumber(a * b);

    MMathList first;
    MExpression second;
    MExpression e;
    // Two operands joined by a sign item, or as one product or fraction.
    const auto joined = [&](const MExpression& x, const char* sign, const MExpression& y, bool divide) {
        // The variant writes one expression, such as 3x or a fraction; otherwise the two operands
        // and the sign are three separate items.
        if (variant) {
            if (divide)
                MExpression::makeQuotient(x, e, y);
            else
                MExpression::makeProduct(x, e, y);
            first = MMathList(MMathObject(e));
        } else {
            first = MMathList(MMathObject(x));
            first.append(MMathObject(sign));
            first.append(MMathObject(y));
        }
    };
    // a terms of the same expression.
    const auto repeated = [&](const MExpression& term) {
        first = MMathList(MMathObject(term));
        for (int i = 1; i < a; ++i) {
            first.append(MMathObject(" + "));
            first.append(MMathObject(term));
        }
    };
    // With a = 3 and b = 5, form 3 is 8 − x = 3 with solution 5, form 4 is x − 5 = 3 with solution
    // 8, form 9 is x ÷ 3 = 5 with solution 15, and form 10 is x + x + x = 15 with solution 5.
    switch (form) {
    case 0: first = MMathList(MMathObject(MExpression::makeSum(na, e, nb))); second = v; solution = a + b; break;
    case 1: first = MMathList(MMathObject(MExpression::makeSum(na, e, v))); second = sum; solution = b; break;
    case 2: first = MMathList(MMathObject(MExpression::makeSum(v, e, nb))); second = sum; solution = a; break;
    case 3: first = MMathList(MMathObject(sum.difference(e, v))); second = na; solution = b; break;
    case 4: first = MMathList(MMathObject(v.difference(e, nb))); second = na; solution = a + b; break;
    case 5: first = MMathList(MMathObject(sum.difference(e, nb))); second = v; solution = a; break;
    case 6: joined(na, kTapeEquationDot, nb, false); second = v; solution = a * b; break;
    case 7: joined(na, kTapeEquationDot, v, false); second = product; solution = b; break;
    case 8: joined(product, kTapeEquationDivide, na, true); second = v; solution = b; break;
    case 9: joined(v, kTapeEquationDivide, na, true); second = nb; solution = a * b; break;
    case 10: repeated(v); second = product; solution = b; break;
    default: repeated(nb); second = v; solution = a * b; break;
    }
    const MMathList secondSide { MMathObject(second) };

    // The sides are hashed before their order is drawn, so 3 + x = 8 and 8 = 3 + x count as the
    // same question.
    m_signatureInts = { static_cast<qint32>(first.hash()), static_cast<qint32>(secondSide.hash()), 0, 0, 0, 0 };
    const bool firstSideFirst = randomChance(50);
    equation = firstSideFirst ? first : secondSide;
    equation.append(MMathObject(" = "));
    equation.appendList(firstSideFirst ? secondSide : first);
}

// k says where the unknown goes: 0 or 1 for that box, 2 for the whole. The box sizes stay p and q
// even where the label is the letter, so (3, 5, 1) draws boxes 3 and x under a whole of 8.
MShape* MEquationsTapeDiagramsGenerator::makeTwoBoxDiagram(int p, int q, int k) const
{
    int sizes[MTapeDiagram::kMaxBoxes] = { p, q };
    MExpression labels[MTapeDiagram::kMaxBoxes];
    labels[0] = tapeEquationNumber(p);
    labels[1] = tapeEquationNumber(q);
    MExpression whole;
    // The whole is summed while both labels are still numbers. Putting the letter in first would
    // carry it into the sum.
    MExpression::makeSum(labels[0], whole, labels[1]);
    whole.transform(kTapeEquationTidy, nullptr);
    if (k == 2)
        whole = unknownVariable;
    else
        labels[k] = unknownVariable;
    return MTapeDiagram(2, sizes, labels, whole).build(kTapeEquationParts, false);
}

MShape* MEquationsTapeDiagramsGenerator::makeEqualBoxDiagram(
    int n, const MExpression& label, const MExpression& whole) const
{
    int sizes[MTapeDiagram::kMaxBoxes];
    MExpression labels[MTapeDiagram::kMaxBoxes];
    for (int i = 0; i < MTapeDiagram::kMaxBoxes; ++i) {
        sizes[i] = 1;
        labels[i] = label;
    }
    return MTapeDiagram(n, sizes, labels, whole).build(kTapeEquationParts, false);
}

// Forms that state the same fact share a picture: 3 + x = 8 and 8 − x = 3 both show boxes 3 and x
// under 8. The default covers forms 7, 8 and 10, with a boxes of the unknown under a × b.
MShape* MEquationsTapeDiagramsGenerator::makeMatchingDiagram(int form, int a, int b) const
{
    switch (form) {
    case 0:
    case 4: return makeTwoBoxDiagram(a, b, 2);
    case 1:
    case 3: return makeTwoBoxDiagram(a, b, 1);
    case 2:
    case 5: return makeTwoBoxDiagram(a, b, 0);
    case 6:
    case 9:
    case 11: return makeEqualBoxDiagram(a, tapeEquationNumber(b), unknownVariable);
    default: return makeEqualBoxDiagram(a, unknownVariable, tapeEquationNumber(a * b));
    }
}

// Reuses the equation's numbers but moves the unknown. With a = 3 and b = 5, form 0 (x = 8) shows
// boxes x and 3 under 5, form 1 shows 3 and 8 under x, and form 6 shows three boxes of x under 5.
// When forced is set the first layout is taken, with no random choice between the two.
MShape* MEquationsTapeDiagramsGenerator::makeMismatchedDiagram(int form, int a, int b, bool forced) const
{
    const bool firstVariant = form > 5 || forced || randomChance(50);
    const int m = std::min(a, b);
    const int big = std::max(a, b);
    switch (form) {
    case 0:
    case 4: return firstVariant ? makeTwoBoxDiagram(big - m, m, 0) : makeTwoBoxDiagram(m, big - m, 1);
    case 1:
    case 3: return firstVariant ? makeTwoBoxDiagram(a, a + b, 2) : makeTwoBoxDiagram(a + b, a, 2);
    case 2:
    case 5: return firstVariant ? makeTwoBoxDiagram(b, a + b, 2) : makeTwoBoxDiagram(a + b, b, 2);
    case 6:
    case 9:
    case 11: return makeEqualBoxDiagram(a, unknownVariable, tapeEquationNumber(b));
    default: return makeEqualBoxDiagram(a, tapeEquationNumber(a * b), unknownVariable);
    }
}

MMathList MEquationsTapeDiagramsGenerator::unknownValueLine(const MExpression& value) const
{
    return MMathList(MMathObject(MEquation(unknownVariable, value)));
}

MMathList MEquationsTapeDiagramsGenerator::makeWrongAnswer()
{
    const EquationsTapeDiagramsFields& f = fields;
    if (f.complexity == 0) {
        // A yes-or-no question has one wrong answer, the opposite one. The "Yes" carries the
        // equation's true solution, so it is wrong only because the diagram doesn't match.
        if (lastDiagramMatches)
            return MMathList(MMathObject("No"));
        MMathList yes(MMathObject("Yes"));
        if (f.alsoFindUnknown) {
            yes.append(MMathObject(", "));
            yes.append(MMathObject(MEquation(unknownVariable, tapeEquationNumber(lastSolution))));
        }
        return yes;
    }

    // Another equation of the same kind, near in its numbers, whose diagram looks alike.
    const int a = lastFirstNumber;
    const int b = lastSecondNumber;
    // Forms 3 and 5 draw the same pictures as 1 and 2, so folding them together loses nothing.
    // From 6 up, either kind of equal-box picture may be used.
    int c = lastForm;
    if (lastForm >= 6)
        c = randomInt(6, 7);
    else if (lastForm == 3)
        c = 1;
    else if (lastForm == 5)
        c = 2;
    int p = a;
    int q = b;
    bool found = false;
    for (int draw = 0; draw < kTapeEquationMaxDraws && !found; ++draw) {
        const int d = tapeEquationOffset();
        // Forms 1, 2, 3 and 5 shift the two parts in opposite directions, which keeps the total: 3
        // and 5 with d = 1 become 4 and 4, still 8. Forms 0 and 4 move one part and keep the two
        // unequal, because equal parts would leave an empty box. The others change the number of
        // boxes, say from 3 to 4.
        switch (lastForm) {
        case 0:
            q = b + d;
            found = q != a && q >= 3 && q <= 8;
            break;
        case 4:
            p = a + d;
            found = p != a && p != b && p >= 3 && p <= 8;
            break;
        case 1:
        case 3:
            p = a + d;
            q = b - d;
            found = p != b && p >= 3 && p <= 8 && q >= 1;
            break;
        case 2:
        case 5:
            p = a - d;
            q = b + d;
            found = q != a && q >= 3 && q <= 8 && p >= 1;
            break;
        default:
            p = a + d;
            found = p != a && p != b && p >= 4 && p <= 8;
            break;
        }
    }
    if (!found) {
        requestRestart();
        return {};
    }

    MMathList wrong;
    wrong.appendShape(randomChance(50) ? makeMatchingDiagram(c, p, q) : makeMismatchedDiagram(c, p, q, true));
    if (f.alsoFindUnknown) {
        int w = 0;
        // Starting w at 0 forces a first draw, and values of 0 or less are drawn again. For a
        // solution of 2, an offset of −2 is refused and −1 gives 1.
        for (int draw = 0; w <= 0; ++draw) {
            if (draw == kTapeEquationMaxDraws) {
                requestRestart();
                return {};
            }
            w = lastSolution + tapeEquationOffset();
        }
        wrong.appendLine(unknownValueLine(tapeEquationNumber(w)));
        wrong.appendLine(tapeEquationEmptyLine());
    }
    return wrong;
}

void MEquationsTapeDiagramsGenerator::setDirections()
{
    setDescription("Equations with Tape Diagrams");
    CString text(fields.complexity != 0 ? "Draw a tape diagram to represent the equation."
                                        : "State if the tape diagram matches the equation.");
    if (fields.alsoFindUnknown)
        text += fields.complexity != 0 ? "  Then find the unknown value." : "  If they match, find the unknown value.";
    setGeneratedDirections(text);
}

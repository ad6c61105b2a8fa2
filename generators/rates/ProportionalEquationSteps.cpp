#include "generators/rates/ProportionalEquationSteps.h"

#include "core/drawing/MIntRect.h"
#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rates/MProportionalEquationOptions.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The exact simplification of the amounts and the coefficient: one reduced number.
constexpr int kProportionalSimplify = 601;
// The answer colour, packed 0xBBGGRR.
constexpr int kProportionalRed = 255;
// The table has six rows of multiples, whatever row the text's amounts fall on.
constexpr int kProportionalRows = 6;
// Table type 3: the first column and the text's row of the second given.
constexpr int kTableFirstColumnGiven = 3;
// The table and its graph sit this far below the question text (twips).
constexpr double kFigureDrop = -800;
constexpr double kWorkGraphGap = 300;
constexpr double kAnswerGraphGap = 200;
// The equation label is centred on its point both ways.
constexpr int kCentredAnchor = 68;

struct Orientation
{
    int independent;
    int dependent;
    CString independentLetter;
    CString dependentLetter;
    CString independentLabel;
    CString dependentLabel;
};

// A column or axis title: the plural with its letter, spoon units shortened.
CString quantityLabel(const CString& plural, const CString& letter)
{
    CString label = plural + " (" + letter + ")";
    abbreviateSpoonUnits(label);
    return label;
}

Orientation orient(const ProportionalAmounts& p, const ProportionalWords& w)
{
    const CString first = quantityLabel(w.firstPlural, w.firstLetter);
    const CString second = quantityLabel(w.secondPlural, w.secondLetter);
    if (w.firstIndependent)
        return { p.a, p.b, w.firstLetter, w.secondLetter, first, second };
    return { p.b, p.a, w.secondLetter, w.firstLetter, second, first };
}

// Places a pair of figures that share one window (work and answer graph) as one block: the
// work figure gapped to the right of the anchor with its top edge aligned, the answer figure
// moved the same way. The anchor stays put, so it is measured once.
void placeBlockRight(const MGeometryElement& anchor, MGeometryElement& work, MGeometryElement* answer, double gap)
{
    const MIntPoint origin(0, 0);
    const MIntRect mine = anchor.boundingRect(origin);
    const MIntRect before = work.boundingRect(origin);
    MGeometryElement::placeRightOf(mine, work, gap);
    MGeometryElement::alignTopEdgeTo(mine, work);
    if (answer) {
        const MIntRect after = work.boundingRect(origin);
        answer->translate(double(after.left) - before.left, double(after.top) - before.top);
    }
}

// The full table, and the graph of its points beside it for the plotting task, in one figure.
MShape* answerFigure(qint32 complexity, const ProportionalAmounts& p, const Orientation& o)
{
    MShape* table = nullptr;
    MShape* empty = nullptr;
    makeRatioTableDiagrams(ProvideFullRepresentation, p.m, kProportionalRows, MExpression(o.independent),
        MExpression(o.dependent), o.independentLetter, o.dependentLetter, table, empty);
    delete empty;
    if (complexity == ProportionalCompleteTable || !table)
        return table;
    MShape* graph = nullptr;
    MShape* unused = nullptr;
    makeRatioGraphDiagrams(ProvideFullRepresentation, true, MExpression(o.independent), MExpression(o.dependent),
        MExpression(kProportionalRows * o.independent), MExpression(kProportionalRows * o.dependent),
        MExpression(o.independent), MExpression(o.dependent), o.independentLetter, o.dependentLetter, graph, unused);
    delete unused;
    auto* figure = new MShape(CString());
    figure->addElement(table);
    if (graph) {
        placeBlockRight(*table, *graph, nullptr, kAnswerGraphGap);
        figure->addElement(graph);
    }
    return figure;
}

} // namespace

bool drawProportionalBasePair(int& a, int& b)
{
    a = randomInt(1, 10);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        b = randomInt(1, 10);
        if (b != a && gcd(a, b) == 1)
            return true;
    }
    return false;
}

bool drawFollowUpMultiplier(int m, int& n)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        n = randomInt(1, 6);
        if (n != m && gcd(m, n) == 1)
            return true;
    }
    return false;
}

bool drawProportionalAmounts(qint32 providedRatio, ProportionalAmounts& out)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        ProportionalAmounts p;
        if (!drawProportionalBasePair(p.a, p.b))
            return false;
        p.m = providedRatio == 0 ? 1 : randomInt(2, 6);
        if (!drawFollowUpMultiplier(p.m, p.n))
            return false;
        const int largest = std::max(p.a, p.b) * std::max(p.m, p.n);
        if (largest < kProportionalAmountLimit) {
            out = p;
            return true;
        }
    }
    return false;
}

std::array<qint32, 6> proportionalSignature(const ProportionalAmounts& p, int scenario)
{
    const auto h = [](int v) { return qint32(MExpression::hash(MExpression(v))); };
    return { h(p.a * p.m), h(p.b * p.m), h(p.a * p.n), h(p.b * p.n), 0, scenario };
}

CString unitWordFor(int count, const CString& singular, const CString& plural)
{
    CString word;
    pluralFor(MExpression(count), singular, plural, word);
    return word;
}

CString amountText(int count) { return wordProblemNumberText(MExpression(count), false); }

void setProblemText(MMathList& question, const CString& text)
{
    question.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
}

MEquation proportionalEquation(const ProportionalAmounts& p, const ProportionalWords& w)
{
    const Orientation o = orient(p, w);
    MExpression coefficient;
    MExpression::makeQuotient(MExpression(o.dependent), coefficient, MExpression(o.independent));
    coefficient.transform(kProportionalSimplify, nullptr);
    MExpression right;
    MExpression::makeProduct(coefficient, right, MExpression(o.independentLetter));
    return MEquation(MExpression(o.dependentLetter), right);
}

MMathList proportionalAnswerList(qint32 complexity, const ProportionalAmounts& p, const ProportionalWords& w)
{
    MMathList list { MMathObject(proportionalEquation(p, w)) };
    if (complexity == ProportionalSolveForOneValue) {
        const bool firstAsked = !w.firstIndependent;
        const int value = (firstAsked ? p.a : p.b) * p.n;
        MMathList solved { MMathObject(MExpression(value)) };
        solved.append(MMathObject(" "));
        solved.append(MMathObject(firstAsked ? unitWordFor(value, w.firstSingular, w.firstPlural)
                                             : unitWordFor(value, w.secondSingular, w.secondPlural)));
        list.appendLine(std::move(solved));
        return list;
    }
    list.appendLine(MMathList(MMathObject(CString())));
    MMathList figureLine;
    if (MShape* figure = answerFigure(complexity, p, orient(p, w)))
        figureLine.appendShape(figure);
    // The figure is handed over: a copy would cost as much as drawing it.
    list.appendLine(std::move(figureLine));
    return list;
}

void placeProportionalFigures(
    MExpQuestion& question, qint32 complexity, const ProportionalAmounts& p, const ProportionalWords& w)
{
    if (complexity == ProportionalSolveForOneValue)
        return;
    const Orientation o = orient(p, w);
    MShape* table = nullptr;
    MShape* entries = nullptr;
    makeRatioTableDiagrams(kTableFirstColumnGiven, p.m, kProportionalRows, MExpression(o.independent),
        MExpression(o.dependent), o.independentLabel, o.dependentLabel, table, entries);
    std::unique_ptr<MShape> work(table ? table : new MShape(CString()));
    std::unique_ptr<MShape> answer(entries ? entries : new MShape(CString()));
    if (complexity != ProportionalCompleteTable) {
        MShape* workGraph = nullptr;
        MShape* answerGraph = nullptr;
        makeRatioGraphDiagrams(ProvideWorkArea, false, MExpression(o.independent), MExpression(o.dependent),
            MExpression(kProportionalRows * o.independent), MExpression(kProportionalRows * o.dependent),
            MExpression(o.independent), MExpression(o.dependent), o.independentLabel, o.dependentLabel, workGraph,
            answerGraph);
        auto workFigure = std::make_unique<MShape>(CString());
        auto answerFigure = std::make_unique<MShape>(CString());
        workFigure->addElement(work.release());
        answerFigure->addElement(answer.release());
        if (workGraph) {
            placeBlockRight(*workFigure->elementAt(0), *workGraph, answerGraph, kWorkGraphGap);
            workFigure->addElement(workGraph);
        }
        if (answerGraph)
            answerFigure->addElement(answerGraph);
        work = std::move(workFigure);
        answer = std::move(answerFigure);
    }
    work->translate(0, kFigureDrop);
    answer->translate(0, kFigureDrop);
    MMathList equation { MMathObject(proportionalEquation(p, w)) };
    equation.setTextColor(kProportionalRed);
    addAnswerLabel(*answer, new MLabel(equation, MPoint(0, 0), kCentredAnchor, CString()));
    // The answer figure completes the work figure where answers show; the answer list, with a
    // table of its own, is for the key and the choices.
    question.setWorkShape(work.release());
    question.setAnswerShape(answer.release());
}

namespace {
// New pairs drawn for one in the key's form before any new pair is taken.
constexpr int kProportionalSameFormDraws = 40;
} // namespace

bool proportionalWrongAmounts(
    qint32 complexity, qint32 providedRatio, int offered, const ProportionalAmounts& last, ProportionalAmounts& out)
{
    out = last;
    if (complexity != ProportionalSolveForOneValue) {
        const bool tossed = randomChance(50);
        if (offered == 0 || (offered > 1 && tossed)) {
            std::swap(out.a, out.b);
            return true;
        }
        if (offered > 1)
            return drawProportionalBasePair(out.a, out.b);
        // A new pair whose rate is whole where the key's is, and a fraction where the key's
        // is: the reversed pair has the other form, and the key would stand alone in its own.
        const auto wholeRates = [](int a, int b) { return std::make_pair(b % a == 0, a % b == 0); };
        for (int draw = 0; draw < kProportionalSameFormDraws; ++draw) {
            if (!drawProportionalBasePair(out.a, out.b))
                return false;
            if (wholeRates(out.a, out.b) == wholeRates(last.a, last.b))
                return true;
        }
        // A whole rate comes only from a pair with a 1 (the pair's numbers share no factor),
        // which the draws above can miss: the pair is made then with the key's 1 in its place
        // and another number beside it.
        if (last.a == 1 || last.b == 1) {
            const int other = std::max(last.a, last.b);
            int next = randomInt(2, 9);
            if (next >= other)
                ++next;
            out.a = last.a == 1 ? 1 : next;
            out.b = last.a == 1 ? next : 1;
        }
        return true;
    }
    // A coin decides past the first three; it is tossed for those too, so that the draws
    // after it are the same.
    const bool tossed = !randomChance(50);
    if (offered < 3 ? offered % 2 == 0 : tossed)
        std::swap(out.a, out.b);
    out.m = providedRatio == 0 ? 1 : randomInt(2, 6);
    return drawFollowUpMultiplier(out.m, out.n);
}

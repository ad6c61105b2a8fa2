/*
 * Carries one fraction-division problem from the settings to its finished question. A draw fills a
 * FractionDivisionProblem, the text step turns its numbers into wording and equations, and the
 * figure step needs both, so the calls run in that order. The answer and the directions are
 * formatted on their own, and the slip and ranking functions judge wrong answers by value, written
 * form and the numbers they share with the story. Everything passes through arguments and
 * caller-owned structs, so one problem leaves nothing behind for the next.
 */
#include "generators/fraction-division/FractionDivisionWordSteps.h"

#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MOptionTable.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/fraction-division/MFractionDivisionWordOptions.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/diagrams/MGroupedTapeDiagram.h"
#include "kit/values/ValueForm.h"
#include "kit/words/FractionDivisionChoosers.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Answers and equations are wrapped to six inches.
constexpr int kFractionDivisionWordWrap = 8640;
// The factored simplification: one reduced number.
constexpr int kFractionDivisionWordSimplify = 601;
// The answer colour, packed 0xBBGGRR.
constexpr int kFractionDivisionWordRed = 255;

// The equations the settings ask for, one below the other, in red, as a figure whose top-left
// corner lies on the origin; null when none is asked for.
std::unique_ptr<MShape> fractionDivisionEquationFigure(const FractionDivisionWordFields& f, const FractionDivisionTexts& t)
{
    if (!f.multiplicationEquation && !f.divisionEquation)
        return nullptr;
    // The multiplication equation comes first when both are asked for. The division equation is
    // built in a list of its own, so it can serve either as the whole content or as a further line
    // below.
    MMathList equations;
    if (f.multiplicationEquation)
        equations.setText(t.multiplicationEquation, kFractionDivisionWordWrap, nullptr);
    if (f.divisionEquation) {
        MMathList division;
        division.setText(t.divisionEquation, kFractionDivisionWordWrap, nullptr);
        if (equations.isEmpty())
            equations = division;
        else
            equations.appendLine(division);
    }
    auto figure = std::make_unique<MShape>(CString());
    figure->addElement(new MLabel(equations, MPoint(0, 0), 68, CString()));
    figure->alignCorner(4);
    // Coloured after the label is added, so that the recursion has it to reach.
    MShape::setColorRecursive(figure.get(), kFractionDivisionWordRed, nullptr, 1);
    return figure;
}

// The lowest point of the figures (y up), 0 when they have nothing to bound, and the larger
// of their heights.
void fractionDivisionFiguresExtent(const MShape* work, const MShape* answer, int& lowest, int& height)
{
    // Starting from 0 keeps the result at or below the origin even when both figures lie above it.
    // The two results may come from different figures: with one from -300 to 500 and the other
    // from -100 to 900, lowest is -300 and height 1000.
    lowest = 0;
    height = 0;
    for (const MShape* s : { work, answer }) {
        if (!s)
            continue;
        int left = 0, right = 0, bottom = 0, top = 0;
        if (!s->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
            continue;
        lowest = std::min(lowest, bottom);
        height = std::max(height, top - bottom);
    }
}

} // namespace

bool drawFractionDivisionProblem(const FractionDivisionWordFields& f, int questionForm, FractionDivisionProblem& out)
{
    // The kit's counts are tested on the total (count test 0); an unset common-denominator
    // switch asks for different denominators (rule 0), a set one for no condition (rule 1).
    // Kinds that admit no problem would only use up the kit's draws.
    if (!fractionDivisionKindsAdmitProblem(f))
        return false;
    // The kit's parameter list requires this result; its value is dropped here.
    MExpression commonFactor;
    // The amount in each group passes its three-way kind (0 whole, 1 unit fraction, 2 non-unit
    // fraction), while the other two quantities are reduced to whole or fraction.
    return chooseFractionDivisionProblem(0, f.amountInEachGroup, f.numberOfGroups != 0, f.totalAmount != 0,
        questionForm, f.allowCommonDenominators ? 1 : 0, out.amountInEachGroup, out.numberOfGroups, out.total,
        out.totalInUnits, out.groupInUnits, out.unitFraction, commonFactor, out.unitList);
}

namespace {

// How many distinct problems the kit has for the settings (a question is known by its amount
// in each group and its number of groups, which settle the total).
int fractionDivisionProblemCount(const FractionDivisionWordFields& f, int questionForm)
{
    if (!fractionDivisionKindsAdmitProblem(f))
        return 0;
    // These are the settings arguments of the draw above. Change both calls together, or the count
    // no longer speaks of the problems a draw can give.
    return countFractionDivisionProblems(0, f.amountInEachGroup, f.numberOfGroups != 0, f.totalAmount != 0,
        questionForm, f.allowCommonDenominators ? 1 : 0);
}

} // namespace

QString fractionDivisionWiderChoice(
    const FractionDivisionWordFields& f, int questionForm, const MOptionTable<FractionDivisionWordFields>& table)
{
    // The translation context is the generator's name, so the words are looked up among that
    // class's strings; another context would miss them.
    const auto tr
        = [](const char* text) { return QCoreApplication::translate("MFractionDivisionWordGenerator", text); };
    struct Change
    {
        // A pointer to the field lets one loop read and change whichever setting a row names.
        qint32 FractionDivisionWordFields::*member;
        qint32 value;
        QString words;
    };
    const QString kind = tr("choose \"%1\" under \"%2\"");
    const QString whole = tr("Whole number");
    const QString fraction = tr("Fraction");
    const QString amount = tr("Amount in each group");
    const Change changes[] = {
        { &FractionDivisionWordFields::allowCommonDenominators, 1, tr("check \"Allow common denominators\"") },
        { &FractionDivisionWordFields::totalAmount, 0, kind.arg(whole, tr("Total amount")) },
        { &FractionDivisionWordFields::totalAmount, 1, kind.arg(fraction, tr("Total amount")) },
        { &FractionDivisionWordFields::amountInEachGroup, 0, kind.arg(whole, amount) },
        { &FractionDivisionWordFields::amountInEachGroup, 1, kind.arg(tr("Unit fraction"), amount) },
        { &FractionDivisionWordFields::amountInEachGroup, 2, kind.arg(tr("Non-unit fraction"), amount) },
        { &FractionDivisionWordFields::numberOfGroups, 0, kind.arg(whole, tr("Number of groups")) },
        { &FractionDivisionWordFields::numberOfGroups, 1, kind.arg(fraction, tr("Number of groups")) },
    };
    // Starting from the present count means a change must beat the current settings to be offered.
    // The comparison below is strict, so ties go to the earlier row: from 40 now, rows giving 40,
    // 75 and 75 yield the first 75.
    int most = fractionDivisionProblemCount(f, questionForm);
    QString best;
    for (const Change& c : changes) {
        if (f.*c.member == c.value)
            continue;
        FractionDivisionWordFields changed = f;
        changed.*c.member = c.value;
        // The table's rules run on a second copy, so the comparison can tell whether they altered
        // any of the four settings that decide the count.
        FractionDivisionWordFields kept = changed;
        table.clamp(kept);
        // A change the dialog would follow with another is not one setting.
        if (kept.allowCommonDenominators != changed.allowCommonDenominators || kept.totalAmount != changed.totalAmount
            || kept.amountInEachGroup != changed.amountInEachGroup || kept.numberOfGroups != changed.numberOfGroups)
            continue;
        const int count = fractionDivisionProblemCount(changed, questionForm);
        if (count > most) {
            most = count;
            best = c.words;
        }
    }
    return best;
}

// Any form other than HowManyGroups gives the amount. The reference points into p, which must
// outlive its use.
const MExpression& fractionDivisionQuotient(const FractionDivisionProblem& p, int questionForm)
{
    return questionForm == HowManyGroups ? p.numberOfGroups : p.amountInEachGroup;
}

bool makeFractionDivisionTexts(int wordingCode, int questionForm, bool keepImproper, const FractionDivisionProblem& p,
    FractionDivisionTexts& out)
{
    // The plural of the group goes before its singular, unlike the unit's pair. These are all
    // CString arguments, so a swap would compile and show up merely as wrong wording.
    return fractionDivisionQuestionText(wordingCode, questionForm, keepImproper, p.amountInEachGroup, p.numberOfGroups,
        p.total, out.unitSingular, out.unitPlural, out.groupPlural, out.groupSingular, out.material,
        out.multiplicationEquation, out.divisionEquation, out.question);
}

MMathList formatFractionDivisionAnswer(const MExpression& quotient, bool keepImproper, const CString& unit)
{
    MMathList answer;
    answer.setText(wordProblemNumberText(quotient, keepImproper), kFractionDivisionWordWrap, nullptr);
    // The blank goes in together with the unit, so a bare number ends without a trailing blank.
    // For 3/2 and "cups" the answer reads as 1 1/2 cups, or 3/2 cups with keepImproper.
    if (!unit.IsEmpty()) {
        answer.append(MMathObject(CString(" ")));
        answer.append(MMathObject(unit));
    }
    return answer;
}

bool fractionDivisionSlip(int slip, const MExpression& dividend, const MExpression& divisor, const MExpression& key,
    bool keepImproper, double reach, MExpression& wrong, bool& writtenImproper)
{
    double keyValue = 0;
    if (!key.evaluate(keyValue, 'x', 0))
        return false;
    // The middle argument receives the result: slip 0 is divisor over dividend. For 3/4 ÷ 1/2,
    // whose key is 3/2, slip 0 gives 2/3 and slip 1 gives 3/8.
    if (slip == 0)
        MExpression::makeQuotient(divisor, wrong, dividend);
    else
        MExpression::makeProduct(dividend, wrong, divisor);
    // Reduced before its form is compared, so that 3 over 1/2 is judged as the whole number 6.
    wrong.transform(601, nullptr);
    writtenImproper = keepImproper || slip == 0;
    double value = 0;
    if (!wrong.evaluate(value, 'x', 0) || value <= 0 || value > reach || valueForm(wrong) != valueForm(key))
        return false;
    // Slip 0 is written improper in every case, which makes the left side false, so it passes only
    // beside a key that is not mixed. With the key 3/2, the slip 2/3 is refused when the key is
    // written 1 1/2 and passes this test when it stays 3/2.
    const bool keyMixed = keyValue > 1 && !keepImproper;
    return (value > 1 && !writtenImproper) == keyMixed;
}

QList<qint64> fractionDivisionWrittenParts(const MExpression& value, bool keepImproper)
{
    // The pattern is built once and shared by later calls. It matches digits alone, so a sign
    // would not be kept.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QList<qint64> parts;
    const QString text = wordProblemNumberText(value, keepImproper).ToQString();
    auto it = digits.globalMatch(text);
    while (it.hasNext())
        parts << it.next().captured(0).toLongLong();
    return parts;
}

int fractionDivisionSharedParts(
    const MExpression& value, bool keepImproper, const QList<qint64>& story, bool countOnes)
{
    // A set counts a repeated number once: 3 3/4 against a story with 3 and 4 shares two numbers,
    // not three. Against 3, 4, 1, 4 the value 1/4 shares two with countOnes and one without.
    QSet<qint64> shared;
    for (qint64 part : fractionDivisionWrittenParts(value, keepImproper)) {
        if ((countOnes || part != 1) && story.contains(part))
            shared.insert(part);
    }
    return int(shared.size());
}

bool fractionDivisionMadeOfStoryAsKey(const MExpression& wrong, bool wrongImproper, const MExpression& key,
    bool keepImproper, const QList<qint64>& story)
{
    // A pass in which the key shares fewer than two numbers demands nothing, so a key without
    // story numbers accepts any wrong answer. With the story numbers 3, 4, 1, 2 and the key 3/2,
    // the wrong answer 2/3 passes, while 3/8 shares just the 3 and fails.
    for (bool countOnes : { true, false }) {
        if (fractionDivisionSharedParts(key, keepImproper, story, countOnes) >= 2
            && fractionDivisionSharedParts(wrong, wrongImproper, story, countOnes) < 2)
            return false;
    }
    return true;
}

int fractionDivisionFreshWrongRank(const MExpression& fresh, const MExpression& key, bool keepImproper,
    const QList<qint64>& story, const QList<double>& taken, bool wantStory)
{
    double value = 0;
    double keyValue = 0;
    if (!fresh.evaluate(value, 'x', 0) || !key.evaluate(keyValue, 'x', 0))
        return 0;
    // Compared with a small tolerance, because the same fraction reached by different calculations
    // can differ in its last binary digits.
    if (std::any_of(taken.cbegin(), taken.cend(), [value](double t) { return std::abs(t - value) < 1e-9; }))
        return 0;
    // Both numbers are written by the same keepImproper here, so a mixed number must stand beside
    // a mixed key, and a value of at most 1 beside another such value unless improper fractions
    // are kept.
    if (valueForm(fresh) != valueForm(key) || (value > 1 && !keepImproper) != (keyValue > 1 && !keepImproper))
        return 1;
    if (fractionDivisionSharedParts(key, keepImproper, story, true) == 0
        && fractionDivisionSharedParts(fresh, keepImproper, story, true) >= 2)
        return 1;
    // The conditional binds last: the rank is 3 when no story match is wanted or the match holds,
    // and 2 otherwise.
    return !wantStory || fractionDivisionMadeOfStoryAsKey(fresh, keepImproper, key, keepImproper, story) ? 3 : 2;
}

void placeFractionDivisionFigures(MExpQuestion& question, MMathList& questionContent,
    const FractionDivisionWordFields& f, const FractionDivisionProblem& p, const FractionDivisionTexts& t,
    const FractionDivisionDiagramModes& modes)
{
    std::unique_ptr<MShape> work;
    std::unique_ptr<MShape> answer;
    int totalUnits = 0;
    int groupUnits = 0;
    // The line diagrams take these counts as plain integers; the tape diagram takes the
    // expressions themselves.
    p.totalInUnits.asInteger(totalUnits);
    p.groupInUnits.asInteger(groupUnits);
    switch (f.representation) {
    case 1:
        makeFractionTapeDiagrams(false, f.fractionForm != 1, false, modes.tapeMode, f.provide, p.unitList,
            p.groupInUnits, p.totalInUnits, t.unitSingular, t.unitPlural, shortTapeGroupNoun(t.groupSingular),
            t.material, work, answer);
        break;
    case 2: {
        // The kit hands back raw pointers, which go straight into the owners below, so every later
        // path frees or passes on the figures.
        MShape* q = nullptr;
        MShape* a = nullptr;
        makeNumberLineDiagrams(f.provide, totalUnits, p.unitFraction, p.amountInEachGroup, t.unitPlural, 0, 6.0, q, a);
        work.reset(q);
        answer.reset(a);
        break;
    }
    case 3: {
        MExpression groupStep;
        // The share of a group that one unit makes. For 3 cups in groups of 3/4 cup there are 4
        // groups and 12 units of 1/4 cup, so a unit is 4/12, or 1/3 of a group.
        MExpression::makeQuotient(p.numberOfGroups, groupStep, p.totalInUnits);
        groupStep.transform(kFractionDivisionWordSimplify, nullptr);
        MShape* q = nullptr;
        MShape* a = nullptr;
        makeFractionDoubleNumberLineDiagrams(f.provide, groupUnits, totalUnits, p.unitFraction, groupStep,
            t.unitPlural, modes.groupLineLabel, false, false, true, true, true, modes.doubleLineMode, q, a);
        work.reset(q);
        answer.reset(a);
        break;
    }
    default:
        break;
    }
    // Must cover the same values as the switch above, or a diagram built there would be treated as
    // absent.
    const bool diagram = f.representation >= 1 && f.representation <= 3;

    if (diagram && f.provide == ProvideFullRepresentation) {
        // The whole diagram belongs to the question: an empty line, then the diagram.
        const int lines = questionContent.lineCount();
        // Index lines is the first one after the existing text, so the blank goes there and the
        // diagram one further down.
        if (MMathList* blank = questionContent.line(lines))
            blank->append(MMathObject(CString()));
        if (work) {
            // Ownership is given up only once there is a line to take the figure; otherwise the
            // reset below frees it.
            if (MMathList* figureLine = questionContent.line(lines + 1))
                figureLine->appendShape(work.release());
        }
        questionContent.clearLayoutCache(1);
        work.reset();
        answer.reset();
    }

    std::unique_ptr<MShape> equations = fractionDivisionEquationFigure(f, t);
    // In these cases there is no separate work area, so without equations the question keeps its
    // shapes untouched. With equations, empty figures are made below to carry them.
    const bool figuresInQuestionText = !diagram || f.provide == ProvideFullRepresentation;
    if (figuresInQuestionText && !equations)
        return;
    if (!work)
        work = std::make_unique<MShape>(CString());
    if (!answer)
        answer = std::make_unique<MShape>(CString());
    if (equations) {
        // Under the diagram with a gap of a tenth of its height, so the two never meet.
        int lowest = 0;
        int height = 0;
        fractionDivisionFiguresExtent(work.get(), answer.get(), lowest, height);
        // The equations' top-left corner lies on the origin, so this shift sets their top edge:
        // lowest -400 and height 1000 put it at -500. Without a diagram both values are 0 and they
        // stay in place.
        equations->translate(0, double(lowest) - 0.1 * height);
        // Added to the answer figure alone, since the equations are something the student has to
        // write.
        answer->addElement(equations.release());
    }
    question.setWorkShape(work.release());
    question.setAnswerShape(answer.release());
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

CString fractionDivisionDirections(const FractionDivisionWordFields& f, const CString& extraSentence)
{
    const char* equationPhrase = "";
    if (f.multiplicationEquation && f.divisionEquation)
        equationPhrase = "write a multiplication equation and a division equation";
    else if (f.multiplicationEquation)
        equationPhrase = "write a multiplication equation";
    else if (f.divisionEquation)
        equationPhrase = "write a division equation";

    // The three arrays share one order, tape, number line, double number line, matching
    // representation 1 to 3; a new diagram needs an entry at the same place in each.
    static const char* const kSketch[] = { "sketch a tape diagram", "sketch a number line",
        "sketch a double number line" };
    static const char* const kComplete[] = { "complete the tape diagram", "complete the number line",
        "complete the double number line" };
    static const char* const kProvided[] = { "A tape diagram is provided.", "A number line is provided.",
        "A double number line is provided." };
    const char* diagramPhrase = "";
    const char* providedSentence = "";
    if (f.representation >= 1 && f.representation <= 3) {
        const int r = f.representation - 1;
        // A full diagram leaves nothing to draw, so it sets the closing sentence and leaves the
        // task phrase empty.
        if (f.provide == ProvideFullRepresentation)
            providedSentence = kProvided[r];
        else
            diagramPhrase = f.provide == ProvideNothing ? kSketch[r] : kComplete[r];
    }

    CString text;
    const CString equations(equationPhrase);
    const CString diagram(diagramPhrase);
    // Two tasks need a comma between them: "For each problem, write a division equation, sketch a
    // number line, and then solve." With one task the other phrase is empty, so the next branch
    // can join both without testing which is set.
    if (!equations.IsEmpty() && !diagram.IsEmpty())
        text = CString("For each problem, ") + equations + CString(", ") + diagram + CString(", and then solve.");
    else if (!equations.IsEmpty() || !diagram.IsEmpty())
        text = CString("For each problem, ") + equations + diagram + CString(", and then solve.");
    else
        text = CString("Solve each problem.");
    text += extraSentence;
    if (*providedSentence)
        text += CString("  ") + CString(providedSentence);
    return text;
}

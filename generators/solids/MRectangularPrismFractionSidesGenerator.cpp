/*
 * Makes questions on V = l × w × h for a box with exact fractional edges, asking either for the
 * volume or for one edge. A build first draws a unit and three edges whose product fits the
 * settings, then picks the asked measure, then writes the question as a labelled figure or a
 * sentence, and last the answer and optional working. These steps pass their results through
 * members, so their order matters. Wrong choices are made afterwards from the same members and
 * checked against the list of values already shown. A build that finds no usable prism asks for a
 * restart.
 */
#include "generators/solids/MRectangularPrismFractionSidesGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/solids/MPrism.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QList>
#include <array>

ZV_IMPLEMENT_SERIAL(MRectangularPrismFractionSidesGenerator, "CObject", 1)

namespace {

using RFS = MRectanglesFractionSidesGenerator;

// The wrong choices lie -5..5 steps of the answer's denominator away, never 0.
constexpr int kPrismLowestWrongStep = 5;

// A whole edge is carried as a fraction over 1, so the caller can multiply whole and fractional
// edges with the same integer arithmetic. Whole edges start at 2, which keeps a factor of 1 out of
// the product.
FractionSideMeasure prismEdge(int largest, bool fraction)
{
    if (!fraction)
        return { randomInt(2, largest), 1 };
    return randomFractionSideMeasure(largest);
}

// Which of length, width and height (in that order) are fractions: exactly as many as asked,
// the odd one out chosen with chances of a third, a third and a third.
std::array<bool, 3> prismFractionEdges(int fractionCount)
{
    if (fractionCount == 0)
        return { false, false, false };
    // A count of 3 ends up here, and so does a value outside the range: all three edges become
    // fractions.
    if (fractionCount != 1 && fractionCount != 2)
        return { true, true, true };
    // The length is picked 33 times in 100; the remaining 67 are split evenly, which gives width
    // and height 33.5 each.
    const int oddOne = randomChance(33) ? 0 : (randomChance(50) ? 1 : 2);
    const bool fraction = fractionCount == 1;
    // Two edges start with the same flag and the odd one gets the opposite. With a count of 1 and
    // oddOne 1 the result is false, true, false; with a count of 2 and the same oddOne it is true,
    // false, true.
    std::array<bool, 3> edges { !fraction, !fraction, !fraction };
    edges[oddOne] = fraction;
    return edges;
}

// Takes an expression back to its numerator and denominator, so that the worked solution can
// multiply edges exactly instead of through doubles.
FractionSideMeasure prismExact(const MExpression& value)
{
    FractionSideMeasure m;
    fractionSideParts(value, m.n, m.d);
    return m;
}

} // namespace

MRectangularPrismFractionSidesGenerator::MRectangularPrismFractionSidesGenerator()
    : MTopicGenerator(kRectangularPrismFractionSidesTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Defaulted here and not in the header, because unique_ptr needs the complete MRectangularPrism to
// delete it and the header only forward-declares that class.
MRectangularPrismFractionSidesGenerator::~MRectangularPrismFractionSidesGenerator() = default;

// Draws whole triples and rejects those that do not fit, rather than solving for a fitting one.
// lengthUnit must be set beforehand, since it goes into the signature. A triple that fits but
// repeats a held question ends the search with false instead of another draw.
bool MRectangularPrismFractionSidesGenerator::makeDimensions()
{
    // Three whole edges and a volume that is not whole admit no prism. The dialog and the
    // loader never ask for it; settings put in by any other caller pass the same rules here,
    // so the draw never spins on them.
    RectangularPrismFractionSidesFields f = fields;
    // The rules are applied to a copy, so the stored settings stay as they were put in.
    table().clamp(f);
    const int largest = RFS::maxDenominator(f.numRange);
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const std::array<bool, 3> fraction = prismFractionEdges(f.lengthWidthHeight);
        FractionSideMeasure length = prismEdge(largest, fraction[0]);
        FractionSideMeasure width = prismEdge(largest, fraction[1]);
        const FractionSideMeasure height = prismEdge(largest, fraction[2]);
        // Multiplied as integers, so the whole-or-fraction test below is exact: 3/2 × 5/2 × 4
        // gives 15, a whole volume from two fractional edges. The product does not depend on the
        // order of length and width.
        const FractionSideMeasure volume = fractionSideProduct(fractionSideProduct(length, width), height);
        if (!fractionSideMeasureOfKind(volume, f.volumeType) || !keepFractionSidePair(length, width))
            continue;
        // The members are written only once a triple has passed both tests; rejected draws leave
        // them untouched.
        prismLength = fractionSideValue(length.n, length.d);
        prismWidth = fractionSideValue(width.n, width.d);
        prismHeight = fractionSideValue(height.n, height.d);
        prismVolume = fractionSideValue(volume.n, volume.d);
        // Whatever is asked, the same three edges in the same unit make the same question.
        m_signatureInts
            = { static_cast<qint32>(MExpression::hash(prismLength)), static_cast<qint32>(MExpression::hash(prismWidth)),
                  static_cast<qint32>(MExpression::hash(prismHeight)), unitSignature(lengthUnit), 0, 0 };
        // A prism the set already holds is refused anyway; refusing it here costs no drawing.
        return !repeatsHeldQuestion();
    }
    return false;
}

const MExpression& MRectangularPrismFractionSidesGenerator::askedEdge() const
{
    if (askedMeasure == AskLength)
        return prismLength;
    // AskVolume would also land on the height, so callers use this only when complexity is not 0.
    return askedMeasure == AskWidth ? prismWidth : prismHeight;
}

// Needs the edges, the unit and askedMeasure in place. The geometry is built from doubles, while
// the labels are written from the exact expressions.
void MRectangularPrismFractionSidesGenerator::drawPrism()
{
    double length = 0;
    double width = 0;
    double height = 0;
    prismLength.evaluate(length, 0, 0.0);
    prismWidth.evaluate(width, 0, 0.0);
    prismHeight.evaluate(height, 0, 0.0);
    prismFigure
        = std::make_unique<MRectangularPrism>(length, width, height, 70.0, 70.0, 0.0, CString("Rectangular Prism"), 0);
    prismFigure->scaleToWidth(2880);
    prismFigure->fitWithin(0, 2160, 2880);
    // Applied after the fitting, so a figure that fills the full width of 2880 ends at 2304. The
    // labels are added once this final size is reached.
    prismFigure->scale(0.8);

    const int fractions = fields.fractions;
    // The asked edge gets the unknown's label in place of its value. When the volume is asked, no
    // edge matches and all three show their measures.
    const auto edgeLabel = [this, fractions](qint32 measure, const MExpression& edge) {
        return askedMeasure == measure ? unknownMeasureLabel(lengthUnit)
                                       : fractionMeasureLabel(edge, lengthUnit, fractions, 0);
    };
    // 2005: on the base where that side shows, else on the top above it.
    prismFigure->labelBaseOrTopSide(1, edgeLabel(AskLength, prismLength), 0, 2005);
    prismFigure->labelBaseOrTopSide(4, edgeLabel(AskWidth, prismWidth), 0, 2005);
    prismFigure->labelHeightEdge(edgeLabel(AskHeight, prismHeight), 0.5, 0, 1);
    // The volume is a given only when an edge is asked; otherwise the caption would reveal the
    // answer.
    if (askedMeasure != AskVolume) {
        addFractionSideCaption(*prismFigure,
            formatString(
                "Volume = %s %s\xC2\xB3", fractionStyleText(prismVolume, fractions).data(), lengthUnit.data()));
    }
}

// States the three known measures and asks for the fourth. The wording is picked by askedMeasure,
// with the volume question as the default case.
void MRectangularPrismFractionSidesGenerator::writeWordProblem()
{
    const int fractions = fields.fractions;
    const CString unit = lengthUnit;
    const auto number = [fractions](const MExpression& v) { return fractionStyleText(v, fractions); };
    const CString volume = number(prismVolume);
    CString text;
    switch (askedMeasure) {
    case AskLength:
        text = formatString("A right rectangular prism has a width of %s %s, a height of %s %s, and a volume of %s "
                            "%s\xC2\xB3.  What is the length?",
            number(prismWidth).data(), unit.data(), number(prismHeight).data(), unit.data(), volume.data(),
            unit.data());
        break;
    case AskWidth:
        text = formatString("A right rectangular prism has a length of %s %s, a height of %s %s, and a volume of %s "
                            "%s\xC2\xB3.  What is the width?",
            number(prismLength).data(), unit.data(), number(prismHeight).data(), unit.data(), volume.data(),
            unit.data());
        break;
    case AskHeight:
        text = formatString("A right rectangular prism has a length of %s %s, a width of %s %s, and a volume of %s "
                            "%s\xC2\xB3.  What is the height?",
            number(prismLength).data(), unit.data(), number(prismWidth).data(), unit.data(), volume.data(),
            unit.data());
        break;
    default:
        text
            = formatString("A right rectangular prism has a length of %s %s, a width of %s %s, and a height of %s %s.  "
                           "What is the volume?",
                number(prismLength).data(), unit.data(), number(prismWidth).data(), unit.data(),
                number(prismHeight).data(), unit.data());
        break;
    }
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

// Used for the right volume and for the wrong ones, so the choices share one format and cannot be
// told apart by style.
MMathList MRectangularPrismFractionSidesGenerator::volumeAnswer(const MExpression& volume) const
{
    return fractionSideTextList(
        formatString("%s %s\xC2\xB3", fractionStyleText(volume, fields.fractions).data(), lengthUnit.data()));
}

// Shows the formula, then the substitution, and for a missing edge the division and the same step
// as multiplication by the reciprocal. With width 3/2, height 4 and volume 15, the known product
// is 6, so the lines run 15 = [l] × 3/2 × 4, [l] = 15 ÷ 6, [l] = 15 × 1/6. The result, 5/2, is
// left to the answer itself.
MMathList MRectangularPrismFractionSidesGenerator::workedSolution() const
{
    // The working always shows improper fractions, whatever the setting.
    const auto number = [](const MExpression& v) { return fractionStyleText(v, 1); };
    const CString volume = number(prismVolume);
    const CString length = number(prismLength);
    const CString width = number(prismWidth);
    const CString height = number(prismHeight);
    MMathList work = fractionSideTextList(CString("[V] = [l] \xC3\x97 [w] \xC3\x97 [h]"));
    QList<CString> lines;
    if (fields.complexity == 0) {
        lines << formatString("[V] = %s \xC3\x97 %s \xC3\x97 %s", length.data(), width.data(), height.data());
    } else {
        // P, the product of the two known edges, and its reciprocal R.
        const MExpression& firstKnown = askedMeasure == AskLength ? prismWidth : prismLength;
        // Together with firstKnown this gives width and height for a missing length, length and
        // height for a missing width, and length and width for a missing height.
        const MExpression& secondKnown = askedMeasure == AskHeight ? prismWidth : prismHeight;
        const FractionSideMeasure p = fractionSideProduct(prismExact(firstKnown), prismExact(secondKnown));
        const CString product = number(fractionSideValue(p.n, p.d));
        // Numerator and denominator are passed in swapped order to form the reciprocal.
        const CString reciprocal = number(fractionSideValue(p.d, p.n));
        const char* letter = askedMeasure == AskLength ? "[l]" : (askedMeasure == AskWidth ? "[w]" : "[h]");
        if (askedMeasure == AskLength)
            lines << formatString("%s = [l] \xC3\x97 %s \xC3\x97 %s", volume.data(), width.data(), height.data());
        else if (askedMeasure == AskWidth)
            lines << formatString("%s = %s \xC3\x97 [w] \xC3\x97 %s", volume.data(), length.data(), height.data());
        else
            lines << formatString("%s = %s \xC3\x97 %s \xC3\x97 [h]", volume.data(), length.data(), width.data());
        lines << formatString("%s = %s \xC3\xB7 %s", letter, volume.data(), product.data())
              << formatString("%s = %s \xC3\x97 %s", letter, volume.data(), reciprocal.data());
    }
    for (const CString& line : lines)
        work.appendLine(fractionSideTextList(line));
    return work;
}

bool MRectangularPrismFractionSidesGenerator::buildPrismQuestion()
{
    // Drawn before makeDimensions, which puts the unit into the signature.
    lengthUnit = randomLengthUnit();
    prismFigure.reset();
    if (!makeDimensions())
        return false;
    // Chosen after the prism has been accepted and left out of the signature, so the same prism
    // asked for a different edge still counts as a repeat.
    askedMeasure = fields.complexity == 0 ? AskVolume : randomInt(AskLength, AskHeight);
    if (fields.provide == 0) {
        drawPrism();
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*prismFigure)));
        prismFigure.reset();
    } else {
        writeWordProblem();
    }

    if (fields.complexity == 0)
        m_answerContent = volumeAnswer(prismVolume);
    else
        m_answerContent = RFS::measureAnswer(askedEdge(), lengthUnit, fields.fractions);
    // Starts the list afresh with the right value alone, dropping the previous question's choices,
    // so that a wrong choice cannot equal the answer.
    shownMeasures.assign(1, fields.complexity == 0 ? prismVolume : askedEdge());

    if (fields.showWork)
        attachWorkedSolution(*m_current, workedSolution());
    return true;
}

// Either way the question is drawn and built in full; answerOnly only skips setting the space
// after it. On failure the restart is requested and the spacing is left alone.
void MRectangularPrismFractionSidesGenerator::buildQuestion(bool answerOnly)
{
    if (!buildPrismQuestion()) {
        requestRestart();
        return;
    }
    // Only the answer text counts: the worked solution is an answer figure of its own.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// Relies on the state of the last build. A wrong value lies some steps of the answer's denominator
// away: from 5/2, three steps up give 8/2, that is 4. A value that cannot join shownMeasures is
// refused and an empty list returned.
MMathList MRectangularPrismFractionSidesGenerator::makeWrongAnswer()
{
    const MExpression wrong = wrongFractionMeasure(fields.complexity == 0 ? prismVolume : askedEdge(), kPrismLowestWrongStep);
    if (!offerWrongFractionMeasure(shownMeasures, wrong)) {
        refuseRepeatedWrongAnswer();
        return {};
    }
    if (fields.complexity == 0)
        return volumeAnswer(wrong);
    return RFS::measureAnswer(wrong, lengthUnit, fields.fractions);
}

// Depends on the settings alone and not on a built question. Word problems keep the general
// wording, because each sentence already says what to find.
void MRectangularPrismFractionSidesGenerator::setDirections()
{
    setDescription("Right Rectangular Prisms with Fraction Side Lengths");
    const char* text = "Solve each problem.";
    if (fields.provide == 0) {
        text = fields.complexity == 0 ? "Find the volume of each right rectangular prism."
                                      : "Find the missing measure for each right rectangular prism.";
    }
    setGeneratedDirections(CString(text));
}

/*
 * Builds questions on a cube with a whole-number side and derives volume and surface area from
 * that side. A build first settles unit and side, fills the signature and turns down repeats, and
 * then makes the drawing, figure, net or sentence, the optional worked lines and the answer. A
 * refusal at any point travels back as false and ends in a restart request. Side and unit stay in
 * members afterwards, since the wrong answers are computed from them and go through the same
 * formatting as the right one.
 */
#include "generators/solids/MCubeFormulaGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/solids/MPrismEx.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/frame/TopicSpacing.h"
#include "graphs/MMathList.h"
#include "kit/solids/MCubeStructure.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "kit/words/WordProblemTexts.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <cmath>
#include <functional>
#include <memory>

ZV_IMPLEMENT_SERIAL(MCubeFormulaGenerator, "CObject", 1)

namespace {

// The isometric drawings use a grid on which cubes of side 2 to 7 fit.
constexpr int kCubeGridSize = 13;
constexpr int kWorkTextWidth = 8640;
// Drawn sizes in twips; the labels, not the drawing, give the side.
constexpr double kCubeFigureEdge = 1440;
constexpr double kCubeNetEdge = 800;

// Settings outside 0 and 1 ask for both measures.
int cubeRequest(int complexity) { return complexity == 0 || complexity == 1 ? complexity : 2; }

MMathList cubeTextLine(const CString& text)
{
    MMathList line;
    line.setText(text, kWorkTextWidth, nullptr);
    return line;
}

MLabel cubeSideLabel(const CString& text)
{
    return MLabel(text, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
}

// One of a table of wrong values, drawn again while it is the true value (a few entries
// meet it for some sides), so that no part of a wrong choice is right. The mistakes only a
// tiny cube could give (2 or less) become a plain random value.
int cubeWrongValue(int entries, const std::function<int(int)>& entry, int right)
{
    // Starting from the true value makes the loop draw at least once, and the draw limit
    // guarantees that it ends. For side 2 the volume mistake 2s² gives 8, the true volume, so
    // another entry is drawn; the same happens with 3s² at side 3 and 6s² at side 6.
    int value = right;
    for (int draw = 0; draw < kMaxKitDraws && value == right; ++draw) {
        value = entry(randomInt(0, entries - 1));
        if (value <= 2)
            value = randomInt(10, 20);
    }
    return value;
}

} // namespace

MCubeFormulaGenerator::MCubeFormulaGenerator()
    : MTopicGenerator(kCubeFormulaTable, kKindCode, WrongAnswersFromBuilder)
{
}

MCubeFormulaGenerator::~MCubeFormulaGenerator() = default;

void MCubeFormulaGenerator::buildQuestion(bool answerOnly)
{
    // A failed build may have left question content without an answer, so nothing further is
    // worked out from it.
    if (!buildCubeQuestion()) {
        requestRestart();
        return;
    }
    // The worked lines show in red where answers show, so the space after follows the
    // answer alone.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

bool MCubeFormulaGenerator::buildIsometricQuestion()
{
    // The unit is fixed here rather than drawn at random, because the directions say that each
    // small cube is one cubic unit.
    m_unit = CString("units");
    MCubeStructure structure(kCubeGridSize);
    if (!structure.generate(11))
        return false;
    // The signature has to be filled before the repeat check; the other kinds of question keep the
    // same order.
    structure.signature(m_signatureInts.data());
    // Only six cubes fit the paper: a held one is turned down before its faces are drawn.
    if (repeatsHeldQuestion())
        return false;
    if (fields.given == 1)
        structure.center();
    // Handed over rather than copied: a cube of side 7 draws over a thousand faces.
    auto* drawing = new MShape(CString());
    structure.drawIsometric(fields.given == 0 ? 1 : 2, false, false, drawing);
    m_questionContent.appendShape(drawing);
    // A solid cube: its side is the whole cube root of its count.
    const int count = int(structure.cubes.size());
    // A floating-point cube root can land just beside the whole number, so it is rounded and then
    // checked by multiplying back. A count of 27 gives side 3 and passes; 26 also rounds to 3, but
    // 27 differs from 26 and the build is refused.
    m_sideLength = int(std::lround(std::cbrt(double(count))));
    return m_sideLength * m_sideLength * m_sideLength == count;
}

void MCubeFormulaGenerator::buildWordedQuestion()
{
    const int s = m_sideLength;
    const char* unit = m_unit.data();
    CString text;
    // Side 3 reads as a side of 3, a volume of 27 or a surface area of 54. Because the side is
    // chosen first and the measure computed from it, the student can always work back to a whole
    // side.
    if (fields.given == 4)
        text = formatString("A cube has side lengths of %d %s.  ", s, unit);
    else if (fields.given == 5)
        text = formatString("A cube has a volume of %d %s³.", s * s * s, unit);
    else
        text = formatString("A cube has a surface area of %d %s².", 6 * s * s, unit);
    static const char* const kRequests[] = { "  Find the volume of the cube.", "  Find the surface area of the cube.",
        "  Find the volume and surface area of the cube." };
    // The option rules fix the request when a volume or a surface area is given, so the sentence
    // does not ask for the measure it has just stated.
    text += CString(kRequests[cubeRequest(fields.complexity)]);
    m_questionContent = MMathList();
    m_questionContent.setText(text, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

bool MCubeFormulaGenerator::buildCubeQuestion()
{
    // Clearing first keeps a drawing from a refused attempt out of the next one.
    m_questionContent = MMathList();
    if (fields.given == 0 || fields.given == 1) {
        if (!buildIsometricQuestion())
            return false;
    } else {
        m_unit = randomLengthUnit();
        // Volumes here run from 8 to 1728 and surface areas from 24 to 864, well within int.
        m_sideLength = randomInt(2, 12);
        // Only the side is written to the signature, not the unit, so changing the unit alone does
        // not make a new signature.
        m_signatureInts[0] = m_sideLength;
        if (repeatsHeldQuestion())
            return false;
        if (fields.given == 2 || fields.given == 3)
            m_questionContent.appendShape(fields.given == 2 ? buildCubeFigure(m_sideLength) : buildCubeNet(m_sideLength));
        else
            buildWordedQuestion();
    }

    // The worked lines need the final side, so they come after both branches.
    if (fields.showWork)
        addWorkedSolution();

    const int s = m_sideLength;
    m_answerContent = formatAnswer(MExpression(s * s * s), MExpression(6 * s * s));
    return true;
}

void MCubeFormulaGenerator::addWorkedSolution()
{
    const int s = m_sideLength;
    const int volume = s * s * s;
    const int area = 6 * s * s;
    const CString volumeLine
        = formatString("Volume = [s^3] = [%d] × [%d] × [%d] = [%d]", s, s, s, volume);
    const CString areaLine = formatString("Surface Area = [6] × [s^2] = [6] × [%d] × [%d] = [%d]", s, s, area);
    QList<CString> lines;
    switch (cubeRequest(fields.complexity)) {
    case 0:
        // Given a surface area, the side has to be recovered first: 54 / 6 = 9, and the square
        // root of 9 is 3.
        if (fields.given == 6)
            lines << formatString("Side Length = [root(2,A/6)] = [root(2,%d/6)] = [root(2,%d)] = [%d]", area, s * s, s);
        lines << volumeLine;
        break;
    case 1:
        // Given a volume, the side is its cube root: 27 gives 3.
        if (fields.given == 5)
            lines << formatString("Side Length = [root(3,V)] = [root(3,%d)] = [%d]", volume, s);
        lines << areaLine;
        break;
    default:
        // No line for the side is needed here, because the option rules allow both measures only
        // when neither one is given.
        lines << volumeLine + CString(" ") << areaLine;
        break;
    }
    MMathList work;
    for (const CString& line : lines)
        work.appendLine(cubeTextLine(line));
    attachWorkedSolution(*m_current, work);
}

MShape* MCubeFormulaGenerator::buildCubeFigure(int s) const
{
    const MLabel label = cubeSideLabel(sideLabelText(s));
    // One label serves all three directions, since the edges of a cube are equal.
    auto* prism = new MRectangularPrismEx(kCubeFigureEdge, kCubeFigureEdge, kCubeFigureEdge, CString());
    prism->labelBaseSide1(label);
    prism->labelBaseSide4(label);
    prism->labelBaseEdge(label);
    return prism;
}

MShape* MCubeFormulaGenerator::buildCubeNet(int s) const
{
    const MLabel label = cubeSideLabel(sideLabelText(s));
    // The prism is only a local model for the net and ends with this call; the caller receives the
    // separate shape that makeNet returns.
    const MRectangularPrismEx prism(kCubeNetEdge, kCubeNetEdge, kCubeNetEdge, CString());
    return prism.makeNet(label, label, label, 0, nullptr);
}

CString MCubeFormulaGenerator::sideLabelText(double s) const
{
    // %g prints a whole side without decimals, so 5.0 becomes "5", and the unit follows after a
    // space only if there is one.
    CString text = formatString("%g", s);
    if (!m_unit.IsEmpty())
        text += CString(" ") + m_unit;
    return text;
}

MMathList MCubeFormulaGenerator::formatAnswer(const MExpression& volume, const MExpression& surfaceArea) const
{
    // Both texts are prepared whatever was asked; the request below decides which of them appear.
    const CString volumeText = wordProblemNumberText(volume, false);
    const CString areaText = wordProblemNumberText(surfaceArea, false);
    const char* unit = m_unit.data();
    switch (cubeRequest(fields.complexity)) {
    case 0:
        return cubeTextLine(formatString("%s %s³", volumeText.data(), unit));
    case 1:
        return cubeTextLine(formatString("%s %s²", areaText.data(), unit));
    default: {
        MMathList answer = cubeTextLine(formatString("%s %s %s³", "Volume: ", volumeText.data(), unit));
        answer.appendLine(cubeTextLine(formatString("%s %s %s²", "Surface Area: ", areaText.data(), unit)));
        return answer;
    }
    }
}

MMathList MCubeFormulaGenerator::makeWrongAnswer()
{
    const int s = m_sideLength;
    // The count must equal the table's length, since the draw is used directly as an index. For
    // side 5 the entries are 25, 150, 40, 130, 135, 120, 30, 50 and 75 against a true volume of
    // 125.
    const int volume = cubeWrongValue(9, [s](int draw) {
        const int table[] = { s * s, 6 * s * s, 8 * s, s * s * s + s, s * s * s + 2 * s, s * s * s - s, s * s + s,
            2 * s * s, 3 * s * s };
        return table[draw];
    }, s * s * s);
    // For side 5 these are 125, 75, 100, 125, 175, 200, 120 and 115 against a true area of 150. At
    // side 6 the first entry, s³ = 216, equals the true area and is drawn again.
    const int area = cubeWrongValue(8, [s](int draw) {
        const int table[] = { s * s * s, 3 * s * s, 4 * s * s, 5 * s * s, 7 * s * s, 8 * s * s, s * s * s - s,
            s * s * s - 2 * s };
        return table[draw];
    }, 6 * s * s);
    return formatAnswer(MExpression(volume), MExpression(area));
}

QString MCubeFormulaGenerator::widerChoiceSetting() const
{
    // The isometric paper holds cubes of six sides only.
    return QCoreApplication::translate(
        "MCubeFormulaGenerator", "choose a figure, a net or a measure under \"Given\"");
}

void MCubeFormulaGenerator::setDirections()
{
    setDescription(CString("Formulas for Volume and Surface Area of a Cube"));
    const int request = cubeRequest(fields.complexity);
    static const char* const kAsked[] = { "the volume", "the surface area", "the volume and surface area" };
    CString text;
    // Settings 0 to 2 show the cube itself, 3 shows its net, and 4 to 6 carry the request in their
    // own sentence, so general directions are enough for them.
    if (fields.given <= 2)
        text = formatString("For each problem, find %s of the provided cube.", kAsked[request]);
    else if (fields.given == 3)
        text = formatString("For each problem, a net of a cube is provided.  Find %s of the cube.", kAsked[request]);
    else
        text = CString("Solve each problem.");
    if (fields.given <= 1)
        text += CString("  Each small cube represents one cubic unit.");
    setGeneratedDirections(text);
}

#include "generators/area/MTrianglesGridGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/AreaGridSteps.h"
#include "graphs/MMathList.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MTrianglesGridGenerator, "CObject", 1)

namespace {

using Triangle = MTrianglesGridGenerator::Triangle;

bool triangleWhole(double value) { return isNearlyInteger(value, 400); }

// The key's drawing over the grid: the copy that completes a parallelogram (work 1), or the
// rectangle over the base with the vertical through the third vertex (work 2).
MShape* triangleKeyDrawing(const Triangle& t, int work)
{
    auto* key = new MShape();
    const double x0 = t.x0, y0 = t.y0, top = t.y0 + t.h;
    if (work == 1) {
        addShadedOutline(*key, { MPoint(x0 + t.d, top), MPoint(x0 + t.d + t.b, top), MPoint(x0 + t.b, y0) }, kAreaGridBlue);
    } else {
        key->addElement(gridOutline(gridRectangle(x0, y0, x0 + t.b, top), kAreaGridRed, kAreaGridDashed));
        key->addElement(gridLine({ MPoint(x0 + t.d, y0), MPoint(x0 + t.d, top) }, kAreaGridRed, kAreaGridDashed));
    }
    return key;
}

CString triangleProductLine(const char* name, int first, int second)
{
    return formatString("%s area = [%d] × [%d] = [%d]", name, first, second, first * second);
}

CString triangleHalfLine(const char* name, int product)
{
    return formatString("%s area = [1/2] × [%d] = [%f]", name, product, product * 0.5);
}

// The key's computation, one line a text; quarter turns q and the mirror say where the parts
// of an enclosed triangle appear on the page.
QList<CString> triangleCaptionLines(const Triangle& t, int type, int work, int q, bool mirrored)
{
    const int area2 = t.b * t.h;
    const bool upright = q % 2 == 1;
    if (work == 1) {
        return { type == 0 ? triangleProductLine("rectangle", upright ? t.h : t.b, upright ? t.b : t.h)
                           : triangleProductLine("parallelogram", t.b, t.h),
            triangleHalfLine("triangle", area2) };
    }
    if (type == 0) {
        return { triangleProductLine("rectangle", upright ? t.h : t.b, upright ? t.b : t.h),
            triangleHalfLine("triangle", area2), CString(), CString(), CString() };
    }
    if (type != 1)
        return { CString(), CString(), CString(), CString(), CString() };
    // Whether the part of length d (next to the base's first end) is named first, by turn and
    // mirror; the first of a pair is the left or top part.
    static constexpr bool dPartFirst[4][2] = { { true, false }, { false, true }, { false, true }, { true, false } };
    const bool dFirst = dPartFirst[q][mirrored ? 1 : 0];
    const int widths[2] = { dFirst ? t.d : t.b - t.d, dFirst ? t.b - t.d : t.d };
    const char* names[2] = { upright ? "top" : "left", upright ? "bottom" : "right" };
    QList<CString> lines;
    for (int part = 0; part < 2; ++part) {
        const int w = widths[part];
        const CString rectangle = formatString("%s rectangle", names[part]);
        const CString triangle = formatString("%s triangle", names[part]);
        lines << (upright ? triangleProductLine(rectangle.data(), t.h, w) : triangleProductLine(rectangle.data(), w, t.h));
        lines << triangleHalfLine(triangle.data(), w * t.h);
    }
    lines << formatString("triangle area = [%f] + [%f] = [%f]", widths[0] * t.h * 0.5, widths[1] * t.h * 0.5,
        area2 * 0.5);
    return lines;
}

} // namespace

MTrianglesGridGenerator::MTrianglesGridGenerator()
    : MTopicGenerator(kTrianglesGridTable, kKindCode, WrongAnswersFromBuilder)
{
}

MTrianglesGridGenerator::~MTrianglesGridGenerator() = default;

bool MTrianglesGridGenerator::drawTriangle(int type, Triangle& t) const
{
    const bool whole = fields.integerAnswers != 0;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        t.b = randomInt(1, 8);
        t.h = randomInt(1, 8);
        const double area = t.b * t.h * 0.5;
        if (area < 7 || (whole && !triangleWhole(area)))
            continue;
        t.x0 = randomInt(1, 5);
        t.y0 = randomInt(1, 5);
        t.d = type == 0 ? 0 : type == 1 ? randomInt(1, t.b / 2) : -randomInt(t.b + 1, t.b + 6);
        // The triangle and the copy's parallelogram keep a free line of squares on every side.
        if (std::min(t.x0, t.x0 + t.d) < 1 || std::max(t.x0, t.x0 + t.d) + t.b > 9 || t.y0 < 1 || t.y0 + t.h > 9)
            continue;
        // So do the two triangles the enclosing rectangles split off.
        if (whole && (!triangleWhole(t.h * t.d * 0.5) || !triangleWhole((t.b - t.d) * t.h * 0.5)))
            continue;
        return true;
    }
    return false;
}

bool MTrianglesGridGenerator::buildContent()
{
    const TrianglesGridFields& f = fields;
    m_unit = CString("units");
    const int type = f.triangleType == 3 ? randomInt(0, 2) : f.triangleType;
    Triangle t;
    if (!drawTriangle(type, t))
        return false;
    const bool mirrored = nearlyEqual(t.d, t.b * 0.5, 4) ? false : randomChance(50);
    const int q = f.baseOnBottom ? 0 : randomInt(0, 3);
    m_signatureInts = { t.x0, t.y0, t.b, t.h, t.d, 0 };

    auto work = std::make_unique<MShape>();
    MShape* grid = static_cast<MShape*>(work->addElement(makeAreaGrid()));
    addShadedOutline(*grid, { MPoint(t.x0, t.y0), MPoint(t.x0 + t.d, t.y0 + t.h), MPoint(t.x0 + t.b, t.y0) }, kAreaGridBlue);
    std::unique_ptr<MShape> key(f.work == 1 || f.work == 2 ? triangleKeyDrawing(t, f.work) : nullptr);
    GridTurn turn;
    turn.mirrorLeftToRight = mirrored;
    turn.quarterTurns = q;
    placeGridFigure(*grid, key.get(), turn);

    MShape* answer = nullptr;
    if (key)
        answer = makeGridAnswerShape({ key.release() }, *work,
            gridWorkText(triangleCaptionLines(t, type, f.work, q, mirrored)));
    setGridQuestionFigures(*m_current, work.release(), answer);

    m_areaExpression = MExpression(t.b * t.h * 0.5);
    squareUnitAnswer(m_answerContent, m_areaExpression, m_unit);
    m_questionContent = MMathList(MMathObject(CString()));
    return true;
}

void MTrianglesGridGenerator::buildQuestion(bool answerOnly)
{
    if (!buildContent()) {
        requestRestart();
        return;
    }
    // The answer prints under the grid even in the key, so its room is kept as for any answer.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MTrianglesGridGenerator::makeWrongAnswer()
{
    return gridAreaWrongAnswer(*this, m_areaExpression, m_unit, 11);
}

void MTrianglesGridGenerator::setDirections()
{
    setDescription("Triangles, Understanding Area Formula");
    setGeneratedDirections(CString("Find the area of each triangle.  Each square on the grid represents one square unit."));
}

#include "generators/area/MParallelogramsGridGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "generators/area/AreaGridSteps.h"
#include "generators/frame/TopicSpacing.h"
#include "graphs/MMathList.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MParallelogramsGridGenerator, "CObject", 1)

namespace {

// The grid between the two printed pictures.
constexpr int kGridPictureGap = 200;
// Wrong areas are the area moved by -6..4, never by -1.
constexpr int kGridWrongOptions = 11;

// One drawn parallelogram, in grid squares: its lower-left corner (u, y0), base b, height h
// and the shift s of its top edge to the right.
struct GridParallelogram
{
    int u = 0, y0 = 0, b = 0, h = 0, s = 0;

    int area() const { return b * h; }
    QList<MPoint> vertices() const
    {
        const int y1 = y0 + h;
        return { MPoint(u, y0), MPoint(u + s, y1), MPoint(u + s + b, y1), MPoint(u + b, y0) };
    }
};

// Type 0 leans by at most the base, so the vertical from the top-left corner meets the base;
// type 1 leans past it. At least one square of the grid stays free on every side.
bool drawGridParallelogram(int type, GridParallelogram& p)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        p.b = randomInt(1, 8);
        p.h = randomInt(1, 8);
        if (p.b * p.h < 7)
            continue;
        p.u = randomInt(1, 5);
        p.y0 = randomInt(1, 5);
        p.s = type == 0 ? randomInt(1, p.b) : randomInt(p.b + 1, 8);
        if (p.u + p.s + p.b <= 9 && p.y0 + p.h <= 9)
            return true;
    }
    return false;
}

// "<first> × <second>" in the order the turned figure shows them: a figure standing on a
// vertical base names its height first.
CString gridProductLine(const char* name, int first, int second, bool turned)
{
    return formatString(
        "%s = [%d] × [%d] = [%d]", name, turned ? second : first, turned ? first : second, first * second);
}

} // namespace

MParallelogramsGridGenerator::MParallelogramsGridGenerator()
    : MTopicGenerator(kParallelogramsGridTable, kKindCode, WrongAnswersFromBuilder)
{
}

MParallelogramsGridGenerator::~MParallelogramsGridGenerator() = default;

bool MParallelogramsGridGenerator::fillGridQuestion()
{
    const ParallelogramsGridFields& f = fields;
    const int type = f.parallelogramType == 2 ? randomInt(0, 1) : f.parallelogramType;
    GridParallelogram p;
    if (!drawGridParallelogram(type, p))
        return false;
    GridTurn turn;
    turn.mirrorTopToBottom = randomChance(50);
    turn.mirrorInDiagonal = !f.baseOnBottom && randomChance(50);

    m_signatureInts = { p.u, p.y0, p.b, p.h, p.s, 0 };
    if (repeatsHeldQuestion())
        return false;

    std::unique_ptr<MShape> grid1(makeAreaGrid());
    addShadedOutline(*grid1, p.vertices(), kAreaGridBlue);

    std::unique_ptr<MShape> workShape;
    std::unique_ptr<MShape> answerShape;
    if (f.showWork == 0) {
        placeGridFigure(*grid1, nullptr, turn);
        workShape = std::move(grid1);
    } else {
        std::unique_ptr<MShape> grid2(makeAreaGrid());
        auto drawing1 = std::make_unique<MShape>(CString());
        auto drawing2 = std::make_unique<MShape>(CString());
        QList<CString> lines;
        const int y1 = p.y0 + p.h;
        const bool turned = turn.mirrorInDiagonal;
        if (f.showWork == 1) {
            drawing2->addElement(gridOutline(p.vertices(), kAreaGridRed, kAreaGridDashed));
            addShadedOutline(*drawing2, gridRectangle(p.u + p.s, p.y0, p.u + p.s + p.b, y1), kAreaGridRed);
            lines << gridProductLine("rectangle area", p.b, p.h, turned)
                  << formatString("parallelogram area = rectangle area = [%d]", p.area());
        } else if (f.showWork == 2) {
            drawing1->addElement(
                gridOutline(gridRectangle(p.u, p.y0, p.u + p.s + p.b, y1), kAreaGridRed, kAreaGridDashed));
            drawing2->addElement(gridOutline(gridRectangle(p.u, p.y0, p.u + p.s, y1), kAreaGridRed, kAreaGridDashed));
            drawing2->addElement(gridLine({ MPoint(p.u, p.y0), MPoint(p.u + p.s, y1) }, kAreaGridRed, kAreaGridDashed));
            const int big = (p.s + p.b) * p.h;
            const int small = p.s * p.h;
            lines << gridProductLine("big rectangle area", p.s + p.b, p.h, turned)
                  << gridProductLine("small rectangle area", p.s, p.h, turned)
                  << formatString("parallelogram area = [%d] - [%d] = [%d]", big, small, p.area());
        }
        placeGridFigure(*grid1, drawing1.get(), turn);
        placeGridFigure(*grid2, drawing2.get(), turn);
        const double across = grid1->size().cx + kGridPictureGap;
        grid2->translate(across, 0);
        drawing2->translate(across, 0);

        workShape = std::make_unique<MShape>(CString());
        workShape->addElement(grid1.release());
        workShape->addElement(grid2.release());
        answerShape.reset(
            makeGridAnswerShape({ drawing1.release(), drawing2.release() }, *workShape, gridWorkText(lines)));
    }
    setGridQuestionFigures(*m_current, workShape.release(), answerShape.release());

    m_unit = CString("units");
    m_area = MExpression(p.area());
    squareUnitAnswer(m_answerContent, m_area, m_unit);
    m_questionContent = MMathList(MMathObject(CString()));
    return true;
}

void MParallelogramsGridGenerator::buildQuestion(bool answerOnly)
{
    if (!fillGridQuestion()) {
        requestRestart();
        return;
    }
    // The figure is the question's own, yet a free response still leaves room for the answer.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MParallelogramsGridGenerator::makeWrongAnswer()
{
    return gridAreaWrongAnswer(*this, m_area, m_unit, kGridWrongOptions);
}

void MParallelogramsGridGenerator::setDirections()
{
    setDescription("Parallelograms, Understanding Area Formula");
    setGeneratedDirections(
        CString("Find the area of each parallelogram.  Each square on the grid represents one square unit."));
}

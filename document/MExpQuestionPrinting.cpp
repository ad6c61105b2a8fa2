// How an expression question lays itself out and draws itself on a worksheet and in the
// answer key. Measuring and drawing take the same path, so a drawn question has exactly
// its measured size.
#include "document/MExpQuestion.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/SpokenParts.h"
#include "document/DocumentPrompts.h"
#include "document/MQuestionStates.h"
#include "document/assignment/MDocument.h"
#include "figures/GridDrawingDescription.h"
#include "figures/MLabelClearance.h"
#include "figures/MShape.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int kExtraWidth = 576;
constexpr int kGraphIndent = 200;
constexpr int kFigureIndent = 100;
constexpr int kGapAboveFigure = 140;
constexpr int kGapAboveNumberLine = 240;
constexpr int kChoiceGap = 720;
constexpr int kChoiceRowGap = 20;
constexpr int kAnswerExtraWidth = 360;
constexpr int kAnswerMinWidth = 2592;
const QColor kAnswerRed(255, 10, 10);

// How far a question's figures may shrink to let two questions share a page: at half their
// size a figure's smallest parts are still there to make out and count.
constexpr double kSmallestFigureScale = 0.5;
// Measurements spent finding the scale; a choice block that reflows beside a narrower figure
// can need a second look.
constexpr int kFigureScalePasses = 3;

// Steps of the search for how far a figure with texts may shrink.
constexpr double kFigureScaleStep = 0.05;

// The least scale, down to the floor, at which the figure's texts keep as clear of its lines and
// of one another as they do at full size: the lines shrink with the figure while the texts keep
// their size, so a measure that fits its face at full size can come to fill it, or a leader's
// arrowhead land on another measure. A figure without texts, or whose texts do not keep clear
// even at full size, has nothing to lose and shrinks to the floor.
double leastScaleKeepingTextsClear(const MShape& figure, double floor)
{
    if (figure.labelList().isEmpty() || !MLabelClearance(figure).allClear())
        return floor;
    double least = 1.0;
    for (int step = 1; 1.0 - step * kFigureScaleStep >= floor - 1e-9; ++step) {
        const double scale = std::max(floor, 1.0 - step * kFigureScaleStep);
        MShape copy;
        copy.addShapeCopy(figure);
        copy.scale(scale);
        if (!MLabelClearance(copy).allClear())
            break;
        least = scale;
    }
    return least;
}

// The figure as drawn at the scale: the question's own at full size (no copy, as most
// questions never shrink), otherwise a scaled copy made in `copy`, which owns it.
MShape* figureAtScale(MShape& figure, double scale, std::optional<MShape>& copy)
{
    if (scale >= 1.0)
        return &figure;
    copy.emplace();
    copy->addShapeCopy(figure);
    copy->scale(scale);
    return &*copy;
}

// The smallest width a question reports: the page's usable width with one column.
int questionColumnWidth() { return theGlobalObject.document().columnCount() == 1 ? 10080 : 4320; }

MLayoutBox measureList(MMathList& list, MDrawContext& dc)
{
    MLayoutBox box;
    MIntPoint pen;
    list.layout(&box, &dc, &pen, 1);
    return box;
}

// A figure's words are measured to their ink: a chart's bottom name ends on its baseline, and
// the title of a chart in the row below starts at its capitals. The room under a figure keeps
// the two apart.
MLayoutBox withRoomUnderFigure(MLayoutBox box, const MMathList& content)
{
    if (!content.hasLineArt())
        return box;
    const int below = threeFifthsLineHeight(defaultMathFont());
    box.setDescent(box.descent() + below);
    box.setHeight(box.height() + below);
    return box;
}

// A question's number as it opens the question's first line.
QString numberLabel(int number) { return QStringLiteral("%1)  ").arg(number); }

MLayoutBox measureMathText(MDrawContext& dc, const QString& text)
{
    if (text.isEmpty())
        return MLayoutBox();
    MIntPoint pen;
    return layoutText(dc, defaultMathFont(), text, pen, true);
}

MLayoutBox measurePrintable(MPrintable& item, MDrawContext& dc)
{
    MLayoutBox box;
    MIntPoint pen;
    item.layout(&box, &dc, &pen, 1);
    return box;
}

// Draws a measured printable with the top-left corner of its box at (x, top).
void drawPrintableAt(MPrintable& item, MDrawContext& dc, const MLayoutBox& box, int x, int top)
{
    MLayoutBox drawn;
    MIntPoint pen(x, top - box.ascent());
    item.layout(&drawn, &dc, &pen, 0);
}

MMathObject* firstItemOfKind(const MMathList& list, qint32 kind)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemAt(i)->type() == kind)
            return list.itemAt(i);
    }
    return nullptr;
}

class PenColour
{
public:
    PenColour(MDrawContext& dc, const QColor& colour) : m_dc(dc), m_saved(dc.pen())
    {
        QPen pen = m_saved;
        pen.setColor(colour);
        dc.setPen(pen);
    }
    ~PenColour() { m_dc.setPen(m_saved); }
    PenColour(const PenColour&) = delete;
    PenColour& operator=(const PenColour&) = delete;

private:
    MDrawContext& m_dc;
    QPen m_saved;
};

} // namespace

// Where each shown choice's label starts (left x, baseline), and the block's size.
struct MExpQuestion::ChoiceLayout
{
    std::array<MLayoutBox, kChoicePlaces> boxes {};
    std::array<MIntPoint, kChoicePlaces> baselines {};
    int shown = 0;
    MIntPoint topLeft;
    MIntSize size;
};

namespace {

// The two grid forms: places per row.
struct GridForm
{
    int first;
    int second;
};

struct GridResult
{
    bool fits = false;
    int width = 0;
    int height = 0;
    std::array<MIntPoint, 5> baselines {};
};

bool boxIsEmpty(const MLayoutBox& box) { return box.width() == 0 && box.height() == 0; }

GridResult layOutGrid(const std::array<MLayoutBox, 5>& boxes, GridForm form, const MIntPoint& topLeft, int offeredWidth,
    bool forced)
{
    // Row r holds the places [rowStart[r], rowStart[r + 1]).
    const int rowStart[4] = { 0, form.first, form.first + form.second, 5 };
    std::array<int, 5> columnWidth {};
    std::array<MLayoutBox, 3> rows {};
    std::array<bool, 3> rowUsed {};
    for (int r = 0; r < 3; ++r) {
        MLayoutBox joined;
        for (int place = rowStart[r]; place < rowStart[r + 1]; ++place) {
            const int column = place - rowStart[r];
            columnWidth[column] = std::max(columnWidth[column], boxes[place].width());
            joined += boxes[place];
            rowUsed[r] = rowUsed[r] || !boxIsEmpty(boxes[place]);
        }
        rows[r] = joined;
    }
    GridResult result;
    result.width = columnWidth[0];
    for (int j = 1; j < 5; ++j) {
        if (columnWidth[j] != 0)
            result.width += columnWidth[j] + kChoiceGap;
    }
    if (!forced && result.width > offeredWidth)
        return result;
    result.height = rows[0].height();
    for (int r = 1; r < 3; ++r) {
        if (rowUsed[r])
            result.height += rows[r].height() + kChoiceRowGap;
    }
    std::array<int, 5> columnX {};
    columnX[0] = topLeft.x;
    for (int j = 0; j + 1 < 5; ++j)
        columnX[j + 1] = columnX[j] + columnWidth[j] + kChoiceGap;
    int baseline = topLeft.y - rows[0].ascent();
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            baseline = baseline - rows[r - 1].descent() - rows[r].ascent() - kChoiceRowGap;
        for (int place = rowStart[r]; place < rowStart[r + 1]; ++place)
            result.baselines[place] = MIntPoint(columnX[place - rowStart[r]], baseline);
    }
    result.fits = true;
    return result;
}

} // namespace

bool MExpQuestion::layoutChoicesInGrid(ChoiceLayout& layout, int offeredWidth, bool compactChoices) const
{
    const GridForm twoColumns { 2, 2 };
    const GridForm threeColumns { 3, 2 };
    auto take = [&](const GridResult& grid) {
        layout.baselines = grid.baselines;
        layout.size = MIntSize(grid.width, grid.height);
        return true;
    };
    if (compactChoices)
        return take(layOutGrid(layout.boxes, twoColumns, layout.topLeft, offeredWidth, true));
    const GridResult two = layOutGrid(layout.boxes, twoColumns, layout.topLeft, offeredWidth, false);
    if (layout.shown == 4)
        return two.fits ? take(two) : false;
    const GridResult three = layOutGrid(layout.boxes, threeColumns, layout.topLeft, offeredWidth, false);
    if (three.fits && (!two.fits || three.height < two.height))
        return take(three);
    if (two.fits)
        return take(two);
    return false;
}

void MExpQuestion::drawChoice(MDrawContext& dc, int i, const MIntPoint& labelBaseline)
{
    const QFont& font = defaultMathFont();
    const CString letters = getLetters();
    if (answersRevealed() && i == answerIndex()) {
        PenColour red(dc, kAnswerRed);
        const QString star = QStringLiteral("*");
        const MLayoutBox starBox = measureMathText(dc, star);
        MIntPoint pen(labelBaseline.x - starBox.width(), labelBaseline.y);
        layoutText(dc, font, star, pen, false);
    }
    MIntPoint pen = labelBaseline;
    layoutText(dc, font, QStringLiteral("%1)  ").arg(QLatin1Char(letters[i])), pen, false);
    MLayoutBox drawn;
    if (i == noneOfThesePlace()) {
        MMathList none { MMathObject("None of these") };
        none.layout(&drawn, &dc, &pen, 0);
    } else {
        m_choices[i].layout(&drawn, &dc, &pen, 0);
    }
}

void MExpQuestion::drawChoices(MDrawContext& dc, const ChoiceLayout& layout)
{
    for (int i = 0; i < layout.shown; ++i)
        drawChoice(dc, i, layout.baselines[i]);
}

MIntSize MExpQuestion::printChoices(MDrawContext& dc, const MIntPoint& blockTopLeft, int offeredWidth, bool measureOnly,
    bool compactChoices, int& rightEdge)
{
    ChoiceLayout layout;
    layout.shown = std::clamp(choicesShown(), 0, kChoicePlaces);
    layout.topLeft = blockTopLeft;
    const CString letters = getLetters();
    MMathList none { MMathObject("None of these") };
    for (int i = 0; i < layout.shown; ++i) {
        MLayoutBox box = measureMathText(dc, QStringLiteral("%1)  ").arg(QLatin1Char(letters[i])));
        MMathList& choice = i == noneOfThesePlace() ? none : m_choices[i];
        box += measureList(choice, dc);
        layout.boxes[i] = withRoomUnderFigure(box, choice);
    }

    // A compact grid wider than the screen showing it flows as the loose choices do.
    if (compactChoices && widthInView > 0
        && !layOutGrid(layout.boxes, GridForm { 2, 2 }, blockTopLeft, widthInView - kGraphIndent, false).fits)
        compactChoices = false;
    bool laidOut = false;
    if (!compactChoices) {
        // One row, when every choice fits side by side.
        int width = 0;
        MLayoutBox row;
        for (int i = 0; i < layout.shown; ++i) {
            width += layout.boxes[i].width() + (i > 0 ? kChoiceGap : 0);
            row += layout.boxes[i];
        }
        if (width <= offeredWidth) {
            int x = blockTopLeft.x;
            for (int i = 0; i < layout.shown; ++i) {
                layout.baselines[i] = MIntPoint(x, blockTopLeft.y - row.ascent());
                x += layout.boxes[i].width() + kChoiceGap;
            }
            layout.size = MIntSize(width, row.height());
            laidOut = true;
        }
    }
    if (!laidOut)
        laidOut = layoutChoicesInGrid(layout, offeredWidth, compactChoices);
    if (laidOut) {
        if (!measureOnly)
            drawChoices(dc, layout);
        if (compactChoices)
            rightEdge = std::max(rightEdge, blockTopLeft.x + layout.size.cx);
        return layout.size;
    }

    // One choice per line.
    int top = blockTopLeft.y;
    for (int i = 0; i < layout.shown; ++i) {
        const MLayoutBox& box = layout.boxes[i];
        const int baseline = top - box.ascent();
        if (!measureOnly)
            drawChoice(dc, i, MIntPoint(blockTopLeft.x, baseline));
        top = baseline - box.descent() - kChoiceRowGap;
        rightEdge = std::max(rightEdge, blockTopLeft.x + box.width());
    }
    return MIntSize(0, blockTopLeft.y - top);
}

bool MExpQuestion::showsWorkShape(int format) const
{
    return m_workShape && (format == FreeResponse || (m_alwaysShowWorkShape && !multipleChoiceShape));
}

MIntSize MExpQuestion::printQuestion(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly,
    bool showNumber, bool compactChoices)
{
    if (layoutValid() && measureOnly && !compactChoices) {
        result = placement().size;
        return result;
    }
    // A question taller than half the page leaves the rest of its page empty, one question a
    // page; its figures shrink instead, as far as they stay readable, so that two fit.
    double figureScale = 1.0;
    const int format = answerFormat();
    const bool showsFigure = showsWorkShape(format) || (multipleChoiceShape && format == MultipleChoice);
    // No page yet (before the document's first reset): nothing to fit.
    const int room = theGlobalObject.document().printableSize().cy / 2;
    // A measurement does not hang on where the question stands: the last one, at the scale
    // found, is the result when only a measurement is asked.
    bool measuredAtScale = false;
    // Found only once a figure has to shrink: most questions never ask.
    std::optional<double> smallest;
    for (int pass = 0; showsFigure && room > 0 && pass < kFigureScalePasses; ++pass) {
        int figures = 0;
        layOutQuestion(result, dc, MIntPoint(0, 0), true, showNumber, compactChoices, figureScale, figures);
        measuredAtScale = true;
        if (!smallest && result.cy > room && figures > 0)
            smallest = smallestReadableFigureScale(format);
        if (result.cy <= room || figures <= 0 || figureScale <= smallest.value_or(kSmallestFigureScale))
            break;
        const double fitting = double(room - (result.cy - figures)) / figures * figureScale;
        const double next = std::clamp(std::min(fitting, figureScale * 0.99), *smallest, 1.0);
        measuredAtScale = next == figureScale;
        figureScale = next;
    }
    m_figureScale = figureScale;
    if (!(measureOnly && measuredAtScale)) {
        int figures = 0;
        layOutQuestion(result, dc, topLeft, measureOnly, showNumber, compactChoices, figureScale, figures);
    }
    if (!compactChoices) {
        if (!layoutValid()) {
            placement().size = result;
            setLayoutValid();
        } else {
            result = placement().size;
        }
    }
    return result;
}

double MExpQuestion::smallestReadableFigureScale(int format) const
{
    double smallest = kSmallestFigureScale;
    if (showsWorkShape(format)) {
        // The answer's measures are drawn over the work figure: the two are judged as one.
        MShape both;
        both.addShapeCopy(*m_workShape);
        if (m_answerShape)
            both.addShapeCopy(*m_answerShape);
        smallest = std::max(smallest, leastScaleKeepingTextsClear(both, kSmallestFigureScale));
    }
    if (multipleChoiceShape && format == MultipleChoice)
        smallest = std::max(smallest, leastScaleKeepingTextsClear(*multipleChoiceShape, kSmallestFigureScale));
    return smallest;
}

void MExpQuestion::layOutQuestion(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly,
    bool showNumber, bool compactChoices, double figureScale, int& figureHeight)
{
    figureHeight = 0;
    const int x0 = topLeft.x;
    const int y0 = topLeft.y;
    const int format = answerFormat();
    const bool revealed = answersRevealed();
    const int d = threeFifthsLineHeight(defaultMathFont());

    QString numberText;
    if (showNumber && isNumbered())
        numberText = numberLabel(number());
    if (showsLeadText())
        numberText += leadText().ToQString();
    const MLayoutBox questionBox = measureList(m_question, dc);
    const MLayoutBox lineBox = measureMathText(dc, numberText) + questionBox;
    MIntPoint pen(x0, y0 - lineBox.ascent());
    if (!measureOnly) {
        if (!numberText.isEmpty())
            layoutText(dc, defaultMathFont(), numberText, pen, false);
        MLayoutBox drawn;
        m_question.layout(&drawn, &dc, &pen, 0);
    }
    int right = x0 + lineBox.width();
    int bottom = y0 - lineBox.ascent() - lineBox.descent();

    if (questionGraph && format == FreeResponse) {
        const MLayoutBox box = measurePrintable(*questionGraph, dc);
        if (!measureOnly) {
            const MGraph* features = nullptr;
            if (revealed && answerHasGraph())
                features = firstItemOfKind(m_choices[m_answerIndex], MMathObject::Graph)->graph();
            else if (revealed && answerGraph)
                features = answerGraph.get();
            if (features) {
                MGraph shown(*questionGraph);
                shown.replaceFeatures(*features);
                shown.setAnswerColors();
                drawPrintableAt(shown, dc, box, x0 + kGraphIndent, bottom - kGapAboveFigure);
            } else {
                drawPrintableAt(*questionGraph, dc, box, x0 + kGraphIndent, bottom - kGapAboveFigure);
            }
        }
        bottom -= kGapAboveFigure + box.height();
        right = std::max(right, x0 + box.width());
    }

    if (numberLine && format == FreeResponse) {
        const MLayoutBox box = measurePrintable(*numberLine, dc);
        if (!measureOnly) {
            if (revealed && answerHasNumberLine()) {
                MLineGraph shown(*numberLine);
                shown.addIntervals(*firstItemOfKind(m_choices[m_answerIndex], MMathObject::NumberLine)->numberLine());
                shown.setColorMode(2);
                drawPrintableAt(shown, dc, box, x0 + kGraphIndent, bottom - kGapAboveNumberLine);
            } else {
                drawPrintableAt(*numberLine, dc, box, x0 + kGraphIndent, bottom - kGapAboveNumberLine);
            }
        }
        bottom -= kGapAboveNumberLine + box.height();
        right = std::max(right, x0 + box.width());
    }

    if (showsWorkShape(format)) {
        // The room taken is that of work and answer figure together, so showing or hiding
        // the answer moves nothing that follows.
        std::optional<MShape> scaledWork, scaledAnswer;
        MShape* work = figureAtScale(*m_workShape, figureScale, scaledWork);
        MShape* answer = m_answerShape ? figureAtScale(*m_answerShape, figureScale, scaledAnswer) : nullptr;
        MShape both;
        both.addShapeCopy(*work);
        if (answer)
            both.addShapeCopy(*answer);
        const MIntSize size = both.size();
        if (!measureOnly) {
            MIntPoint corner(x0 + kFigureIndent, bottom - kGapAboveFigure);
            MIntSize drawn;
            if (revealed) {
                both.drawAtTopLeft(&drawn, &dc, &corner, 0);
            } else {
                int wl = 0, wr = 0, wb = 0, wt = 0, al = 0, ar = 0, ab = 0, at = 0;
                if (answer && work->getBounds(MIntPoint(), wl, wr, wb, wt, 0)
                    && answer->getBounds(MIntPoint(), al, ar, ab, at, 0)) {
                    corner.x += std::max(0, wl - al);
                    corner.y -= std::max(0, at - wt);
                }
                work->drawAtTopLeft(&drawn, &dc, &corner, 0);
            }
        }
        bottom -= kGapAboveFigure + size.cy;
        right = std::max(right, x0 + size.cx);
        figureHeight += size.cy;
    }

    if (multipleChoiceShape && format == MultipleChoice) {
        std::optional<MShape> scaled;
        MShape* figure = figureAtScale(*multipleChoiceShape, figureScale, scaled);
        const MIntSize size = figure->size();
        if (!measureOnly) {
            const MIntPoint corner(x0 + kFigureIndent, bottom - kGapAboveFigure);
            MIntSize drawn;
            figure->drawAtTopLeft(&drawn, &dc, &corner, 0);
        }
        bottom -= kGapAboveFigure + size.cy;
        right = std::max(right, x0 + size.cx);
        figureHeight += size.cy;
    }

    const bool answerInGraph = questionGraph && answerHasGraph();
    const bool answerOnLine = numberLine && answerHasNumberLine();
    const bool answerInFigure = answerDrawnOverWork();
    // The room under the question: its space after, or more where its answer, shown in context,
    // is taller than that space and too wide to stand beside the question's lines. Measured
    // whether or not the answer shows, so that both copies of a sheet lay out alike.
    int room = spaceAfter();
    if (format == FreeResponse && isNumbered() && !answerInGraph && !answerOnLine && !answerInFigure
        && m_answerIndex >= 0 && m_answerIndex < kChoicePlaces) {
        const bool special = specialFreeResponseAnswer.count() > 0 && multipleChoiceShape
            && !(m_workShape && m_answerShape);
        MMathList answer(special ? specialFreeResponseAnswer : m_choices[m_answerIndex]);
        answer.colorRed();
        const MLayoutBox box = measureList(answer, dc);
        const bool below = box.height() < spaceAfter();
        // Beside means right of everything the question drew (its lines and any figure under
        // them), on the baseline of its last line, and within the question's own height: an
        // answer taller than the line (a fraction) would otherwise rise into the text above.
        const int besideX = right + d;
        const int besideBaseline = bottom + lineBox.descent();
        const bool besideFits = besideX - x0 + box.width() <= questionColumnWidth()
            && besideBaseline + box.ascent() <= y0 && besideBaseline - box.descent() >= bottom - room;
        if (!below && !besideFits)
            room = std::max(room, box.height() + d);
        // Under the question the answer counts in its width as the question's own figures do,
        // so the page gives the question a column the answer fits: a chart drawn at its size
        // keeps its ticks and numbers apart, where one shrunk to a narrow column runs them
        // together.
        if (!besideFits)
            right = std::max(right, x0 + 3 * d + box.width());
        if (revealed && !measureOnly) {
            PenColour red(dc, kAnswerRed);
            MIntPoint at;
            if (below)
                at = MIntPoint(x0 + 3 * d, bottom - std::min((spaceAfter() - box.height()) / 3, d) - box.ascent());
            else if (besideFits)
                at = MIntPoint(besideX, besideBaseline);
            else
                at = MIntPoint(x0 + 3 * d, bottom - d / 2 - box.ascent());
            MLayoutBox drawn;
            answer.layout(&drawn, &dc, &at, 0);
        }
    }

    if (format == MultipleChoice && !omitChoices) {
        int offered = std::max(right - x0, questionColumnWidth() - kExtraWidth);
        if (widthInView > 0)
            offered = std::min(offered, std::max(widthInView - kGraphIndent, 0));
        const MIntPoint blockTopLeft(x0 + kGraphIndent, bottom - d / 2);
        const MIntSize block = printChoices(dc, blockTopLeft, offered, measureOnly, compactChoices, right);
        bottom = blockTopLeft.y - block.cy;
    }

    bottom -= room;
    result = MIntSize(std::max(right - x0 + kExtraWidth, questionColumnWidth()), y0 - bottom);
}

std::pair<QString, const MMathList*> MExpQuestion::answerEntryParts() const
{
    const int format = answerFormat();
    if (!isNumbered())
        return { QStringLiteral("***"), nullptr };
    if (format == MultipleChoice)
        return { QStringLiteral("%1)  %2").arg(number()).arg(QLatin1Char(getLetters()[m_answerIndex])), nullptr };
    if (format == FreeResponse) {
        const MMathList* answer = (specialFreeResponseAnswer.count() > 0 && multipleChoiceShape)
            ? &specialFreeResponseAnswer
            : &m_choices[m_answerIndex];
        return { QStringLiteral("%1)  ").arg(number()), answer };
    }
    return {};
}

int MExpQuestion::answerAscent(MDrawContext& dc)
{
    const auto [text, answer] = answerEntryParts();
    MLayoutBox box = measureMathText(dc, text);
    if (answer) {
        MMathList answerCopy = *answer;
        box += measureList(answerCopy, dc);
    }
    return box.ascent();
}

MIntSize MExpQuestion::printAnswer(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly)
{
    const auto [text, answer] = answerEntryParts();
    MLayoutBox box = measureMathText(dc, text);
    MMathList answerCopy;
    if (answer) {
        answerCopy = *answer;
        box += measureList(answerCopy, dc);
    }
    if (!measureOnly) {
        MIntPoint pen(topLeft.x, topLeft.y - box.ascent());
        if (!text.isEmpty())
            layoutText(dc, defaultMathFont(), text, pen, false);
        if (answer) {
            MLayoutBox drawn;
            answerCopy.layout(&drawn, &dc, &pen, 0);
        }
    }
    if (answer)
        box = withRoomUnderFigure(box, answerCopy);
    result = MIntSize(std::max(box.width() + kAnswerExtraWidth, kAnswerMinWidth), box.height());
    return result;
}

bool MExpQuestion::choiceGridNarrowerThan(int limit)
{
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    int right = 0;
    const MIntSize block = printChoices(dc, MIntPoint(), 50000, true, true, right);
    return block.cx < limit;
}

int MExpQuestion::numberRoom(int number)
{
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    return measureMathText(measuring, numberLabel(number)).width();
}

QRect MExpQuestion::renderToImage(int zoom, bool compactChoices, QImage* picture)
{
    if (picture)
        *picture = QImage();
    if (zoom < 1)
        return QRect();
    const double scale = zoom / 100.0;
    MIntSize size;
    // A revealed free-response answer is drawn in the space after the question and takes no
    // width in the layout; the picture is widened by it so that a wide answer is not cut.
    int answerWidth = 0;
    {
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        printQuestion(size, measuring, MIntPoint(0, 0), true, true, compactChoices);
        if (answerFormat() == FreeResponse && answersRevealed() && isNumbered()) {
            MMathList answer(m_choices[m_answerIndex]);
            answerWidth = measureList(answer, measuring).width();
        }
    }
    // An inch of room on every side takes the ink that reaches out of the laid-out box; the
    // picture's sides stay within what a raster image can hold.
    constexpr int kMaxSide = 16000;
    const int margin = std::min(roundToInt(96.0 * scale), kMaxSide / 4);
    const int width = std::clamp(roundToInt((size.cx + answerWidth) / 15.0 * scale) + 2 * margin, 1, kMaxSide);
    const int height = std::clamp(roundToInt(size.cy / 15.0 * scale) + 2 * margin, 1, kMaxSide);
    QImage scratch(width, height, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    {
        MDrawContext dc(&scratch);
        dc.setTwipsMapping(0, scale);
        MIntPoint origin(margin, margin);
        dc.deviceToLogical(origin);
        MIntSize drawn;
        printQuestion(drawn, dc, origin, false, true, compactChoices);
    }
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    imageInkMargins(scratch, top, bottom, left, right, 0);
    QRect ink;
    if (top < height && left < width)
        ink = QRect(left - margin, top - margin, width - left - right, height - top - bottom);
    else
        ink = QRect(0, 0, 1, 1);
    const int laidOut = roundToInt(std::max(0, size.cy - spaceAfter()) / 15.0 * scale);
    if (ink.bottom() + 1 < laidOut)
        ink.setBottom(laidOut - 1);
    if (picture)
        *picture = scratch.copy(ink.translated(margin, margin));
    return ink;
}

namespace {

// An answer that draws its own figure (a number line, a table, a plane) has already said what
// the answer marks on the question's figure.
bool drawsFigure(const MMathList& answer)
{
    for (int i = 0; const MMathObject* item = answer.itemAt(i); ++i) {
        if (item->shape() || item->graph() || item->numberLine())
            return true;
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l) {
                if (drawsFigure(*lines->lineAt(l)))
                    return true;
            }
        }
    }
    return false;
}

// Where in a plane's or a number line's words the items drawn on it begin; -1 for none.
int shownItemsAt(const CString& described)
{
    const int showing = described.Find("Showing ");
    return showing >= 0 ? showing : described.Find("On the number line: ");
}

// What an answer figure says without what each plane or number line in it says of itself
// (its range, its gridlines): drawn over the work figure, the answer has no plane of its own,
// and the work figure said the one drawn. The rest of the answer (values filled into a table
// beside the plane, an equation) is said as it is.
CString withoutOwnPlanes(CString described, const MShape& answer)
{
    bool inParts = false;
    for (ListPosition pos = answer.elements.GetHeadPosition(); pos; pos = pos->next) {
        const MShape* part = static_cast<const MGeometryElement*>(pos->data)->asShape();
        if (part && shownItemsAt(part->description(1)) >= 0) {
            described = withoutOwnPlanes(described, *part);
            inParts = true;
        }
    }
    if (inParts)
        return described;
    const CString own = answer.description(1);
    const int at = shownItemsAt(own);
    const int head = at > 0 ? described.Find(own.Left(at)) : -1;
    return head < 0 ? described : described.Left(head) + described.Mid(head + at);
}

// Words that give a value (a point's coordinates, a place on a number line, a value filled into
// a table): a drawing's words that say what it draws. An overlay of bare marks (a chart's dots,
// bars or box, a grid's shading) is said by none, or by its marks' kinds alone ("a rectangle").
bool givesValue(const CString& described)
{
    for (int i = 0; i < described.GetLength(); ++i)
        if (described.GetAt(i) >= '0' && described.GetAt(i) <= '9')
            return true;
    return false;
}

// A description that is only the values written on a figure (its labels, without a word) is
// said as what it is; one that says nothing (an empty math span, blanks) is not introduced.
CString withWords(const CString& described)
{
    bool inMath = false;
    bool saysSomething = false;
    for (int i = 0; i < described.GetLength(); ++i) {
        const char c = described.GetAt(i);
        if (c == '`')
            inMath = !inMath;
        else if (!inMath && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return described;
        saysSomething = saysSomething || (c != '`' && c != ' ' && c != '\t' && c != '\n');
    }
    return saysSomething ? "Written on the figure: " + described : CString();
}

} // namespace

CString MExpQuestion::accessibleText() const
{
    const int revealed = answersRevealed() ? 1 : 0;
    CString out = m_question.accessibleText(revealed);
    if (m_workShape && (answerFormat() == FreeResponse || m_alwaysShowWorkShape))
        appendSpokenPart(out, m_workShape->description(revealed));

    if (answerFormat() == MultipleChoice) {
        if (multipleChoiceShape)
            appendSpokenPart(out, multipleChoiceShape->description(revealed));
        const CString letters = getLetters();
        for (int i = 0; i < std::clamp(choicesShown(), 0, kChoicePlaces); ++i) {
            CString text = i == noneOfThesePlace() ? CString("None of these") : m_choices[i].accessibleText(revealed);
            if (text.IsEmpty())
                text = "(image)";
            // A choice's letter stands apart from the text before it and the choice after it.
            out = spokenTrimmed(out);
            if (!out.IsEmpty())
                out += "  ";
            out += letters[i];
            out += ")  ";
            out += spokenTrimmed(text);
            if (revealed && i == m_answerIndex)
                out += "  (correct)";
        }
        return out;
    }
    if (!revealed)
        return out;

    const MMathList& source = usesSpecialFreeResponseAnswer() ? specialFreeResponseAnswer : m_choices[m_answerIndex];
    // Where the key draws the answer over the work figure and not the answer's own figure (a
    // smaller plane, a table of its own), the listener hears what is drawn: the answer figure,
    // where its words say what it draws. Marks with no words of their own drawn over a chart or
    // a grid are the answer's own figure drawn whole, which says them.
    const bool ownFigureUnshown
        = answerDrawnOverWork() && drawsFigure(source) && givesValue(m_answerShape->description(1));
    CString answer = source.count() > 0 && !ownFigureUnshown ? source.accessibleText(1) : CString();
    if (m_answerShape && (ownFigureUnshown || !drawsFigure(source))) {
        CString described = withWords(m_answerShape->description(1));
        // What the answer draws over the question's grid is counted in its squares, as the
        // question's own shapes are.
        if (m_workShape) {
            CString onGrid = GridDrawingDescription::describeOver(*m_answerShape, *m_workShape, 1);
            if (!onGrid.IsEmpty()) {
                appendSpokenPart(onGrid, m_answerShape->description(1));
                described = onGrid;
            }
        }
        if (!described.IsEmpty()) {
            // The part that names the answer itself, so it is not said twice.
            const CString part = withoutOwnPlanes(described, *m_answerShape);
            // Over the work figure, what the work figure said of itself is not said again.
            if (answer.Find(part) < 0)
                appendSpokenPart(answer, ownFigureUnshown ? part : described);
        }
    }
    if (!answer.IsEmpty()) {
        out = spokenTrimmed(out);
        if (!out.IsEmpty())
            out += "  ";
        out += "Answer:  ";
        out += spokenTrimmed(answer);
    }
    return out;
}

QStringList MExpQuestion::stateOptions() const
{
    const std::pair<bool, const char*> present[] = {
        { m_workShape != nullptr, QT_TRANSLATE_NOOP("MExpQuestion", "Work shape") },
        { m_answerShape != nullptr, QT_TRANSLATE_NOOP("MExpQuestion", "Answer shape") },
        { m_alwaysShowWorkShape != 0, QT_TRANSLATE_NOOP("MExpQuestion", "Always show work shape") },
        { m_stillShowAnswerWithWorkShape != 0, QT_TRANSLATE_NOOP("MExpQuestion", "Still show answer with work shape") },
        { multipleChoiceShape != nullptr, QT_TRANSLATE_NOOP("MExpQuestion", "Multiple choice shape") },
        { !specialFreeResponseAnswer.isEmpty(), QT_TRANSLATE_NOOP("MExpQuestion", "Special free response answer") },
    };
    QStringList options;
    for (const auto& [used, text] : present)
        if (used)
            options << QCoreApplication::translate("MExpQuestion", text);
    if (options.isEmpty())
        options << QCoreApplication::translate("MExpQuestion", "No special options used");
    return options;
}

void MExpQuestion::showStatesDialog()
{
    MQuestionStates states = renderStates();
    states.options = stateOptions();
    DocumentPrompts::showStates(states);
}

/*
 * Draws each question and answer pair in three columns, question, answer and both together, and
 * saves the sheet as an image. A first pass measures every row, because the image needs its full
 * size before anything is drawn. The figures are then drawn in twips with y falling below zero,
 * and the titles in pixels with y growing downward, so both passes must step by the same row
 * heights. The drawing context is ended before the QPainter opens, since Qt allows one active
 * painter per image.
 */
#include "tests/kit/diagrams/PairSheet.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "figures/MShape.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

constexpr double kSheetScale = 1.5;
constexpr int kSheetMargin = 300;
constexpr int kSheetTitleHeight = 260;

struct SheetBounds
{
    int left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
};

// The first figure replaces the zero bounds instead of joining them; otherwise the origin would
// always count as part of the row. A null figure or one without bounds changes nothing.
void growSheetBounds(SheetBounds& b, MShape* shape)
{
    int left, right, bottom, top;
    if (!shape || !shape->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return;
    if (!b.any) {
        b = { left, right, bottom, top, true };
        return;
    }
    b.left = std::min(b.left, left);
    b.right = std::max(b.right, right);
    b.bottom = std::min(b.bottom, bottom);
    b.top = std::max(b.top, top);
}

// Moves the top left corner of the row's shared bounds to (x, y). Using the same bounds for both
// figures keeps the answer in place over its question.
void drawSheetShape(MDrawContext& context, MShape* shape, const SheetBounds& b, int x, int y)
{
    if (!shape)
        return;
    const MIntPoint offset(x - b.left, y - b.top);
    MIntSize size;
    shape->draw(&size, &context, &offset, 0);
}

} // namespace

bool savePairSheet(const std::vector<PairSheetRow>& rows, const QString& fileName)
{
    std::vector<SheetBounds> bounds;
    int column = 0, height = kSheetMargin;
    for (const PairSheetRow& row : rows) {
        SheetBounds b;
        growSheetBounds(b, row.question.get());
        growSheetBounds(b, row.answer.get());
        bounds.push_back(b);
        column = std::max(column, b.right - b.left);
        height += kSheetTitleHeight + (b.top - b.bottom) + kSheetMargin;
    }
    column += kSheetMargin;
    // At 15 twips to a pixel and a scale of 1.5 this is 0.1, so the margin of 300 twips is 30
    // pixels.
    const double pixelsPerTwip = kSheetScale / 15;
    QImage image(int((3 * column + kSheetMargin) * pixelsPerTwip), int(height * pixelsPerTwip), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kSheetScale);
        int y = -kSheetMargin;
        for (size_t i = 0; i < rows.size(); ++i) {
            const SheetBounds& b = bounds[i];
            const int top = y - kSheetTitleHeight;
            drawSheetShape(context, rows[i].question.get(), b, kSheetMargin, top);
            drawSheetShape(context, rows[i].answer.get(), b, kSheetMargin + column, top);
            drawSheetShape(context, rows[i].question.get(), b, kSheetMargin + 2 * column, top);
            drawSheetShape(context, rows[i].answer.get(), b, kSheetMargin + 2 * column, top);
            y = top - (b.top - b.bottom) - kSheetMargin;
        }
        context.end();
    }
    {
        QPainter painter(&image);
        painter.setPen(QColor(0, 100, 0));
        int y = kSheetMargin;
        for (size_t i = 0; i < rows.size(); ++i) {
            painter.drawText(QPointF(kSheetMargin * pixelsPerTwip, (y + kSheetTitleHeight * 0.6) * pixelsPerTwip),
                rows[i].title + QStringLiteral("  —  question | answer | both"));
            y += kSheetTitleHeight + (bounds[i].top - bounds[i].bottom) + kSheetMargin;
        }
    }
    return zvtest::saveSheet(image, fileName);
}

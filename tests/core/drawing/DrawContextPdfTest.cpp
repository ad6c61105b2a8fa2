#include "core/drawing/MDrawContext.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A pen the PDF engine cannot write as a PDF stroke: half-transparent, round ends.
QPen seeThroughPen()
{
    return QPen(QColor(255, 0, 0, 128), 50, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
}

// Dashes of no length: the stroke outlines nothing, however long the path.
QPen noDashPen()
{
    QPen pen(QColor(0, 0, 0, 128), 40, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({ 0.0, 4.0 });
    return pen;
}

// Draws on a Letter page without margins, in twips from its top-left corner (y up).
void drawOnPdf(const QString& path, const std::function<void(MDrawContext&)>& draw)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    MDrawContext context(&writer);
    context.setTwipsMapping(0, 1.0);
    draw(context);
}

struct OutlinelessStroke
{
    const char* what;
    std::function<void(MDrawContext&)> draw;
};

} // namespace

// A stroke that outlines nothing (a dot's segment of no length, an empty path, a shape of no
// size), in a pen that is translucent or not one colour, must not leave the printed file
// broken, whichever primitive draws it.
TEST(DrawContextPdf, StrokesThatOutlineNothingLeaveAWellFormedFile)
{
    const QPointF at(1440, -1440);
    QLinearGradient fade(0, 0, 100, 0);
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(1, Qt::white);
    const QPen gradientPen(QBrush(fade), 30);
    const OutlinelessStroke cases[] = {
        { "line of no length", [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawLine(at, at); } },
        { "line of no length, gradient pen", [&](MDrawContext& c) { c.setPen(gradientPen); c.drawLine(at, at); } },
        { "empty path", [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawPath(QPainterPath()); } },
        { "path of one move", [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawPath(QPainterPath(at)); } },
        { "stroked path of dashes of no length",
            [&](MDrawContext& c) {
                QPainterPath line(at);
                line.lineTo(at + QPointF(2000, 0));
                c.strokePath(line, noDashPen());
            } },
        { "ellipse of no size",
            [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.setBrush(Qt::red); c.drawEllipse(at, 0, 0); } },
        { "rectangle of no size", [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawRect(QRectF(at, at)); } },
        { "rounded rectangle of no size",
            [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawRoundedRect(QRectF(at, at), 20, 20); } },
        { "polyline of one place",
            [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawPolyline(QPolygonF({ at, at })); } },
        { "polygon of one place",
            [&](MDrawContext& c) { c.setPen(seeThroughPen()); c.drawPolygon(QPolygonF({ at, at, at })); } },
        { "dashes of no length", [&](MDrawContext& c) { c.setPen(noDashPen()); c.drawLine(at, at + QPointF(2000, 0)); } },
    };
    for (const OutlinelessStroke& stroke : cases) {
        const QString path = QDir(zvtest::testTempDir()).filePath(QStringLiteral("outlineless.pdf"));
        drawOnPdf(path, stroke.draw);
        EXPECT_TRUE(zvtest::pdfReadsCleanly(path)) << stroke.what;
    }
}

// Only the stroke that has no outline is left out: a square filled under dashes of no length
// keeps its fill, and a translucent line with length still prints.
TEST(DrawContextPdf, FillsAndStrokesWithInkStillPrint)
{
    const QDir beside(QCoreApplication::applicationDirPath());
    const QString path = beside.filePath(QStringLiteral("pdf-outlineless-strokes.pdf"));
    drawOnPdf(path, [](MDrawContext& c) {
        c.setPen(noDashPen());
        c.setBrush(QColor(0, 0, 255));
        c.drawRect(QRectF(1440, -2880, 1440, 1440)); // one inch square, one inch from the corner
        c.setPen(QPen(QColor(255, 0, 0, 128), 240));
        c.drawLine(QPointF(1440, -3600), QPointF(2880, -3600)); // a line two and a half inches down
        c.drawLine(QPointF(3600, -1440), QPointF(3600, -1440));
    });
    ASSERT_TRUE(zvtest::pdfReadsCleanly(path));
    const QString picture = beside.filePath(QStringLiteral("pdf-outlineless-strokes"));
    zvtest::runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"), path,
            picture });
    const QImage page(picture + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // 40 pixels an inch.
    EXPECT_EQ(QColor(page.pixel(60, 60)), QColor(0, 0, 255)) << "the square's fill";
    const QColor line(page.pixel(60, 100));
    EXPECT_GT(line.red(), 200) << "the translucent line";
    EXPECT_LT(line.green(), 200) << "the translucent line";
}

// Draws one plane from twenty typed lines of every kind, in several colours and thicknesses,
// with each line and its message listed beside it, into the build folder for a person to look
// at: every shape where its numbers put it, the failing line absent and explained.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MUserGraphElement.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <string>

#include <iterator>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace graph_command_sheet_test {

namespace {

struct SheetLine
{
    const char* command;
    int color;
    double thickness;
};

const SheetLine kSheetLines[] = {
    { "line(-11, -11, -6, -4)", 0xAA0000, 1.0 },
    { "rect(-11, 8, -7, 11)", 0x0000CC, 1.5 },
    { "triangle(7, 8, 11, 8, 9, 11)", 0x008800, 2.0 },
    { "circle(8, -8, 2.5)", 0x880088, 1.0 },
    { "ellipse(-8, -8, 3, 1.5)", 0x0080FF, 0.65 },
    { "arc(0, 0, 3, 30, 150)", 0x808000, 2.0 },
    { "y = x^2/4 - 6", 0xAA0000, 1.0 },
    { "x = y^2/8 + 4", 0x006600, 1.5 },
    { "2x - 3y = 6", 0x333333, 0.65 },
    { "x = -10", 0xCC6600, 1.0 },
    { "y > 10", 0x0000FF, 1.0 },
    { "system(y > x + 8, y < 11, x < -1)", 0x990099, 1.0 },
    { "function(x/2 + 6, x > 2)", 0x0066CC, 2.0 },
    { "piecewise [-3] if [x < -4], [x + 1] if [-4 <= x < 0]", 0x00AA00, 1.5 },
    { "shadebetween(x^2/4 - 6, -x/2, -2, 2)", 0xFF8800, 1.0 },
    { "(5, 5)", 0x0000FF, 1.0 },
    { "(-3, 7)", 0x00AA00, 1.0 },
    { "y = 12/x", 0x666600, 1.0 },
    { "circle(0, 0, -1)", 0xAA0000, 1.0 },
    { "line(0, 0, 20, 20)", 0xAA0000, 1.0 },
};

constexpr int kPlaneTwips = 5760;

MUserGraphElementList typedLines(const SheetLine* lines, int count)
{
    MUserGraphElementList list;
    for (int i = 0; i < count; ++i) {
        auto* e = new MUserGraphElement;
        e->command = lines[i].command;
        e->color = lines[i].color;
        e->thickness = lines[i].thickness;
        list.append(e);
    }
    return list;
}

// The plane with every line and its message listed beside it, saved for a person to look at.
bool saveSheet(MGeometryGraph& plane, const MUserGraphElementList& list, const QString& fileName)
{
    constexpr double kScale = 2.0;
    constexpr double kTwipsPerPixel = 1440.0 / (96 * kScale);
    const int planePixels = int((kPlaneTwips + 800) / kTwipsPerPixel);
    QImage image(planePixels + 760, planePixels + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        const MIntPoint topLeft(300, -300);
        MIntSize size;
        plane.drawAtTopLeft(&size, &context, &topLeft, 0);
        EXPECT_GT(size.cx, kPlaneTwips);
        context.end();
    }
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    painter.setFont(font);
    int y = 40;
    for (int i = 0; i < list.count(); ++i) {
        const MUserGraphElement& e = *list.at(i);
        const int c = e.color;
        painter.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        painter.drawText(planePixels + 10, y, QString::fromUtf8(e.command.data()));
        y += 20;
        if (!e.errorText.IsEmpty()) {
            painter.setPen(Qt::red);
            painter.drawText(planePixels + 30, y, QString::fromUtf8(e.errorText.data()).replace('\n', ' '));
            y += 20;
        }
        y += 8;
    }
    painter.end();
    return zvtest::saveSheet(image, fileName);
}

} // namespace

TEST(GraphCommandSheet, TwentyTypedLinesOnOnePlane)
{
    MGeometryGraph plane(-12, 12, -12, 12, kPlaneTwips, kPlaneTwips, 1, 1, 0, 1, CString("Sheet"), 1, 1, 0);
    MUserGraphElementList list = typedLines(kSheetLines, int(std::size(kSheetLines)));
    const int drawn = list.plotOn(&plane);
    EXPECT_EQ(drawn, 16);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i)->errorText.IsEmpty(), i < 18) << list.at(i)->command.data();
    EXPECT_TRUE(saveSheet(plane, list, QStringLiteral("graph-commands.png")));
}

// Lines whose search for undefined points runs out of its budget still draw their curves,
// without marks; an ordinary rational line beside them keeps its hole and asymptote.
TEST(GraphCommandSheet, LinesWhoseAnalysisRunsOutDrawTheirCurves)
{
    const SheetLine lines[] = {
        { "y = (x^2 - 1)/((x - 1)(x + 3))", 0x0000CC, 1.5 },
        { "x^-x ^x^-66 ^x^-^- ^x^x ^-x ", 0xAA0000, 1.0 },
        { "x^6/x^26-x^1x^^11x^2^11", 0x008800, 1.0 },
        { "x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x^-x", 0x880088, 1.0 },
    };
    MGeometryGraph plane(-12, 12, -12, 12, kPlaneTwips, kPlaneTwips, 1, 1, 0, 1, CString("Analysis"), 1, 1, 0);
    MUserGraphElementList list = typedLines(lines, int(std::size(lines)));
    // A line with an operand left out ("^^", or the minus of "^-^") is a mistake of the typing:
    // it draws nothing and says so rather than reading a 0 or a -1 that was never typed.
    const auto leftOut = [](const char* command) {
        const std::string text(command);
        return text.find("^^") != std::string::npos || text.find("-^") != std::string::npos;
    };
    EXPECT_EQ(list.plotOn(&plane), int(std::size(lines)) - 2);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i)->errorText.IsEmpty(), !leftOut(list.at(i)->command.data())) << list.at(i)->command.data();
    EXPECT_TRUE(saveSheet(plane, list, QStringLiteral("graph-command-analysis.png")));
}

} // namespace graph_command_sheet_test

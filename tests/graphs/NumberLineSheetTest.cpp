/*
 * Lays out a column of written answers and number lines in two passes and saves the picture. The
 * first pass measures every item with a context that has no image, and the boxes it gathers give
 * the size of the image. The second pass draws the items from the top down, stepping by those same
 * boxes, so items and boxes must keep the same order. The finished picture is then checked only
 * roughly, by its empty margins and by the number of pixels near each expected colour, before it
 * is written out.
 */
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/TextMeasure.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace {

// Each channel may differ by up to 23, which lets in slightly blended edge pixels but still keeps
// the two reds apart: 250 and 210 differ by 40 in the red channel.
int pixelsNear(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24
                && std::abs(c.blue() - colour.blue()) < 24)
                ++n;
        }
    }
    return n;
}

} // namespace

// Draws compound inequalities and number lines with intervals into the build folder for a
// person to look at, each answer above the line that shows it.
TEST(NumberLineSheet, DrawsAnswersAndTheirLines)
{
    constexpr double kInf = MInterval::kPlusInfinity;
    constexpr double kNegInf = MInterval::kMinusInfinity;

    auto line = [](int min, int max, double inches, int mode, std::vector<MInterval> intervals) {
        auto l = std::make_unique<MLineGraph>(min, max, inches);
        l->setColorMode(mode);
        for (const MInterval& i : intervals)
            l->addInterval(i);
        return l;
    };
    auto answer = [](const char* text) {
        auto o = std::make_unique<MMathObject>();
        o->parse(CString(text));
        return o;
    };
    using Item = std::variant<std::unique_ptr<MMathObject>, std::unique_ptr<MLineGraph>>;
    // Both kinds of item share one list so that an answer and its line stay neighbours on the
    // sheet.
    std::vector<Item> items;
    items.emplace_back(answer("1 < x <= 5"));
    items.emplace_back(line(-2, 8, 3.0, MLineGraph::Normal, { MInterval(0, 1, 5, 1) }));
    items.emplace_back(answer("x < -2 or x > 3"));
    items.emplace_back(
        line(-10, 10, 4.0, MLineGraph::Normal, { MInterval(0, kNegInf, -2, 0), MInterval(0, 3, kInf, 0) }));
    items.emplace_back(answer("[2x + 3 >= 0]"));
    items.emplace_back(
        line(-5, 5, 4.0, MLineGraph::RedIntervals, { MInterval(MInequality("2x+3>=0")), MInterval(1, -4, -4, 1) }));
    items.emplace_back(answer("x > 1 and x < 1/2"));
    // The second interval, -8 to 1, ends below the axis minimum of 3, so the sheet also covers an
    // interval that lies wholly off the line.
    items.emplace_back(line(3, 97, 3.0, MLineGraph::AllRed, { MInterval(1, 20, 60, 0), MInterval(1, -8, 1, 0) }));

    MDrawContext measuring;
    // At any scale the boxes are in twips, so those measured here also serve the larger drawing
    // below.
    measuring.setTwipsMapping(0, 1.0);
    const int margin = 360, gap = 240;
    int width = 0, height = 0;
    std::vector<MLayoutBox> boxes;
    for (Item& item : items) {
        MLayoutBox box;
        MIntPoint origin(0, 0);
        // The two kinds are measured differently: an expression has a measure call of its own,
        // while a number line runs its layout with 1 as the last argument, which measures without
        // drawing.
        if (auto* o = std::get_if<std::unique_ptr<MMathObject>>(&item))
            (*o)->measure(&box, &measuring);
        else
            std::get<std::unique_ptr<MLineGraph>>(item)->layout(&box, &measuring, &origin, 1);
        ASSERT_GT(box.width(), 0);
        boxes.push_back(box);
        width = std::max(width, box.width());
        height += box.height() + gap;
    }

    const double scale = 2;
    // At scale 2 every 15 twips take 2 pixels, so the 360-twip margin comes to 48 pixels and the
    // gap to 32.
    QImage image(int((width + 2 * margin) * scale / 15), int((height + 2 * margin) * scale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, scale);
        // Heights count upwards, so the top of the sheet is 0 and each item lies at a more
        // negative value than the one before.
        int top = -margin;
        for (size_t i = 0; i < items.size(); ++i) {
            MLayoutBox drawn;
            if (auto* o = std::get_if<std::unique_ptr<MMathObject>>(&items[i])) {
                // An expression is placed by its baseline, which lies one ascent below the top of
                // its box; a number line is placed by the top itself.
                MIntPoint pen(margin, top - boxes[i].ascent());
                (*o)->layout(&drawn, &context, &pen, 0);
            } else {
                MIntPoint pen(margin, top);
                std::get<std::unique_ptr<MLineGraph>>(items[i])->layout(&drawn, &context, &pen, 0);
            }
            // Steps by the measured box and not by the drawn one, since the image was sized from
            // the measured heights.
            top -= boxes[i].height() + gap;
        }
        context.end();
    }

    int inkTop = 0, inkBottom = 0, inkLeft = 0, inkRight = 0;
    imageInkMargins(image, inkTop, inkBottom, inkLeft, inkRight, 0xFFFFFFFFu);
    EXPECT_LT(inkTop, image.height() / 8);
    // The bottom limit is looser because a gap follows the last item too, on top of the margin.
    EXPECT_LT(inkBottom, image.height() / 4);
    // Blue shading on the normal lines, red on the emphasised ones, red labels on the last.
    EXPECT_GT(pixelsNear(image, QColor(10, 10, 240)), 500);
    EXPECT_GT(pixelsNear(image, QColor(250, 10, 10)), 500);
    // This darker red marks the axis and labels, whose thin strokes cover far fewer pixels than
    // the shading, hence the lower limit.
    EXPECT_GT(pixelsNear(image, QColor(210, 4, 4)), 50);

    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("number-lines.png")));
}

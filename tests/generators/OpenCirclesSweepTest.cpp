// Every open circle a topic draws on a number line or a plane, in every colour its figure is
// drawn in (the worksheet's, the answer's, the key's red copy of the answer), is a ring with
// paper inside: nothing of the axis, a tick or the ring's colour fills it, on screen and
// through a PDF. A filled ring reads as a closed dot, "x < 8" as "x <= 8".
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "graphs/MVerticalList.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace open_circles_sweep_test {

using namespace zvtest;

namespace {

// Pixels per 15 twips on screen; the PDF is drawn back at the same resolution (384 dpi).
constexpr double kScale = 4;
constexpr int kDpi = 384;
constexpr int kMargin = 150;

void collectOpenCircles(const MShape& shape, std::vector<const MSimpleCircle*>& found)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const auto* circle = dynamic_cast<const MSimpleCircle*>(e); circle && circle->name == CString("Open Circle"))
            found.push_back(circle);
        else if (const MShape* sub = e->asShape())
            collectOpenCircles(*sub, found);
    }
}

template <class Visit> void forEachFigure(const MMathList& list, Visit visit)
{
    for (int i = 0; const MMathObject* item = list.itemAt(i); ++i) {
        if (MShape* figure = item->shape())
            visit(*figure);
        if (const MVerticalList* lines = item->verticalList())
            for (int l = 0; l < lines->lineCount(); ++l)
                forEachFigure(*lines->lineAt(l), visit);
    }
}

// Where the figure is drawn: its top left corner a margin inside the sheet.
struct Frame
{
    MIntPoint offset;
    QSize pixels;

    explicit Frame(const MShape& figure)
    {
        const MIntRect box = figure.boundingRect(MIntPoint(0, 0));
        offset = MIntPoint(kMargin - box.left, -box.top - kMargin);
        pixels = QSize(int((box.right - box.left + 2 * kMargin) * kScale / 15) + 1,
            int((box.top - box.bottom + 2 * kMargin) * kScale / 15) + 1);
    }
    QPoint pixelOf(double x, double y) const
    {
        return QPoint(int(std::lround((x + offset.x) * kScale / 15)), int(std::lround(-(y + offset.y) * kScale / 15)));
    }
};

QImage drawnOnScreen(MShape figure, const Frame& frame)
{
    QImage image(frame.pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kScale);
    MIntSize size;
    figure.draw(&size, &context, &frame.offset, 0);
    context.end();
    return image;
}

// Printed to a PDF of the figure's size and drawn back by poppler.
QImage drawnThroughPdf(MShape figure, const Frame& frame, const QString& stem)
{
    const QDir folder(testTempDir());
    const QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(frame.pixels.width() / double(kDpi), frame.pixels.height() / double(kDpi)),
            QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kDpi);
        MDrawContext context(&writer);
        context.setTwipsMapping(0, 1.0);
        MIntSize size;
        figure.draw(&size, &context, &frame.offset, 0);
        context.end();
    }
    runPoppler(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), path, folder.filePath(stem) });
    return QImage(folder.filePath(stem + QStringLiteral(".png")));
}

bool isInk(QRgb rgb)
{
    return std::min({ qRed(rgb), qGreen(rgb), qBlue(rgb) }) < 200;
}

// Empty when every open circle of the figure is a whole ring with paper inside.
QString hollowFault(const QImage& image, const Frame& frame, const std::vector<const MSimpleCircle*>& circles)
{
    if (image.isNull())
        return QStringLiteral("nothing drawn");
    const auto inkAt = [&](double x, double y) {
        const QPoint p = frame.pixelOf(x, y);
        return image.valid(p) && isInk(image.pixel(p));
    };
    for (const MSimpleCircle* circle : circles) {
        const MPoint c = circle->centre;
        const double halfPen = circle->style.pen().widthF() / 2;
        const double inside = circle->radius - halfPen - 8;
        int filled = 0;
        for (double dy = -inside; dy <= inside; dy += 4)
            for (double dx = -inside; dx <= inside; dx += 4)
                if (std::hypot(dx, dy) <= inside)
                    filled += inkAt(c.x + dx, c.y + dy) ? 1 : 0;
        int ring = 0;
        constexpr int kRound = 24;
        for (int k = 0; k < kRound; ++k) {
            const double a = 2 * M_PI * k / kRound;
            ring += inkAt(c.x + circle->radius * std::cos(a), c.y + circle->radius * std::sin(a)) ? 1 : 0;
        }
        if (filled > 0 || ring < kRound)
            return QStringLiteral("the open circle at (%1, %2): %3 ink samples inside, ring at %4 of %5 places")
                .arg(c.x)
                .arg(c.y)
                .arg(filled)
                .arg(ring)
                .arg(kRound);
    }
    return {};
}

// The figures of a question as they print: the worksheet's (its text, choices and work figure),
// the answer's (the answer figure and the answer's own figures), and the key's red copy of
// the answer shown in context.
struct DrawnFigures
{
    std::vector<std::pair<QString, MShape>> figures;

    explicit DrawnFigures(MExpQuestion& q)
    {
        const auto add = [this](const char* kind, const MShape& figure) {
            std::vector<const MSimpleCircle*> circles;
            collectOpenCircles(figure, circles);
            if (!circles.empty())
                figures.emplace_back(QLatin1String(kind), figure);
        };
        forEachFigure(q.getQuestion(), [&](const MShape& f) { add("question", f); });
        for (int i = 0; i < q.choicesShown(); ++i)
            forEachFigure(q.choice(i), [&](const MShape& f) { add(i == q.answerIndex() ? "answer" : "choice", f); });
        if (q.workShape())
            add("work", *q.workShape());
        if (q.answerShape())
            add("answer figure", *q.answerShape());
        MMathList red(q.usesSpecialFreeResponseAnswer() ? q.specialFreeResponseAnswer : q.choice(q.answerIndex()));
        red.colorRed();
        forEachFigure(red, [&](const MShape& f) { add("answer in red", f); });
    }
};

class OpenCirclesSweep : public TopicTest
{
};

TEST_F(OpenCirclesSweep, EveryOpenCircleIsARingWithPaperInsideOnScreenAndInPdf)
{
    zvSrand(146u);
    int circles = 0;
    QSet<QString> throughPdf;
    QSet<QString> saved;
    for (const CString& topic : catalogueTopics()) {
        const QString className = topic.ToQString();
        for (TopicPreset preset : kTopicPresets) {
            for (bool multipleChoice : { false, true }) {
                std::unique_ptr<MGenerator> set = makeTopicSet(topic.data());
                ASSERT_TRUE(set) << className.toStdString();
                if (preset != TopicPreset::Default && !set->optionsDialog())
                    continue;
                applyPreset(*set, preset, multipleChoice);
                fillTopicSet(*set, 3);
                for (int i = 0; i < set->questionCount(); ++i) {
                    MExpQuestion* q = set->questionAt(i);
                    if (!q)
                        continue;
                    for (const auto& [kind, figure] : DrawnFigures(*q).figures) {
                        const QString where = QStringLiteral("%1, %2, %3, question %4, %5")
                                                  .arg(className, presetName(preset),
                                                      multipleChoice ? QStringLiteral("multiple choice")
                                                                     : QStringLiteral("free response"))
                                                  .arg(i + 1)
                                                  .arg(kind);
                        std::vector<const MSimpleCircle*> open;
                        collectOpenCircles(figure, open);
                        circles += int(open.size());
                        const Frame frame(figure);
                        const QImage screen = drawnOnScreen(figure, frame);
                        const QString name = QStringLiteral("open-circles-%1-%2").arg(className, kind).replace(u' ', u'-');
                        if (!saved.contains(name)) {
                            saved << name;
                            EXPECT_TRUE(saveSheet(screen, name + QStringLiteral(".png")));
                        }
                        EXPECT_EQ(hollowFault(screen, frame, open), QString()) << where.toStdString() << ", on screen";
                        // One figure of each kind a topic draws goes through a PDF: poppler is slow.
                        if (!throughPdf.contains(className + kind)) {
                            throughPdf << className + kind;
                            const QImage printed = drawnThroughPdf(figure, frame, name);
                            EXPECT_TRUE(saveSheet(printed, name + QStringLiteral("-pdf.png")));
                            EXPECT_EQ(hollowFault(printed, frame, open), QString()) << where.toStdString() << ", in a PDF";
                        }
                    }
                }
            }
        }
    }
    // The walk reached the number lines and planes that draw open circles.
    EXPECT_GT(circles, 0);
    EXPECT_FALSE(throughPdf.isEmpty());
}

} // namespace

} // namespace open_circles_sweep_test

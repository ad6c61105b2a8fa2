#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace long_division_column_fit_test {

using namespace zvtest;

namespace {

class LongDivisionColumnFit : public TopicTest
{};

bool holdsLongDivision(const MExpQuestion& q)
{
    const CString bracket("Division Symbol");
    return MShape::findElement(q.workShape(), bracket, 0) || MShape::findElement(q.answerShape(), bracket, 0);
}

// Whether the topic's first question at some preset holds a long division: the topic is
// then walked in full.
bool laysLongDivisionOut(const char* className)
{
    for (const TopicPreset preset : kTopicPresets) {
        std::unique_ptr<MGenerator> set = makeTopicSet(className);
        if (!set)
            return false;
        applyPreset(*set, preset, false);
        fillTopicSet(*set, 1);
        auto* q = set->questionCount() > 0 ? dynamic_cast<MExpQuestion*>(set->questionAt(0)) : nullptr;
        if (q && holdsLongDivision(*q))
            return true;
    }
    return false;
}

// The width a question takes on a page of one column and of two: a question drawn no wider
// keeps the page's columns.
int columnWidth(int count) { return count == 1 ? 10080 : 4320; }

// The question drawn with its answers shown at the scale (pixels are twips × scale / 15) on
// a picture an inch wider than the widest column, and the width it takes on the page.
struct DrawnQuestion
{
    QImage image;
    int width = 0;
};

DrawnQuestion drawInColumn(MExpQuestion& q, double scale)
{
    q.setAnswersRevealed(true);
    MIntSize size;
    MDrawContext measure;
    measure.setTwipsMapping(0, scale);
    q.printQuestion(size, measure, MIntPoint(0, 0), true, true, false);
    DrawnQuestion drawn;
    drawn.width = size.cx;
    drawn.image = QImage(int((columnWidth(1) + 1440) * scale / 15), int((size.cy + 600) * scale / 15), QImage::Format_RGB32);
    drawn.image.fill(Qt::white);
    MDrawContext dc(&drawn.image);
    dc.setTwipsMapping(0, scale);
    q.printQuestion(size, dc, MIntPoint(0, 0), false, true, false);
    dc.end();
    q.setAnswersRevealed(false);
    return drawn;
}

// The rightmost column of pixels holding ink, -1 on a blank picture.
int rightmostInk(const QImage& image)
{
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = image.width() - 1; x > right; --x)
            if (qGray(row[x]) < 230) {
                right = x;
                break;
            }
    }
    return right;
}

} // namespace

// Every topic that lays a long division out, at each preset, in both answer forms, on a page
// of one column and of two: each question with its answers shown keeps its ink inside
// its column, and takes no more than the column's width. The widest question at two columns is left as
// a picture, its column's edge marked, for a person to look at.
TEST_F(LongDivisionColumnFit, EveryLayoutStaysInsideItsColumnAtEachColumnCount)
{
    SettingsGuard guard;
    MDocument& doc = theGlobalObject.document();
    const int columns = doc.columnCount();
    constexpr double scale = 1; // 96 dots an inch
    QStringList faults;
    int checked = 0;
    QImage widest;
    int widestColumn = 0;
    double widestShare = 0;
    for (const char* className : kOfferedTopics) {
        if (!laysLongDivisionOut(className))
            continue;
        for (const int count : { 1, 2 }) {
            doc.setColumnCount(count);
            ASSERT_EQ(doc.columnCount(), count);
            const int column = columnWidth(count);
            for (const TopicPreset preset : kTopicPresets) {
                for (const bool multipleChoice : { false, true }) {
                    zvSrand(431u + unsigned(count));
                    std::unique_ptr<MGenerator> set = makeTopicSet(className);
                    ASSERT_TRUE(set) << className;
                    applyPreset(*set, preset, multipleChoice);
                    fillTopicSet(*set, 6);
                    for (int k = 0; k < set->questionCount(); ++k) {
                        auto* q = dynamic_cast<MExpQuestion*>(set->questionAt(k));
                        if (!q || !holdsLongDivision(*q))
                            continue;
                        ++checked;
                        const DrawnQuestion drawn = drawInColumn(*q, scale);
                        const int right = rightmostInk(drawn.image);
                        const QString where = QStringLiteral("%1, %2 columns, %3, %4, question %5")
                                                  .arg(QLatin1String(className))
                                                  .arg(count)
                                                  .arg(presetName(preset),
                                                      multipleChoice ? QStringLiteral("multiple choice")
                                                                     : QStringLiteral("free response"))
                                                  .arg(k + 1);
                        const int columnPixels = int(column * scale / 15);
                        if (drawn.width > column)
                            faults << where + QStringLiteral(": %1 twips wide, the column %2").arg(drawn.width).arg(column);
                        if (right >= columnPixels)
                            faults << where + QStringLiteral(": ink %1 px past the column").arg(right - columnPixels + 1);
                        const double share = double(right + 1) / columnPixels;
                        if (count == 2 && share > widestShare) {
                            widestShare = share;
                            widest = drawn.image;
                            widestColumn = columnPixels;
                        }
                    }
                }
            }
        }
    }
    doc.setColumnCount(columns);
    EXPECT_GT(checked, 0) << "no topic lays a long division out";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << checked << " questions\n"
                                  << faults.mid(0, 10).join(QStringLiteral("\n")).toStdString();
    ASSERT_FALSE(widest.isNull());
    {
        QPainter marks(&widest);
        marks.setPen(Qt::lightGray);
        marks.drawLine(widestColumn, 0, widestColumn, widest.height());
    }
    EXPECT_TRUE(saveSheet(widest.copy(0, 0, widestColumn + 96, widest.height()), QStringLiteral("long-division-widest-in-two-columns.png")));
}

} // namespace long_division_column_fit_test

#include "app/options/MPreviewWidget.h"
#include "app/options/MQuestionWidget.h"
#include "app/state/ColorSchemePalette.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace zvtest;

namespace question_preview_test {

// A white page the widget sits on at its top-left corner, so that a grab of the page shows
// exactly what the widget draws.
struct WhitePage
{
    QWidget page;
    MQuestionWidget* widget;

    WhitePage()
        : widget(new MQuestionWidget(&page))
    {
        page.setAutoFillBackground(true);
        QPalette white = page.palette();
        white.setColor(QPalette::Window, Qt::white);
        page.setPalette(white);
    }
    QImage grab()
    {
        page.resize(widget->sizeHint() + QSize(40, 40));
        widget->setGeometry(QRect(QPoint(0, 0), widget->sizeHint()));
        return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

QRect inkBox(const QImage& image, QRgb background = qRgb(255, 255, 255))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
        }
    return count;
}

std::unique_ptr<MExpQuestion> tallyQuestion(bool multipleChoice, bool answers, unsigned seed = 11)
{
    TallyGenerator set;
    set.setMultipleChoice(multipleChoice);
    zvSrand(seed);
    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
    if (q) {
        q->setNumber(7);
        q->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
        q->setAnswersRevealed(answers ? 1 : 0);
    }
    return q;
}

// The question as a page prints it: number on, the page's choice layout, on white.
QImage printedOnSheet(MExpQuestion& q)
{
    QImage sheet(1400, 700, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    MDrawContext dc(&sheet);
    dc.setTwipsMapping(0, 1.0);
    MIntPoint at(60, 60);
    dc.deviceToLogical(at);
    MIntSize drawn;
    q.printQuestion(drawn, dc, at, false, true, false);
    dc.end();
    return sheet;
}

// Sizes by hint only, for the stacking arithmetic of the preview.
class FixedHintWidget : public MQuestionWidget
{
public:
    explicit FixedHintWidget(QSize hint)
        : m_hint(hint)
    {
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

} // namespace question_preview_test

using namespace question_preview_test;

TEST(QuestionPreviewTest, EmptyWidgetHasNoSizeAndDrawsNothing)
{
    WhitePage page;
    EXPECT_EQ(page.widget->sizeHint(), QSize(0, 0));
    EXPECT_EQ(page.widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(page.widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    page.page.resize(60, 60);
    page.widget->setGeometry(0, 0, 60, 60);
    EXPECT_TRUE(inkBox(page.page.grab().toImage().convertToFormat(QImage::Format_RGB32)).isEmpty());
}

// The widget is exactly as wide as the question's ink and as tall as it plus the top gap
// (2 pixels at 100 %, scaled with the zoom and rounded half away from zero); the ink starts
// at the left edge, the gap below the top.
TEST(QuestionPreviewTest, SizeAndPlacementFollowTheZoom)
{
    struct Case
    {
        int zoom;
        int gap;
    };
    const Case cases[] = { { 100, 2 }, { 200, 4 }, { 150, 3 }, { 75, 2 }, { 125, 3 } };
    for (const Case& c : cases) {
        auto q = tallyQuestion(true, true);
        ASSERT_NE(q, nullptr);
        const QRect ink = q->renderToImage(c.zoom, false);
        WhitePage page;
        page.widget->setZoom(c.zoom);
        page.widget->setQuestion(q.get());
        EXPECT_EQ(page.widget->sizeHint(), QSize(ink.width(), ink.height() + c.gap)) << c.zoom;
        const QRect drawn = inkBox(page.grab());
        EXPECT_EQ(drawn.left(), 0) << c.zoom;
        EXPECT_EQ(drawn.top(), c.gap) << c.zoom;
        EXPECT_EQ(drawn.right(), ink.width() - 1) << c.zoom;
        EXPECT_LE(drawn.bottom(), ink.height() + c.gap - 1) << c.zoom;
        page.widget->setQuestion(nullptr);
        EXPECT_EQ(page.widget->sizeHint(), QSize(0, 0));
    }
}

// Pixel for pixel what the page prints, number and choice layout included; the answers
// show as the question's own flag says.
TEST(QuestionPreviewTest, DrawsTheQuestionAsThePagePrintsIt)
{
    for (const bool multipleChoice : { true, false }) {
        for (const bool answers : { true, false }) {
            auto q = tallyQuestion(multipleChoice, answers);
            ASSERT_NE(q, nullptr);
            const QImage sheet = printedOnSheet(*q);
            const QImage printed = sheet.copy(inkBox(sheet));
            WhitePage page;
            page.widget->setQuestion(q.get());
            const QImage shown = page.grab();
            const QImage inWidget = shown.copy(inkBox(shown));
            EXPECT_EQ(inWidget, printed) << "multiple choice " << multipleChoice << ", answers " << answers;
            EXPECT_EQ(redPixels(inWidget) > 0, answers) << "multiple choice " << multipleChoice;
            if (multipleChoice && answers)
                saveSheet(shown, QStringLiteral("question-widget.png"));
        }
    }
}

// On a scaled screen (the suite runs again with QT_SCALE_FACTOR=2) the sample is drawn at the
// screen's pixels, as the page would print at that zoom, never a 100 % picture stretched; at
// the sample's own size either way.
TEST(QuestionPreviewTest, SamplesAreDrawnAtTheScreensPixels)
{
    auto q = tallyQuestion(true, true);
    ASSERT_NE(q, nullptr);
    WhitePage page;
    page.page.show();
    const qreal ratio = page.page.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        ASSERT_GT(ratio, 1.0) << "the scaled run runs scaled";
    page.widget->setQuestion(q.get());
    const QSize logical = page.widget->sizeHint();
    const QImage shown = page.grab();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    QImage sharp;
    const QRect device = q->renderToImage(int(std::lround(100 * ratio)), false, &sharp);
    EXPECT_NEAR(logical.width(), device.width() / ratio, 1.0);
    const QImage inWidget = shown.copy(inkBox(shown));
    QImage onWhite(sharp.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, sharp);
    EXPECT_EQ(inWidget, onWhite.copy(inkBox(onWhite)));
    if (ratio > 1.0)
        saveSheet(shown, QStringLiteral("question-widget-scaled.png"));
}

// A longer number widens the question's ink: the same pointer again keeps the size measured
// before, a new setting measures anew; an equal zoom changes nothing.
TEST(QuestionPreviewTest, SameQuestionOrZoomAgainRecomputesNothing)
{
    auto q = tallyQuestion(false, false);
    ASSERT_NE(q, nullptr);
    MQuestionWidget widget;
    widget.setQuestion(q.get());
    const QSize hidden = widget.sizeHint();
    q->setNumber(12345);
    widget.setQuestion(q.get());
    widget.setZoom(100);
    EXPECT_EQ(widget.sizeHint(), hidden);
    widget.setQuestion(nullptr);
    widget.setQuestion(q.get());
    EXPECT_GT(widget.sizeHint().width(), hidden.width());
    widget.setZoom(200);
    EXPECT_GT(widget.sizeHint().height(), 2 * hidden.height() - 10);
}

TEST(QuestionPreviewTest, PreviewStacksWidgetsAndIgnoresUnknownIndexes)
{
    MPreviewWidget preview;
    EXPECT_EQ(preview.frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(preview.lightMode(), 1);
    auto* first = new MQuestionWidget(&preview);
    auto* second = new MQuestionWidget(&preview);
    preview.addWidget(first);
    preview.addWidget(second);
    preview.addWidget(first);
    EXPECT_EQ(preview.widgetCount(), 2);
    EXPECT_EQ(preview.layout()->count(), 2);
    EXPECT_EQ(preview.layout()->indexOf(second), 1);

    auto q = tallyQuestion(true, false);
    ASSERT_NE(q, nullptr);
    preview.setQuestion(-1, q.get());
    preview.setQuestion(2, q.get());
    EXPECT_EQ(first->question(), nullptr);
    EXPECT_EQ(second->question(), nullptr);
    preview.setQuestion(1, q.get());
    EXPECT_EQ(second->question(), q.get());
    preview.setQuestion(1, nullptr);
}

// Top margin 8, spacing 8 between widgets, the bottom margin 10 only with all of them, and
// 10 on either side of the widest.
TEST(QuestionPreviewTest, SizeForTheFirstWidgets)
{
    MPreviewWidget preview;
    const QSize hints[] = { { 300, 100 }, { 420, 120 }, { 310, 80 }, { 200, 90 } };
    for (const QSize& hint : hints)
        preview.addWidget(new FixedHintWidget(hint));
    EXPECT_EQ(preview.sizeForWidgets(1), QSize(320, 108));
    EXPECT_EQ(preview.sizeForWidgets(2), QSize(440, 236));
    EXPECT_EQ(preview.sizeForWidgets(4), QSize(440, 432));
}

// The preview stays paper-light in the dark scheme, and shows its samples on it.
TEST(QuestionPreviewTest, PreviewStaysLightInTheDarkScheme)
{
    std::unique_ptr<MExpQuestion> samples[] = { tallyQuestion(true, true, 3), tallyQuestion(false, true, 4) };
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        MPreviewWidget preview;
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(samples[i], nullptr);
            preview.addWidget(new MQuestionWidget(&preview));
            preview.setQuestion(i, samples[i].get());
        }
        preview.resize(preview.sizeForWidgets(2));
        const QImage image = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(qRed(image.pixel(image.width() - 4, image.height() - 4)), dark ? 240 : 255);
        saveSheet(image, dark ? QStringLiteral("question-preview-dark.png") : QStringLiteral("question-preview.png"));
    }
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

// The small shared widgets: the edit that grows with its text, the highlighting of bracketed
// math, the colour swatch, the clickable label and the style with bigger menu icons.

#include "app/forms/ZvWidget.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MBiggerIconProxyStyle.h"
#include "app/widgets/MClickableLabel.h"
#include "app/widgets/MColorPickerWidget.h"
#include "app/widgets/MMathTextSyntaxHighlighter.h"
#include "app/widgets/MResizingPlainTextEdit.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace smallwidgetstest {

// For the tests whose results depend on the colour scheme. The scheme outlives a test, and the
// highlighter colour test ends in the dark one, so it is reset on both sides.
struct SmallWidgetsScheme : ::testing::Test
{
    void SetUp() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
    void TearDown() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
};

// --- The growing edit --------------------------------------------------------------------

struct ResizingCase
{
    // Both bounds count lines, not pixels. The expected count is the number of text lines held
    // between them: seven lines within 5 and 8 show 7, ten show 8.
    int minimum, maximum;
    const char* text;
    int shown;
};

TEST(ResizingPlainTextEdit, ShowsItsLinesWithinTheBounds)
{
    const ResizingCase cases[] = {
        { 1, 4, "", 1 },
        { 1, 4, "a\nb", 2 },
        { 1, 4, "a\nb\nc\nd", 4 },
        { 1, 4, "a\nb\nc\nd\ne", 4 }, // the fifth line scrolls
        { 5, 8, "", 5 },
        { 5, 8, "1\n2\n3\n4\n5\n6\n7", 7 },
        { 5, 8, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 8 },
        { 0, -3, "a\nb", 1 }, // counts below one line are one line
    };
    // Fonts whose metrics are not whole pixels as well as the default: the rounded line
    // spacing falls short of a laid-out line there, and the last line would scroll.
    QList<QFont> fonts = { QFont() };
    // Three families at three fractional sizes plus the default make ten fonts, each run through
    // all the cases. Where a family is not installed Qt picks a substitute, so the case still
    // runs.
    for (const char* family : { "Nimbus Sans", "URW Gothic", "DejaVu Sans" })
        for (double points : { 9.3, 10.7, 11.5 }) {
            QFont font{ QString::fromLatin1(family) };
            font.setPointSizeF(points);
            fonts << font;
        }
    for (const QFont& font : fonts)
        for (const ResizingCase& c : cases) {
            const QString where = font.toString() + QLatin1Char(' ') + QString::fromUtf8(c.text);
            SCOPED_TRACE(where.toStdString());
            MResizingPlainTextEdit edit(nullptr);
            edit.setMaximumLines(c.maximum);
            edit.setMinimumLines(c.minimum);
            edit.setFont(font); // set after the edit is made, as a style or owner would
            edit.setPlainText(QString::fromUtf8(c.text));
            EXPECT_EQ(edit.shownLines(), c.shown);
            // The edit gets the height it asks for, as a layout would give it under its fixed
            // vertical policy. The scroll bar then tells whether that height was enough.
            edit.resize(200, edit.sizeHint().height());
            edit.show();
            // Showing the edit and handling its events settles the layout, so the scroll range
            // read below belongs to the new size.
            QCoreApplication::processEvents();
            // The layout of a plain text edit reports the document's height in lines rather than
            // pixels, so rounding it gives a line count.
            const int lines = int(std::lround(edit.document()->size().height()));
            // Every line within the largest count is seen whole; past it the text scrolls.
            if (lines <= c.maximum || lines <= 1)
                EXPECT_EQ(edit.verticalScrollBar()->maximum(), 0);
            else
                EXPECT_GT(edit.verticalScrollBar()->maximum(), 0);
            // And no taller than its lines: under a line's room is left below the last shown.
            if (lines >= c.shown) {
                // Line numbers start at 0, so the last shown line is shown - 1. A text shorter
                // than the minimum is skipped by the condition above, because blank room below it
                // is intended: an empty text with minimum 5 shows five lines.
                const QTextBlock last = edit.document()->findBlockByLineNumber(c.shown - 1);
                const int bottom = edit.cursorRect(QTextCursor(last)).bottom();
                EXPECT_LT(edit.viewport()->height() - bottom, QFontMetricsF(font).lineSpacing());
            }
        }
    MResizingPlainTextEdit oneLine(nullptr);
    // The height follows the size hint alone, so a layout cannot stretch the edit past its lines;
    // spare width is still taken.
    EXPECT_EQ(oneLine.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(oneLine.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST(ResizingPlainTextEdit, WrappedLinesCountAndTypingGrowsIt)
{
    MResizingPlainTextEdit edit(nullptr);
    // The narrow width matters only for the wrapping at the end; the typed words fit on one line
    // each.
    edit.resize(120, edit.sizeHint().height());
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("one"));
    EXPECT_EQ(edit.shownLines(), 1);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("two"));
    EXPECT_EQ(edit.shownLines(), 2);
    // A long line without breaks wraps in the narrow edit and takes more lines.
    edit.setPlainText(QString(200, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("xxxx ")));
    // Forty groups of four letters and a space need far more than four lines at this width. No
    // maximum was set here, so 4 is the limit a new edit starts with.
    EXPECT_EQ(edit.shownLines(), 4);
}

// --- Math highlighting ---------------------------------------------------------------------

// One character per position of each block: 'M' in the math format, '.' plain.
QStringList mathMask(QTextDocument& document)
{
    // The highlighter puts its formats on each block's layout and leaves the document's own
    // character formats alone, so the layout is what gets read. Bold weight is what marks math
    // here.
    QStringList masks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its closing separator, which has no place in the mask: "[x]" has
        // length 4 and a mask of 3.
        QString mask(block.length() - 1, QLatin1Char('.'));
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.fontWeight() == QFont::Bold)
                for (int i = range.start; i < range.start + range.length && i < mask.size(); ++i)
                    mask[i] = QLatin1Char('M');
        masks << mask;
    }
    return masks;
}

struct HighlightCase
{
    // Each line break in the text starts a new block, so masks needs one string per line, each as
    // long as its line.
    const char* text;
    QStringList masks;
};

TEST_F(SmallWidgetsScheme, MathTextHighlighterMarksBracketedSpans)
{
    // Brackets nest, so "[y[z]w]" is one span that ends at the outer bracket. A bracket after a
    // backslash opens nothing, and a closing one with nothing open stays plain. An open span runs
    // on into the next block with its depth: after "[[a]" one bracket is still open, so "b]" is
    // marked and "c" is not.
    const HighlightCase cases[] = {
        { "a [x] b [y[z]w] c", { QStringLiteral("..MMM...MMMMMMM..") } },
        { "\\[x] y", { QStringLiteral("......") } },
        { "x ] y [z", { QStringLiteral("......MM") } },
        { "p]] [q]] r", { QStringLiteral("....MMM...") } },
        { "a [b\nc d] e\nf", { QStringLiteral("..MM"), QStringLiteral("MMMM.."), QStringLiteral(".") } },
        { "[[a]\nb]c", { QStringLiteral("MMMM"), QStringLiteral("MM.") } },
    };
    for (const HighlightCase& c : cases) {
        QTextDocument document;
        auto* highlighter = new MMathTextSyntaxHighlighter(&document);
        document.setPlainText(QString::fromUtf8(c.text));
        highlighter->rehighlight(); // a new highlighter first waits for the event loop
        EXPECT_EQ(mathMask(document), c.masks) << c.text;
    }
}

TEST_F(SmallWidgetsScheme, MathTextHighlighterColourFollowsTheSchemeWhenMade)
{
    const struct
    {
        ZQt::ColorScheme scheme;
        QColor colour;
    } cases[] = { { ZQt::ColorScheme::Light, QColor(0, 105, 180) }, { ZQt::ColorScheme::Dark, QColor(0, 172, 236) } };
    for (const auto& c : cases) {
        // The scheme has to be set before the highlighter is made, since the test expects the
        // colour that belongs to the scheme at that moment.
        ZQt::setColorScheme(c.scheme);
        QTextDocument document;
        auto* highlighter = new MMathTextSyntaxHighlighter(&document);
        document.setPlainText(QStringLiteral("[x]"));
        highlighter->rehighlight();
        const auto ranges = document.begin().layout()->formats();
        // The brackets share one range with the text between them. The check stops the test here,
        // because ranges[0] is read next.
        ASSERT_EQ(ranges.size(), 1);
        EXPECT_EQ(ranges[0].format.foreground().color(), c.colour);
        // An unset foreground is a brush with no pattern, so a solid one shows that the colour is
        // really painted.
        EXPECT_EQ(ranges[0].format.foreground().style(), Qt::SolidPattern);
    }
}

// --- The colour swatch ---------------------------------------------------------------------

// Answers the colour dialog: accepted with the colour, or cancelled when it is invalid.
struct DialogAnswer
{
    explicit DialogAnswer(QColor answer)
        : seam(DialogSeams::exec, [this, answer](QDialog* dialog) {
            // Counted before the answer is chosen, so a cancelled dialog counts as opened too.
            ++opened;
            auto* colorDialog = qobject_cast<QColorDialog*>(dialog);
            if (!colorDialog || !answer.isValid())
                return 0;
            // Read before the answer replaces it: this is the colour the swatch opened the dialog
            // with.
            initial = colorDialog->currentColor();
            // Choosing the colour and returning 1, the value of QDialog::Accepted, stands for a
            // user pressing OK; the 0 above is Rejected.
            colorDialog->setCurrentColor(answer);
            return 1;
        })
    {
    }
    // Members are set up in the order they are declared, so the count and colour are ready before
    // the seam that writes to them. The callback keeps the address of this object, so it must stay
    // where it was made.
    int opened = 0;
    QColor initial;
    ScopedSeam<std::function<int(QDialog*)>> seam;
};

TEST(ColorPickerWidget, OpensOnAClickInsideTheCircleOnly)
{
    // The swatch is 20 pixels square with its middle near (10, 10). A click 7 pixels to the left
    // opens it, while (4, 4), about 8.5 pixels away, does not; a test against the square alone
    // would let that one through.
    const struct
    {
        QPoint at;
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        { { 10, 10 }, Qt::LeftButton, true },
        { { 3, 10 }, Qt::LeftButton, true },
        { { 1, 1 }, Qt::LeftButton, false },
        { { 18, 18 }, Qt::LeftButton, false },
        { { 4, 4 }, Qt::LeftButton, false },
        { { 10, 10 }, Qt::RightButton, false },
    };
    for (const auto& c : cases) {
        MColorPickerWidget picker(nullptr);
        // A valid colour, so an opened dialog is accepted. Both objects are made anew for each
        // case, and the count starts at 0.
        DialogAnswer answer{ QColor(Qt::red) };
        QTest::mouseClick(&picker, c.button, Qt::NoModifier, c.at);
        EXPECT_EQ(answer.opened, c.opens ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
}

TEST(ColorPickerWidget, KeysOpenItAndOnlyAnAcceptedChoiceIsAnnounced)
{
    MColorPickerWidget picker(nullptr);
    EXPECT_EQ(picker.size(), QSize(20, 20));
    EXPECT_EQ(picker.color(), QColor(255, 255, 255));
    QSignalSpy spy(&picker, &MColorPickerWidget::changedByUser);
    // Setting the colour from code is not a user's choice and must not be announced.
    picker.setColor(QColor(1, 2, 3));
    EXPECT_EQ(spy.count(), 0);

    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select }) {
        // An invalid colour makes the dialog answer as cancelled, so the keys are tested without
        // changing the swatch.
        DialogAnswer answer{ QColor() };
        QTest::keyClick(&picker, key);
        EXPECT_EQ(answer.opened, 1) << key;
    }
    {
        // The inner block ends this answer before the next one takes over the dialog.
        DialogAnswer answer{ QColor() };
        QTest::keyClick(&picker, Qt::Key_A);
        EXPECT_EQ(answer.opened, 0);
    }
    EXPECT_EQ(spy.count(), 0); // cancelled every time
    EXPECT_EQ(picker.color(), QColor(1, 2, 3));

    DialogAnswer answer{ QColor(40, 50, 60) };
    picker.click();
    EXPECT_EQ(answer.initial, QColor(1, 2, 3));
    // The earlier openings were cancelled, so this is the first signal. The check has to stop the
    // test on failure, because spy[0] is read next.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QColor>(), QColor(40, 50, 60));
    EXPECT_EQ(picker.color(), QColor(40, 50, 60));
}

TEST(ColorPickerWidget, FormColourNodeReachesTheSwatch)
{
    MColorPickerWidget picker(nullptr);
    ZvWidget node(ZvWidget::ColorPicker, QStringLiteral("color"));
    // Binding works both ways: a colour set on the node reaches the swatch, and one set on the
    // swatch can be read from the node. Neither counts as a change by the user.
    node.bindTo(&picker);
    QSignalSpy spy(&picker, &MColorPickerWidget::changedByUser);
    node.setColor(QColor(9, 8, 7));
    EXPECT_EQ(picker.color(), QColor(9, 8, 7));
    picker.setColor(QColor(1, 1, 1));
    EXPECT_EQ(node.color(), QColor(1, 1, 1));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColorPickerWidget, DrawsTheColourInsideTheCircleOnly)
{
    MColorPickerWidget picker(nullptr);
    picker.setColor(QColor(200, 10, 20));
    // The grab holds the whole square, so its corners can be compared with the middle: they must
    // keep some other colour than the swatch's.
    const QImage image = picker.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 10, 20));
    EXPECT_NE(image.pixelColor(1, 1), QColor(200, 10, 20));
    EXPECT_NE(image.pixelColor(18, 18), QColor(200, 10, 20));
}

// --- Clickable label and menu style ------------------------------------------------------------

TEST(ClickableLabel, AnyButtonPressClicks)
{
    MClickableLabel label(nullptr);
    QSignalSpy spy(&label, &MClickableLabel::clicked);
    // Each button is let go again: a button the test framework still takes as held turns
    // every later test's pointer move into a drag.
    for (const Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        QTest::mousePress(&label, button);
        QTest::mouseRelease(&label, button);
    }
    // Three presses and three releases give three signals, so the label clicks on the press and
    // the release adds nothing.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(SmallWidgetsScheme, BiggerIconStyleChangesOnlyTheSmallIconSize)
{
    EXPECT_EQ(theBiggerIconStyle.pixelMetric(QStyle::PM_SmallIconSize), 40);
    MBiggerIconProxyStyle style(24);
    const QStyle* plain = QApplication::style();
    EXPECT_EQ(style.pixelMetric(QStyle::PM_SmallIconSize), 24);
    // These are passed on to the base style, so they must equal what the application's style
    // answers.
    for (QStyle::PixelMetric metric : { QStyle::PM_LargeIconSize, QStyle::PM_ToolBarIconSize, QStyle::PM_ButtonMargin })
        EXPECT_EQ(style.pixelMetric(metric), plain->pixelMetric(metric)) << metric;
}

TEST_F(SmallWidgetsScheme, BiggerIconStyleMakesAFreshBaseStyleWhenTheSchemeChanges)
{
    MBiggerIconProxyStyle style(24);
    const QStyle* first = style.baseStyle();
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    EXPECT_EQ(style.baseStyle(), first); // not tracking yet

    // Declared after the style and therefore destroyed before it, so the tracking's owner never
    // outlives the style it was given to.
    QObject owner;
    style.trackColorScheme(&owner);
    style.trackColorScheme(&owner); // once only
    // The scheme was dark, so this is a real change and a tracked style has to replace its base.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    const QStyle* second = style.baseStyle();
    EXPECT_NE(second, first);
    // The icon size belongs to the proxy and has to survive the new base style.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_SmallIconSize), 24);
    // The scheme is light already, so nothing changes and the base style is kept.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    EXPECT_EQ(style.baseStyle(), second);
}

} // namespace smallwidgetstest

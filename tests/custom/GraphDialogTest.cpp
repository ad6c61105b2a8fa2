// The graphing window through its real widgets offscreen: its first state, rows typed key by
// key, the two examples, the stored size units, the keyboard, the colour scheme, and printing
// one graph or a tiled page to PDF.

#include "app/forms/ZvWidget.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MPrintableWidget.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/CString.h"
#include "custom/MGraphDialog.h"
#include "custom/MGraphSettings.h"
#include "custom/MUserGraphElementListWidget.h"
#include "custom/MUserGraphElementWidget.h"
#include "graphs/MUserGraphElement.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/CupsTestServer.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include "graphs/MMathList.h"
#include "graphs/MGeometryGraph.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtCore/QTimer>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace graphdialogtest {

// The stored value is the index of the size unit: 0 is inches and 1 is cm. The fixture removes it
// before and after a test, so a test starts from the default unless it stores a value itself.
const QString kUnitsKey = QStringLiteral("Defaults/MarginUnits");

QLineEdit* commandOf(MUserGraphElementWidget* row) { return zvtest::widget<QLineEdit>(row, "text"); }
QLabel* markOf(MUserGraphElementWidget* row) { return zvtest::widget<QLabel>(row, "warningLabel"); }
// A warning counts when the label has both a tool tip and a picture, so a mark without its
// message, or a message without its mark, does not pass for one.
bool showsWarning(MUserGraphElementWidget* row)
{
    const QLabel* mark = markOf(row);
    return !mark->toolTip().isEmpty() && !mark->pixmap().isNull();
}

// Fixture that owns one graph window and puts back the process-wide state the tests touch: the
// colour scheme and the stored size unit. The window is built by open() and not in SetUp, so a
// test can store settings first.
struct GraphDialogWindow : ::testing::Test
{
    void SetUp() override
    {
        // Help pages are opened only on the https site the settings name.
        theGlobalObject.productInfo.helpSiteAddress = QStringLiteral("https://help.test.example/");
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QSettings().remove(kUnitsKey);
    }
    void TearDown() override
    {
        // The window goes before the key is removed, so a unit it might store on closing cannot
        // reach the next test.
        window.reset();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QSettings().remove(kUnitsKey);
    }
    void open()
    {
        window = std::make_unique<MGraphDialog>(nullptr);
        window->show();
    }
    MUserGraphElementListWidget* list() const { return window->elementList(); }
    MUserGraphElementWidget* row(int i) const { return list()->rowWidgets().at(i); }
    template <class W> W* control(const char* name) const { return zvtest::widget<W>(window.get(), name); }
    // Every row's command plotted without an error.
    void expectEveryRowPlots(const char* example) const
    {
        // Three things have to agree for a row: the element holds no error, its widget shows no
        // mark, and the text in the box is the element's command.
        for (int i = 0; i < list()->elements.count(); ++i) {
            const MUserGraphElement* e = list()->elements.at(i);
            EXPECT_TRUE(e->errorText.IsEmpty()) << example << " row " << i << ": " << e->command.ToQString().toStdString() << " -> "
                                                 << e->errorText.ToQString().toStdString();
            EXPECT_FALSE(showsWarning(row(i))) << example << " row " << i;
            EXPECT_EQ(commandOf(row(i))->text(), e->command.ToQString()) << example << " row " << i;
        }
    }

    std::unique_ptr<MGraphDialog> window;
};

TEST_F(GraphDialogWindow, OpensOnAStandardGraphWithThreeColouredRows)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Graphing and Graph Paper Utility"));
    ASSERT_EQ(list()->rowWidgets().size(), 3);
    // The element's integer and the colour shown by the row's button are compared through
    // bgrFromColor, so these numbers are in that function's byte order.
    const int colors[] = { 0xAA0000, 0x00AA00, 0xBF197F };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list()->elements.at(i)->color, colors[i]) << i;
        EXPECT_EQ(bgrFromColor(zvtest::widget<QWidget>(row(i), "color")->property("color").value<QColor>()), colors[i]);
        EXPECT_TRUE(commandOf(row(i))->text().isEmpty());
    }
    EXPECT_EQ(list()->defaultColor, 0x0505F0);
    const MGraphSettings& s = window->settings();
    // Sizes are held in twips, 1440 to the inch: 4 inches are 4 * 1440 = 5760, while the box shows
    // the 4.0.
    EXPECT_EQ(s.physicalWidth, 5760);
    EXPECT_EQ(s.physicalHeight, 5760);
    EXPECT_EQ(s.standardWidth, 4.0);
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("physicalWidth")->value(), 4.0);
    EXPECT_EQ(control<QComboBox>("physicalUnits")->currentText(), QStringLiteral("inches"));
    for (const char* name : { "xMin", "yMin" })
        EXPECT_EQ(control<QSpinBox>(name)->value(), -10) << name;
    for (const char* name : { "xMax", "yMax" })
        EXPECT_EQ(control<QSpinBox>(name)->value(), 10) << name;
    EXPECT_EQ(control<QSpinBox>("xMin")->minimum(), -100000);
    EXPECT_EQ(control<QSpinBox>("yMax")->maximum(), 100000);
    for (const char* name : { "labelAxes", "labelScale", "drawGrid", "fractionalGridlines" })
        EXPECT_TRUE(control<QCheckBox>(name)->isChecked()) << name;
    EXPECT_FALSE(control<QCheckBox>("squareAspectRatio")->isChecked());
    EXPECT_EQ(control<QWidget>("physicalWidth")->toolTip(), QStringLiteral("The width of the graph"));
    EXPECT_EQ(control<QWidget>("scrollArea")->accessibleName(), QStringLiteral("Graph preview"));
    // The preview shows the blank graph paper, 4 inches plus its labels.
    ASSERT_NE(window->preview()->shownPrintable(), nullptr);
    // At 96 pixels to the inch the bare graph takes 384 pixels; the labels must make the preview
    // wider than that.
    EXPECT_GT(window->preview()->sizeHint().width(), 4 * 96);
    // Focus went to the first row's command.
    QApplication::processEvents();
    // Focus settles once the events of the newly shown window have been handled, hence the call
    // just before.
    EXPECT_EQ(QApplication::focusWidget(), commandOf(row(0)));
}

TEST_F(GraphDialogWindow, RedrawsAtEachKeystrokeAndMarksOnlyTheRowsThatDoNotPlot)
{
    open();
    QLineEdit* first = commandOf(row(0));
    first->setFocus();
    // Each prefix of the command: a mark while it does not plot, none once it does.
    const QString command = QStringLiteral("circle(2, 1, 3)");
    // After the nth key the cursor must stand at n. A redraw that wrote the text back into the box
    // could move it and scramble what is typed next.
    for (int n = 1; n <= command.size(); ++n) {
        QTest::keyClick(first, command.at(n - 1).toLatin1());
        EXPECT_EQ(first->cursorPosition(), n);
        const bool plotted = list()->elements.at(0)->errorText.IsEmpty();
        // The mark must follow the element's error at each prefix, whichever way that prefix
        // parses; just the full command is required to plot.
        EXPECT_EQ(showsWarning(row(0)), !list()->elements.at(0)->errorText.IsEmpty()) << n;
        if (n == command.size()) {
            EXPECT_TRUE(plotted);
            EXPECT_FALSE(showsWarning(row(0)));
        }
    }
    EXPECT_TRUE(showsWarning(row(0)) == false);
    // A bad row beside a good one: only its own mark, its own message as the tool tip.
    QTest::keyClicks(commandOf(row(1)), QStringLiteral("circle(0, 0)"));
    // A circle takes a centre and a radius, so two numbers are one too few and the row must be
    // marked.
    EXPECT_TRUE(showsWarning(row(1)));
    EXPECT_EQ(markOf(row(1))->toolTip(), list()->elements.at(1)->errorText.ToQString());
    EXPECT_FALSE(showsWarning(row(0)));
    EXPECT_FALSE(showsWarning(row(2)));
    EXPECT_TRUE(list()->elements.at(0)->errorText.IsEmpty());
    EXPECT_FALSE(list()->elements.at(1)->errorText.IsEmpty());
    // Garbage of every sort is refused by its row alone, never a crash.
    for (const char* bad : { "((((((((((", "1/0", "x^99999999", "circle(0, 0, -1)", "))))", "sin(", "y <", "1e308^1e308", "circle(1e300, 0, 1e300)" }) {
        // The box is cleared between texts and filled key by key, so unfinished forms such as
        // "1e308^" go through the parser too. What is checked is that the good first row stays
        // unmarked.
        commandOf(row(2))->clear();
        QTest::keyClicks(commandOf(row(2)), QString::fromLatin1(bad));
        EXPECT_FALSE(showsWarning(row(0))) << bad;
    }
}

TEST_F(GraphDialogWindow, NextVariantNeverRepeatsEitherOfTheLastTwo)
{
    std::srand(7);
    int last = 0;
    int secondLast = 0;
    // The test keeps its own record of the last two results. Zero is a fitting start because
    // variants run from 1, so nothing is barred on the first call.
    int previous[2] = { 0, 0 };
    for (int i = 0; i < 500; ++i) {
        // The call also updates its second and third arguments: the result becomes the last
        // variant and the old last becomes the second last. A caller has to keep both between
        // calls.
        const int v = MGraphDialog::nextVariant(11, last, secondLast, 0);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 11);
        EXPECT_NE(v, previous[0]);
        EXPECT_NE(v, previous[1]);
        EXPECT_EQ(last, v);
        EXPECT_EQ(secondLast, previous[0]);
        previous[1] = previous[0];
        previous[0] = v;
    }
    // The advanced example's first variant is never 6, whatever the seed.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::srand(seed);
        // With both remembered values at 0 this is a first draw, the case in which the fourth
        // argument names a variant to leave out.
        int l = 0;
        int s = 0;
        EXPECT_NE(MGraphDialog::nextVariant(9, l, s, 6), 6) << seed;
    }
    // With three variants and two remembered, the only one left comes, at once or by the fallback.
    last = 1;
    secondLast = 2;
    // Variants 1 and 2 are barred, so of the three just 3 can come. If the random draws keep
    // missing it, the result must still be 3.
    EXPECT_EQ(MGraphDialog::nextVariant(3, last, secondLast, 0), 3);
}

TEST_F(GraphDialogWindow, EveryExamplePlotsAndResetsWhatItDoesNotSet)
{
    open();
    // Six rows: rows 5 and 6 stay empty in dark grey after any example.
    for (int i = 0; i < 3; ++i)
        list()->addElementWidget();
    ASSERT_EQ(list()->elements.count(), 6);
    // The seed fixes the order of variants. Sixty rounds have to bring up all eleven simple and
    // all nine advanced ones, or the counts at the end fail.
    std::srand(11);
    QSet<QString> simpleFirstRows;
    QSet<QString> advancedFirstRows;
    bool sawRadians = false;
    for (int i = 0; i < 60; ++i) {
        window->on_actionSimple_example_triggered();
        expectEveryRowPlots("simple");
        // Variants are told apart by the command in their first row, so two variants that began
        // with the same command would count as one.
        simpleFirstRows.insert(list()->elements.at(0)->command.ToQString());
        // The simple example follows an advanced one from the second round on, so these checks
        // show that units and size are set back, for instance from 3 and 8640.
        EXPECT_EQ(window->settings().xUnits, 1);
        EXPECT_EQ(window->settings().physicalWidth, 5760);
        EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("physicalWidth")->value(), 4.0);
        window->on_actionAdvanced_example_triggered();
        expectEveryRowPlots("advanced");
        advancedFirstRows.insert(list()->elements.at(0)->command.ToQString());
        const MGraphSettings& s = window->settings();
        // This variant changes more than its rows: radians on the x axis and a graph 6 inches wide
        // (6 * 1440 = 8640) by 4 high.
        if (list()->elements.at(0)->command == "sin(2x)/x") {
            sawRadians = true;
            EXPECT_EQ(s.xUnits, 3);
            EXPECT_EQ(control<QComboBox>("xUnits")->currentText(), QStringLiteral("Radians"));
            EXPECT_EQ(s.physicalWidth, 8640);
            EXPECT_EQ(s.physicalHeight, 5760);
            EXPECT_EQ(control<QSpinBox>("xMin")->value(), -12);
        }
        // Indexes 4 and 5 are the two rows beyond those an example fills; they must come out empty
        // and in the default grey, not with leftovers.
        for (int r = 4; r < 6; ++r) {
            EXPECT_TRUE(list()->elements.at(r)->command.IsEmpty()) << r;
            EXPECT_EQ(list()->elements.at(r)->color, 0x323232) << r;
        }
    }
    ASSERT_EQ(list()->rowWidgets().size(), 6);
    EXPECT_EQ(simpleFirstRows.size(), 11); // every variant was shown
    EXPECT_EQ(advancedFirstRows.size(), 9);
    EXPECT_TRUE(sawRadians);
}

TEST_F(GraphDialogWindow, ExtremeWindowsAndSizesStayQuickAndRefusedPairsAreKept)
{
    open();
    QTest::keyClicks(commandOf(row(0)), QStringLiteral("sin(x)"));
    QElapsedTimer clock;
    // The clock covers all the redraws that follow, since changing a box redraws the graph at
    // once.
    clock.start();
    // The widest window the boxes allow, at the largest and the smallest size, with everything on.
    control<QCheckBox>("squareAspectRatio")->click();
    control<QSpinBox>("xMin")->setValue(-100000);
    control<QSpinBox>("xMax")->setValue(100000);
    control<QSpinBox>("yMin")->setValue(-100000);
    control<QSpinBox>("yMax")->setValue(1);
    // 90 by 0.2 inches is a ratio of 450 to 1, with the square aspect option on and an x range of
    // 200000 units.
    control<QDoubleSpinBox>("physicalWidth")->setValue(90);
    control<QDoubleSpinBox>("physicalHeight")->setValue(0.2);
    EXPECT_EQ(window->settings().xMin, -100000);
    // Twenty seconds is a wide bound. It is there to catch work that grows with the range, such as
    // a step for each unit, and not to measure speed.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(showsWarning(row(0)));
    // A window with no width is refused: the box goes back and the graph keeps its window.
    control<QSpinBox>("xMax")->setValue(0);
    // xMax is already 0, so this value would leave a range from 0 to 0. Setting xMax first was
    // allowed, as xMin was still -100000.
    control<QSpinBox>("xMin")->setValue(0);
    EXPECT_LT(window->settings().xMin, window->settings().xMax);
    // The box must show the range in force, or the next edit would start from a number the graph
    // does not use.
    EXPECT_EQ(control<QSpinBox>("xMin")->value(), window->settings().xMin);
}

TEST_F(GraphDialogWindow, HelpOpensTheGraphPageAndFormNodesReachTheirOwners)
{
    open();
    QList<QUrl> opened;
    // The seam catches the address and reports success, so no browser is started and the test can
    // look at what would have been opened.
    ScopedSeam seam(DesktopSeams::openUrl, std::function<bool(const QUrl&)>([&](const QUrl& url) {
        opened << url;
        return true;
    }));
    window->findChild<QAction*>(QStringLiteral("actionHelp"))->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toString().endsWith(QStringLiteral("#/features/graph")));
    // The host's form path: a settings node goes to the settings, the link node to the list.
    window->node(QStringLiteral("drawGrid"))->setChecked(false);
    // The node's state is set first and the change reported after, because the handler reads the
    // new value from the node.
    window->formWidgetChanged(window->node(QStringLiteral("drawGrid")), 0);
    EXPECT_EQ(window->settings().drawGrid, 0);
    window->formWidgetChanged(window->node(QStringLiteral("addQuestionElement")), 1);
    EXPECT_EQ(list()->rowWidgets().size(), 4);
    // The result tells the host whether the choice was handled: true for the presets menu, false
    // for a node that has no menu of its own.
    EXPECT_TRUE(window->formMenuItemChosen(window->node(QStringLiteral("logicalSizePresets")), 0));
    EXPECT_FALSE(window->formMenuItemChosen(window->node(QStringLiteral("drawGrid")), 0));
}

TEST_F(GraphDialogWindow, SizeUnitsAreReadAtOpeningAndWrittenBackOnEscape)
{
    // The unit is stored before the window is built, since it is read at opening.
    QSettings().setValue(kUnitsKey, 1);
    open();
    EXPECT_EQ(control<QComboBox>("physicalUnits")->currentText(), QStringLiteral("cm"));
    // 4 inches * 2.54 = 10.16 cm. The size itself is unchanged, so going back to inches must show
    // 4.0 again.
    EXPECT_NEAR(control<QDoubleSpinBox>("physicalWidth")->value(), 10.16, 0.005);
    control<QComboBox>("physicalUnits")->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("physicalWidth")->value(), 4.0);
    // Other keys are swallowed; Escape closes, and a window deleted on close stores the units.
    MGraphDialog* raw = window.release();
    raw->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MGraphDialog> alive(raw);
    QTest::keyClick(raw, Qt::Key_A);
    EXPECT_TRUE(raw->isVisible());
    QTest::keyClick(raw, Qt::Key_Escape);
    // Deletion on close is deferred until an event loop handles it. No loop runs here, so the
    // deferred deletes are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // The unit was 1 at opening and the box was set to inches, so 0 shows that the window's choice
    // was written over the old value.
    EXPECT_EQ(QSettings().value(kUnitsKey).toInt(), 0);
    // An absurd stored value opens on inches rather than on no unit at all.
    QSettings().setValue(kUnitsKey, 57);
    open();
    // Index 57 lies outside the list. Passed on to the combo box as it is, it would leave nothing
    // selected.
    EXPECT_EQ(control<QComboBox>("physicalUnits")->currentIndex(), 0);
}

TEST_F(GraphDialogWindow, MainWindowCommandOpensANewWindowEachTime)
{
    ASSERT_TRUE(static_cast<bool>(MainWindow::graphWindowOpener()));
    // The parent owns both windows: the second is deleted with it at the end of the test, while
    // the first deletes itself on closing below.
    QWidget parent;
    QWidget* first = MainWindow::graphWindowOpener()(&parent);
    QWidget* second = MainWindow::graphWindowOpener()(&parent);
    ASSERT_NE(first, second);
    for (QWidget* w : { first, second }) {
        EXPECT_NE(qobject_cast<MGraphDialog*>(w), nullptr);
        EXPECT_EQ(w->parentWidget(), &parent);
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        // A widget with a parent is by default drawn inside it, so being a window of its own has
        // to be asked for by flag.
        EXPECT_TRUE(w->isWindow());
        EXPECT_FALSE(w->isModal());
    }
    QPointer<QWidget> closed(first);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // The meta-object makes one too, and the host base answers its class name.
    std::unique_ptr<QObject> made(MGraphDialog::staticMetaObject.newInstance());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->qt_metacast("ZvFormHost"), nullptr);
}

TEST_F(GraphDialogWindow, PrintIconsAndRowPicturesFollowTheScheme)
{
    open();
    QAction* one = window->findChild<QAction*>(QStringLiteral("actionPrint_one_graph"));
    QAction* many = window->findChild<QAction*>(QStringLiteral("actionPrint_as_many_as_possible"));
    ASSERT_TRUE(one && many);
    // An icon's cache key changes when its contents do, so comparing keys tells whether a picture
    // was replaced without comparing pixels.
    const qint64 lightOne = one->icon().cacheKey();
    const qint64 lightMany = many->icon().cacheKey();
    const qint64 lightThickness = zvtest::widget<QComboBox>(row(0), "thicknessCombo")->itemIcon(0).cacheKey();
    EXPECT_FALSE(one->icon().pixmap(16).isNull());
    EXPECT_FALSE(many->icon().pixmap(16).isNull());
    QApplication::processEvents();
    QImage light = window->grab().toImage();
    EXPECT_TRUE(zvtest::saveSheet(light, QStringLiteral("graph-window-light.png")));
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    EXPECT_NE(one->icon().cacheKey(), lightOne);
    EXPECT_NE(many->icon().cacheKey(), lightMany);
    EXPECT_FALSE(many->icon().pixmap(16).isNull());
    EXPECT_NE(zvtest::widget<QComboBox>(row(0), "thicknessCombo")->itemIcon(0).cacheKey(), lightThickness);
    window->on_actionAdvanced_example_triggered();
    QApplication::processEvents();
    EXPECT_TRUE(zvtest::saveSheet(window->grab().toImage(), QStringLiteral("graph-window-dark.png")));
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    // Back in the light scheme the key must equal the first one, so the light icon is used again
    // and not drawn anew on each switch.
    EXPECT_EQ(one->icon().cacheKey(), lightOne);
}

TEST(GraphDialogPrintLayout, TilesTheLargestCountThatFitsAndCentresOne)
{
    struct Case
    {
        // Graph size in twips and the grid expected for it. For 2880 the columns are (11520 + 200)
        // / (2880 + 200) = 3 and the rows (14400 + 200) / 3080 = 4; 20000 gives 0 both ways and is
        // raised to 1.
        int w, h, columns, rows;
    };
    // 8 x 10 inches of printable area.
    for (const Case& c : { Case { 2880, 2880, 3, 4 }, Case { 5760, 5760, 1, 2 }, Case { 20000, 20000, 1, 1 },
             Case { 113, 113, 37, 46 } }) {
        // The fifth argument is the distance from a graph's top down to its origin, here 100 less
        // than its height, so a mix-up of top and origin would show.
        const QList<QPoint> origins = MGraphDialog::printOrigins(11520, 14400, c.w, c.h, c.h - 100, true);
        ASSERT_EQ(origins.size(), c.columns * c.rows) << c.w;
        // The area is shared out evenly among the cells. With three columns a cell is 3840 wide,
        // and a graph of 2880 starts (3840 - 2880) / 2 = 480 into it.
        const int cellW = 11520 / c.columns;
        const int cellH = 14400 / c.rows;
        // Column by column, top to bottom; each graph centred in its cell, its top below the cell's.
        for (int i = 0; i < c.columns; ++i)
            for (int j = 0; j < c.rows; ++j) {
                const QPoint o = origins.at(i * c.rows + j);
                EXPECT_EQ(o.x(), i * cellW + (cellW - c.w) / 2);
                // Heights count negative down the page, so the top is the origin plus the distance
                // above it. For 2880 in the first cell, of height 3600, the top is at -360 and the
                // origin at -360 - 2780 = -3140.
                EXPECT_EQ(o.y() + (c.h - 100), -(j * cellH) - (cellH - c.h) / 2);
            }
        // The counts are the largest that keep 200 twips between neighbours.
        if (c.w <= 11520) {
            EXPECT_LE(c.columns * c.w + (c.columns - 1) * 200, 11520);
            // One more column must not fit: for 2880, four columns need 4 * 2880 + 3 * 200 =
            // 12120, more than 11520.
            EXPECT_GT((c.columns + 1) * c.w + c.columns * 200, 11520);
        }
        if (c.h <= 14400) {
            EXPECT_LE(c.rows * c.h + (c.rows - 1) * 200, 14400);
            EXPECT_GT((c.rows + 1) * c.h + c.rows * 200, 14400);
        }
    }
    // One graph, centred; one larger than the area reaches into the margins.
    EXPECT_EQ(MGraphDialog::printOrigins(11520, 14400, 5760, 5760, 5000, false),
        QList<QPoint>({ QPoint(2880, 2880 - 7200 - 5000) }));
    // The same formula with a graph too large: x is (11520 - 14400) / 2 = -1440, and the top lies
    // 10000 - 7200 = 2800 above the area, an equal overhang on both sides.
    EXPECT_EQ(MGraphDialog::printOrigins(11520, 14400, 14400, 20000, 19000, false),
        QList<QPoint>({ QPoint(-1440, 10000 - 7200 - 19000) }));
}

TEST(GraphDialogPrintLayout, BadPrintableAreasFallBackInOrder)
{
    // These rectangles are in inches. The second argument is preferred when it is usable, then the
    // first, then a fixed 8 by 10 inches set in by a quarter inch.
    const QRectF good(0.25, 0.25, 8.0, 10.5);
    const QRectF other(0.5, 0.5, 7.5, 10.0);
    const QRectF thin(0, 0, 2.9, 10);
    EXPECT_EQ(MGraphDialog::usablePrintArea(good, other), other);
    EXPECT_EQ(MGraphDialog::usablePrintArea(good, thin), good);
    // 3 by 3 is accepted while the 2.9 wide one is turned down, so the least usable width lies
    // above 2.9 and is at most 3.
    EXPECT_EQ(MGraphDialog::usablePrintArea(QRectF(), QRectF(0, 0, 3, 3)), QRectF(0, 0, 3, 3));
    EXPECT_EQ(MGraphDialog::usablePrintArea(thin, QRectF()), QRectF(0.25, 0.25, 8.0, 10.0));
}

// Adds printing to a file to the window fixture. The orientation and page count of a print are
// kept in members, so a test reads them after print() returns.
struct GraphDialogPrinting : GraphDialogWindow
{
    // Prints through the print dialog seam onto a PDF beside the test program; gives poppler's
    // text of it, with pictures of its page for a person to look at.
    QString print(bool many, const QString& stem, bool accept = true)
    {
        const QString pdf = QDir(QCoreApplication::applicationDirPath()).filePath(stem + QStringLiteral(".pdf"));
        // A file left by an earlier run would make a cancelled print look like a finished one, as
        // its existence is what is checked below.
        QFile::remove(pdf);
        ScopedSeam seam(DialogSeams::printDialog, std::function<bool(QWidget*, QPrinter*, int)>(
            [&](QWidget* parent, QPrinter* printer, int pages) {
                EXPECT_EQ(parent, nullptr);
                EXPECT_EQ(pages, 0);
                // Read before the printer is changed, so it is the orientation the window itself
                // chose for the dialog.
                orientation = printer->pageLayout().orientation();
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
                printer->setPageSize(QPageSize(QPageSize::Letter));
                // 18 points are a quarter inch, which leaves 8 by 10.5 inches of a Letter page.
                printer->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
                return accept;
            }));
        window->printGraphs(many);
        // No file means that nothing was printed. The caller gets an empty text, and pages keeps
        // the value of the print before.
        if (!QFile::exists(pdf))
            return {};
        EXPECT_TRUE(zvtest::pdfReadsCleanly(pdf));
        zvtest::runPoppler(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
            QDir(QCoreApplication::applicationDirPath()).filePath(stem) });
        // Takes what follows "Pages:" up to the end of that line and reads it as a number.
        pages = zvtest::runPoppler(QStringLiteral("pdfinfo"), { pdf }).section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0).toInt();
        return zvtest::runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") });
    }

    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
};

TEST_F(GraphDialogPrinting, PrintsOneGraphOrATiledPageAndNothingWhenCancelled)
{
    open();
    // 2 x 2 inches with the scale labels off: the axis letters count the graphs.
    control<QCheckBox>("labelScale")->click();
    control<QDoubleSpinBox>("physicalWidth")->setValue(2.0);
    control<QDoubleSpinBox>("physicalHeight")->setValue(2.0);
    QTest::keyClicks(commandOf(row(0)), QStringLiteral("circle(2, 1, 3)"));
    const QString one = print(false, QStringLiteral("graph-window-print-one"));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(one.count(QLatin1Char('x')), 1) << one.toStdString();
    EXPECT_EQ(one.count(QLatin1Char('y')), 1) << one.toStdString();
    EXPECT_EQ(orientation, QPageLayout::Portrait);

    const QString many = print(true, QStringLiteral("graph-window-print-many"));
    EXPECT_EQ(pages, 1);
    // The graph is measured with its labels, as it is laid out for printing, so the box is larger
    // than the 2880 of the bare graph.
    const MLayoutBox box = [&] {
        MMathList probe;
        probe.appendShape(window->settings().makeGraph());
        return probe.measure();
    }();
    // Letter with quarter-inch margins: 8 x 10.5 inches.
    const int columns = (11520 + 200) / (box.width() + 200);
    const int rows = (15120 + 200) / (box.height() + 200);
    // Guards the comparison that follows: a box measured far too large would bring the expected
    // count down to a page with hardly any tiling.
    EXPECT_GE(columns * rows, 12);
    EXPECT_EQ(many.count(QLatin1Char('x')), columns * rows) << many.toStdString();

    // The seam still sets the output file but answers false, so an empty text shows that the
    // refusal stopped the print before anything was written.
    EXPECT_TRUE(print(true, QStringLiteral("graph-window-print-cancelled"), false).isEmpty());
}

TEST_F(GraphDialogPrinting, WideFlatGraphOpensTheDialogInLandscape)
{
    open();
    // 9 inches is wider than an upright Letter page but fits across one turned on its side.
    control<QDoubleSpinBox>("physicalWidth")->setValue(9.0);
    control<QDoubleSpinBox>("physicalHeight")->setValue(3.0);
    const QString text = print(false, QStringLiteral("graph-window-print-wide"));
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(pages, 1);
}

// The real print dialog over a print system of the test's own (an A4 queue, the default, and
// a Letter one), accepted as a teacher does: the graph goes on the assignment's paper, and
// the dialog opens on the file or the queue printed to last.
class GraphDialogQueues : public GraphDialogWindow
{
protected:
    static void SetUpTestSuite()
    {
        // One server serves the whole suite, and the first queue added is the default. A failure
        // is kept and turned into a skip in SetUp.
        s_server = std::make_unique<zvtest::CupsTestServer>();
        if (s_server->failure().isEmpty())
            s_server->addQueue(QStringLiteral("A4"), QStringLiteral("A4"), true)
                && s_server->addQueue(QStringLiteral("Letter"), QStringLiteral("Letter"));
    }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        GraphDialogWindow::SetUp();
        if (!s_server->failure().isEmpty())
            GTEST_SKIP() << "no print system of the test's own: " << s_server->failure().toStdString();
        // The assignment belongs to the whole process, so its paper and orientation are noted here
        // and put back in TearDown.
        m_paper = theGlobalObject.document().pageSizeId();
        m_orientation = theGlobalObject.document().orientation();
    }
    void TearDown() override
    {
        theGlobalObject.document().setPageSizeCode(m_paper);
        theGlobalObject.document().setOrientation(m_orientation);
        GraphDialogWindow::TearDown();
    }

    // What the print dialog showed when it opened: the queue chosen, the file named, and
    // the paper the printer held.
    struct Opened
    {
        QString queue;
        QString file;
        QPageSize::PageSizeId paper = QPageSize::Custom;
    };

    // Prints one graph through the real dialog: act chooses in it before it is accepted.
    Opened printOne(const std::function<void(QPrintDialog*)>& act)
    {
        Opened opened;
        // The dialog blocks inside printGraphs, so the timer has to run before that call; it then
        // fires in the dialog's own event loop.
        auto* timer = new QTimer;
        timer->setInterval(20);
        // opened is held by reference, which is sound because printGraphs returns after the dialog
        // has closed, while this frame still stands.
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before events are handled below, or the timer could fire again inside its
            // own handler and accept the dialog twice.
            timer->stop();
            timer->deleteLater();
            QApplication::processEvents();
            // The proposals are read before act runs, as its choices would replace them.
            opened.queue = zvtest::widget<QComboBox>(dialog, "printers")->currentText();
            opened.file = zvtest::widget<QLineEdit>(dialog, "filename")->text();
            opened.paper = dialog->printer()->pageLayout().pageSize().id();
            act(dialog);
            dialog->accept();
        });
        timer->start();
        window->printGraphs(false);
        return opened;
    }

    static void choose(QPrintDialog* dialog, const QString& entry)
    {
        auto* queues = zvtest::widget<QComboBox>(dialog, "printers");
        const int index = queues->findText(entry);
        // ASSERT leaves just this helper, so a missing entry is recorded as a failure and the
        // dialog is still accepted afterwards.
        ASSERT_GE(index, 0) << entry.toStdString() << " is not listed";
        queues->setCurrentIndex(index);
        QApplication::processEvents();
    }

    static QString pageSize(const QString& pdf)
    {
        return zvtest::runPoppler(QStringLiteral("pdfinfo"), { pdf })
            .section(QStringLiteral("Page size:"), 1)
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    static std::unique_ptr<zvtest::CupsTestServer> s_server;
    int m_paper = 0;
    int m_orientation = 0;
};

std::unique_ptr<zvtest::CupsTestServer> GraphDialogQueues::s_server;

TEST_F(GraphDialogQueues, PrintsOnTheAssignmentsPaperAndProposesWhereItPrintedLast)
{
    const QString toFile = QStringLiteral("Print to File (PDF)");
    theGlobalObject.document().setPageSizeCode(QPageSize::Letter);
    theGlobalObject.document().setOrientation(0);
    open();
    QTest::keyClicks(commandOf(row(0)), QStringLiteral("circle(2, 1, 3)"));
    const QString folder = QDir(zvtest::testTempDir()).filePath(QStringLiteral("graphs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString first = QDir(folder).filePath(QStringLiteral("circle.pdf"));

    // The first time: the print system's default queue, on the assignment's Letter paper.
    const Opened fresh = printOne([&](QPrintDialog* dialog) {
        choose(dialog, toFile);
        zvtest::widget<QLineEdit>(dialog, "filename")->setText(first);
    });
    EXPECT_EQ(fresh.queue, QStringLiteral("A4"));
    // The queue's own paper is A4, so Letter here must have come from the assignment.
    EXPECT_EQ(fresh.paper, QPageSize::Letter);
    ASSERT_TRUE(QFile::exists(first));
    // 8.5 by 11 inches at 72 points to the inch.
    EXPECT_EQ(pageSize(first), QStringLiteral("612 x 792 pts (letter)"));
    // A picture of the page, for a person to look at.
    zvtest::runPoppler(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
        QStringLiteral("-singlefile"), first,
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("graph-window-print-letter")) });

    // Then the file printed to last, and a queue chosen there is proposed the time after.
    const Opened again = printOne([&](QPrintDialog* dialog) { choose(dialog, QStringLiteral("Letter")); });
    EXPECT_EQ(again.queue, toFile);
    EXPECT_EQ(again.file, first);
    // Taking the output shows that the job reached this queue and was not written to the file
    // proposed a moment before.
    EXPECT_FALSE(s_server->takeOutput(QStringLiteral("Letter")).isEmpty());
    EXPECT_NEAR(s_server->lastJobPaper().width(), 612, 1.0);
    EXPECT_NEAR(s_server->lastJobPaper().height(), 792, 1.0);

    theGlobalObject.document().setPageSizeCode(QPageSize::A4);
    // Nothing is chosen this time: the dialog is accepted as it opened, so the proposed queue has
    // to print by itself.
    const Opened queue = printOne([](QPrintDialog*) {});
    EXPECT_EQ(queue.queue, QStringLiteral("Letter"));
    // The reverse of the first print: a Letter queue with an A4 assignment, and again the
    // assignment decides.
    EXPECT_EQ(queue.paper, QPageSize::A4);
    EXPECT_FALSE(s_server->takeOutput(QStringLiteral("Letter")).isEmpty());
    // A4 is 210 by 297 mm, which is 595.3 by 841.9 points; the tolerance of one point allows for
    // rounding.
    EXPECT_NEAR(s_server->lastJobPaper().width(), 595.3, 1.0);
    EXPECT_NEAR(s_server->lastJobPaper().height(), 841.9, 1.0);
}

} // namespace graphdialogtest

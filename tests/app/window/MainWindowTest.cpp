/*
 * Exercises the main window from outside: a test builds a window over the shared global document,
 * acts on its widgets, slots or the document itself, and compares what the window, the document,
 * the settings or the log then hold. Dialogs and message boxes are answered by functions put into
 * the dialog seams for a scope, so a test drives a modal choice without a person. The document,
 * preferences, log path and colour scheme are shared by the whole process, which is why the
 * fixture resets the first three around a test and tests that switch the scheme put it back to
 * light. Several tests also save pictures for a person to look at.
 */
#include "app/main/ZavoApplication.h"
#include "app/options/MQueryOptionsDialog.h"
#include "app/services/AfterFirstPaint.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MCachedSizeItemDelegate.h"
#include "app/state/ColorSchemePalette.h"
#include "app/views/MScreenAssignment.h"
#include "app/views/MScreenPage.h"
#include "app/window/MJustAHeadingDlg.h"
#include "app/window/MainWindow.h"
#include "app/window/MainWindowForm.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "tests/app/options/TallyTopic.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtGui/QFontMetrics>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zvtest;

namespace {

// A file that cannot be opened reads as empty text. The checks on the log count on this: a log
// that was removed and not written again simply does not contain the line looked for.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates a one-byte file of that name in the test's folder, because names of vanished files are
// dropped from the recent files. A failure to open is reported but does not stop the calling test.
QString touch(const QString& name)
{
    const QString path = QDir(testTempDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

// Takes the rows in list order with their indentation and blank spacers, so a comparison covers
// the layout of the list as well as its topics. Hidden items would be read too: a filter has to
// take rows out of the list, not merely hide them.
QStringList shownTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The names of the list that are cut: an item reaching past the list's visible width, or a
// text that neither fits its item on one line nor wraps onto more.
QStringList cutTopicNames(const QListWidget* list)
{
    // An empty result means that nothing is cut, so callers compare with an empty list and a
    // failure prints the names at fault with their widths.
    QStringList cut;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QString text = item->text().trimmed();
        // Blank rows separate the groups and have no text that could be cut.
        if (text.isEmpty())
            continue;
        // Measured with the item's own font, since rows need not share the list's font.
        const QFontMetrics metrics(item->font());
        // In viewport coordinates, so the right edge can be compared with the viewport's width
        // directly.
        const QRect place = list->visualItemRect(item);
        // The width is taken from the untrimmed text, because the indentation takes room on the
        // line too. A text of 200 px needs an item at least 206 px wide.
        const bool oneLine = metrics.horizontalAdvance(item->text()) + 6 <= place.width();
        // An item at least two text lines high is taken as wrapped. With a font height of 16 px
        // that is 32 px or more.
        const bool wraps = place.height() >= 2 * metrics.height();
        // QRect's right edge is left + width - 1, so an item filling a 300 px viewport from 0 ends
        // at 299 and passes. An item reaching past the viewport counts as cut even when its text
        // fits the item.
        if (place.right() > list->viewport()->width() || !(oneLine || wraps))
            cut << QStringLiteral("%1 in %2 px").arg(text).arg(place.width());
    }
    return cut;
}

// A fresh assignment, this build's edition and default preferences for every test; the
// log goes to the test's folder.
class MainWindowTest : public testing::Test
{
protected:
    // Leaves the shared objects in one known state before the window is built, since a window
    // reads them while it is constructed. The unchanged mark is set after the reset, so the test
    // starts unmodified whatever the reset leaves behind.
    void SetUp() override
    {
        theGlobalObject.preferences.setDefaults();
        theGlobalObject.productInfo.setBuildEdition();
        theGlobalObject.productInfo.setEdition(theGlobalObject.productInfo.edition);
        theGlobalObject.document().reset();
        theGlobalObject.document().markChanged(false);
        logPath = QDir(testTempDir()).filePath(QStringLiteral("debug.log"));
        theGlobalObject.log.setPath(CString(logPath));
    }
    void TearDown() override
    {
        // Waits for work still running in the thread pool before the log path, document and
        // preferences change, so that no pooled task outlives the state of its test.
        QThreadPool::globalInstance()->waitForDone();
        theGlobalObject.log.setPath(CString());
        theGlobalObject.document().reset();
        theGlobalObject.preferences.setDefaults();
    }
    MainWindowForm& form(MainWindow& w) { return *w.form(); }
    QString logPath;
};

// Checks the link between window and document in both directions: a change of the document reaches
// title, Save action and columns box, and a choice in the box reaches the document.
TEST_F(MainWindowTest, TitleAndStatusFollowTheDocument)
{
    MainWindow window;
    // The "[*]" is Qt's place for the modified mark. windowTitle() gives it back as written, so
    // this text is the same for a changed document and the mark itself is checked through
    // isWindowModified().
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Assignment[*] - Quintara Grade 6 Math"));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(form(window).statusNumQuestionsLabel->text(), QStringLiteral("0 question(s)"));
    EXPECT_EQ(form(window).statusNumSetsLabel->text(), QStringLiteral("Current question sets (0):"));
    EXPECT_FALSE(form(window).action("actionSave")->isEnabled());

    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    doc.markChanged(true);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(form(window).action("actionSave")->isEnabled());
    // The box counts from 0 and the columns from 1: two columns are index 1, and index 0 below
    // gives one column.
    EXPECT_EQ(window.columnsCombo()->currentIndex(), 1) << "the columns box follows the document";

    window.columnsCombo()->setCurrentIndex(0);
    EXPECT_EQ(doc.columnCount(), 1) << "and the document follows the box";
}

TEST_F(MainWindowTest, WindowLeavesTheChangeListWhenDestroyed)
{
    MDocument& doc = theGlobalObject.document();
    {
        // The window lives only in this block, so both marks below are made after its destructor
        // has run. There is no value to compare afterwards; the test passes by getting through
        // them.
        MainWindow window;
        // A nonzero id shows that the window did enter the change list; without that the rest of
        // the test would prove nothing.
        EXPECT_NE(window.docChangedId(), 0);
    }
    doc.markChanged(true); // would reach a dead window if the entry were still there
    doc.markChanged(false);
    SUCCEED();
}

TEST_F(MainWindowTest, FormHasItsMenusAndUnclosableDock)
{
    MainWindow window;
    QStringList fileMenu;
    // Separators are written as "|" so that the grouping is compared along with the order. Hidden
    // actions are skipped; the menu also holds the entries for recent files, which do not belong
    // to the expected list.
    for (QAction* action : form(window).menuFile->actions())
        if (action->isVisible())
            fileMenu << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(fileMenu, QStringList({ "New", "Open...", "Merge...", "Save", "Save As...", "|", "Print...",
                                      "Print to PDF...", "Page setup...", "|", "E&xit" }));
    EXPECT_FALSE(form(window).dockWidget->features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(form(window).dockWidget->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(form(window).mainToolBar->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_FALSE(form(window).splitter->childrenCollapsible());
    EXPECT_EQ(form(window).action("actionAbout")->text(), QStringLiteral("About Quintara Grade 6 Math..."));
    EXPECT_EQ(form(window).action("actionPrint")->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_NE(window.findChild<QWidget*>("ScrambleChoicesToolbarButton"), nullptr);
    EXPECT_FALSE(QIcon(QStringLiteral(":/res/Toolbar/Print Dark.svg")).isNull());

    // The slot is called directly with the state the action would pass. Large is 32 px and small
    // 16 px, and the checks look at the tool bar, a dock button and the scramble button because
    // all of them have to follow.
    window.on_actionLargeToolbarIcons_triggered(true);
    EXPECT_EQ(form(window).mainToolBar->iconSize(), QSize(32, 32));
    EXPECT_EQ(form(window).onePageLonger->iconSize(), QSize(32, 32));
    window.on_actionLargeToolbarIcons_triggered(false);
    EXPECT_EQ(window.scrambleButton()->iconSize(), QSize(16, 16));
}

// Every icon of an action or of a dock button is drawn in dark ink on the light scheme and in
// light ink on the dark one, so that none disappears into its tool bar or menu.
TEST_F(MainWindowTest, EveryIconStandsOutInBothSchemes)
{
    MainWindow window;
    // Gathered from the form rather than listed by name, so an action that gains an icon later is
    // checked without a change here.
    QList<QAction*> iconActions;
    for (QAction* action : form(window).actions)
        if (!action->icon().isNull())
            iconActions << action;
    // Keeps the loops below from passing on an empty or nearly empty list.
    ASSERT_GE(iconActions.size(), 20);
    const QList<QToolButton*> dockButtons
        = { form(window).onePageShorter, form(window).onePageLonger, form(window).respaceWithinEachPage };
    // Dark comes first, so the loop ends with the light scheme in force for the tests that follow.
    for (const bool dark : { true, false }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        // Lets the window handle the change of scheme before its icons are read.
        QCoreApplication::processEvents();
        // Gray runs from dark to light, and the band from 100 to 160 fails in both schemes: ink of
        // gray 130 is refused on dark and on light. A negative value fails in both as well, hence
        // the explicit lower bound on the light side.
        const auto standsOut = [dark](const QIcon& icon) {
            const int gray = zvtest::iconInkGray(icon);
            return dark ? gray > 160 : (gray >= 0 && gray < 100);
        };
        for (QAction* action : iconActions)
            EXPECT_TRUE(standsOut(action->icon())) << action->objectName().toStdString() << (dark ? " dark" : " light");
        for (QToolButton* button : dockButtons)
            EXPECT_TRUE(standsOut(button->icon())) << button->objectName().toStdString() << (dark ? " dark" : " light");
    }
}

TEST_F(MainWindowTest, TopicListFiltersInBothOrders)
{
    MainWindow window;
    QListWidget* list = form(window).listWidget;
    // Index 1 is the suggested order, with chapters as headings; index 0, used further down, is
    // the sorted index.
    form(window).listOrder->setCurrentIndex(1);
    QStringList all = shownTexts(list);
    ASSERT_EQ(all.size(), 128 + 4) << "129 rows less the last blank, then the tail";
    // The last five rows are the final topic and then the tail of four: a blank, the dashes, a
    // blank and the row for an own question.
    EXPECT_EQ(all.mid(all.size() - 5), QStringList({ "   Drawing box plots", "", "- - - - - - - - - - - - - - - - - - - - - - -",
                                                     "", "Enter your own question" }));

    struct Case
    {
        const char* filter;
        QStringList expected;
    };
    // Words match in any case and as parts of words, and each has to occur in the topic's name or
    // its chapter's. "ratio" therefore brings in the whole chapter of "Operations", which contains
    // it, while under "Equations as Relationships between Two Variables" only the topic that has
    // the word itself remains. In "RATIOS compar" the chapter satisfies the first word and a
    // single topic the second.
    const Case cases[] = {
        { "RATIOS compar", { "Ratios", "   Comparing ratios" } },
        { "ratio",
          { "Ratios", "   Introduction to ratios", "   Equivalent ratios", "   Part-part-whole ratios",
            "   Comparing ratios", "", "Numeric Expressions, Exponents, and the Order of Operations",
            "   Writing numeric expressions", "   Numeric expressions with exponents",
            "   Properties of addition and multiplication", "   Numeric expressions and the order of operations",
            "   Distributive property with area diagrams, numeric", "   Distributive property, numeric", "",
            "Equations as Relationships between Two Variables", "   Equivalent ratio equations" } },
        { "zzzz", { "No topics match your search terms", "Enter your own question" } },
    };
    for (const Case& c : cases) {
        form(window).searchFilter->setText(QString::fromLatin1(c.filter));
        QStringList shown = shownTexts(list);
        // With matches the list ends in its four tail rows, which are cut off here: the first
        // filter shows 6 rows, of which 2 are compared. Without a match it has just the notice and
        // the own-question row, and those two are compared as they are.
        if (shown.size() > 2)
            shown = shown.mid(0, shown.size() - 4);
        EXPECT_EQ(shown, c.expected) << c.filter;
    }
    // The last filter above matched nothing, so the notice is the row on show here. Red is its
    // colour on the light scheme; the dark one uses another.
    EXPECT_EQ(window.noMatchItem()->foreground().color(), QColor(Qt::red));

    // Each word matches the topic's name or its chapter's.
    form(window).listOrder->setCurrentIndex(0);
    // Neither name has both words: "decimal" comes from the heading "Decimal arithmetic" and
    // "multiplication" from the topics below it.
    form(window).searchFilter->setText(QStringLiteral("decimal multiplication"));
    EXPECT_TRUE(shownTexts(list).contains(QStringLiteral("   Multiplication")))
        << shownTexts(list).join('|').toStdString();
    EXPECT_EQ(shownTexts(list).mid(0, 4), QStringList({ "Decimal arithmetic", "   Multiplication",
                                             "   Multiplication with area diagrams",
                                             "   Multiplication with equivalent fractions" }));
    form(window).listOrder->setCurrentIndex(1);

    // The index order: groups sorted, each with its sorted entries indented below.
    form(window).searchFilter->setText(QStringLiteral("hanger"));
    // The order is switched while the filter is set, so this also checks that rebuilding the list
    // in another order applies the filter again. The same topic may stand under more than one
    // heading in this order.
    form(window).listOrder->setCurrentIndex(0);
    EXPECT_EQ(shownTexts(list).mid(0, 4),
              QStringList({ "Equations", "   Hanger diagrams", "Inequalities", "   Hanger diagrams" }));
    EXPECT_EQ(theGlobalObject.preferences.SortBy, 0);
    // Read from the stored settings, not from the preferences in memory, to show that the choice
    // was written without waiting for the window to close.
    QSettings settings;
    EXPECT_EQ(settings.value("Defaults/Sort By").toInt(), 0) << "choosing the order saves it at once";
    // Every topic of the catalogue is registered: none of its entries is shown in italics.
    form(window).listOrder->setCurrentIndex(1);
    form(window).searchFilter->clear();
    for (int i = 0; i < list->count(); ++i) {
        // Three leading spaces mark a topic; headings, blanks and the tail start otherwise and are
        // passed over.
        if (list->item(i)->text().startsWith(QStringLiteral("   ")))
            EXPECT_FALSE(list->item(i)->font().italic()) << list->item(i)->text().toStdString();
    }
}

// On a wide screen the side panel starts wide enough for every title of the topic list in
// either order (or the title wraps): nothing hides behind a sideways scroll bar. The topic
// list takes the height the empty set list does not need. Pictured light and dark.
// The outline under the pointer goes with the pointer: onto the topic list, nothing stays.
TEST_F(MainWindowTest, HoverOutlineLeavesWithThePointer)
{
    MainWindow window;
    // Gives the page questions, so that there is something to outline under the pointer.
    addTallySet(6, 71);
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MScreenAssignment* view = form(window).scrollAreaWidgetContents;
    MScreenPage* page = view->pageWidget(1);
    ASSERT_NE(page, nullptr);
    // Moves the pointer down the page in steps of 8 px, a quarter of the width in, and stops at
    // the first outline. The test thus needs no knowledge of where the questions are placed; the
    // assertion below catches a walk that found nothing.
    for (int y = 0; y < page->height() && page->outlineRect().isNull(); y += 8)
        movePointer(page, QPoint(page->width() / 4, y));
    ASSERT_FALSE(page->outlineRect().isNull()) << "something on the page is outlined under the pointer";

    // The pointer goes to another widget of the same window, so the page has to notice the leaving
    // by itself; the window neither closes nor loses its place on the screen.
    movePointer(form(window).listWidget, form(window).listWidget->rect().center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->outlineRect().isNull()) << "the outline stays after the pointer left the view";
}

TEST_F(MainWindowTest, SidePanelShowsWholeTitlesAndGivesTheTopicsTheHeight)
{
    // Each scheme gets a window of its own, built after the switch, so its starting width is
    // worked out under that scheme.
    for (const bool dark : { false, true }) {
        ZQt::setColorScheme(dark ? ZQt::ColorScheme::Dark : ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
        MainWindow window;
        window.resize(1600, 1000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Gives layouts that run after the window is exposed time to settle before widths are
        // measured.
        QTest::qWait(50);
        QListWidget* list = form(window).listWidget;
        for (const int order : { 0, 1 }) {
            form(window).listOrder->setCurrentIndex(order);
            QCoreApplication::processEvents();
            // A maximum of 0 means there is nothing to scroll to sideways. The names are still
            // checked one by one, because a text can be cut inside its item without making the
            // list wider.
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "order " << order;
            EXPECT_EQ(cutTopicNames(list), QStringList()) << "order " << order;
        }
        EXPECT_GT(list->height(), 2 * form(window).currentGenerators->height()) << "the topic list gets the height";
        EXPECT_TRUE(saveSheet(window.grab().toImage(),
            QStringLiteral("main-window-side-panel-%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
    }
    // The loop ends on the dark scheme, which holds for the whole application and would carry over
    // into later tests.
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
}

// The topic list wraps its texts, so each width it is laid out at before the first paint
// measures all of them again. The list is taller than the window, and its scroll bar is
// there from its first layout rather than arriving after it and narrowing the texts; once
// the window has painted, a filter that leaves a few topics takes the bar away.
TEST_F(MainWindowTest, TopicListIsLaidOutAtOneWidthBeforeTheFirstPaint)
{
    // Stands in for the list's delegate and passes sizes on unchanged, noting the widths it is
    // asked for. The list thus lays out as it would without the recording.
    class WidthsAsked : public MCachedSizeItemDelegate
    {
    public:
        using MCachedSizeItemDelegate::MCachedSizeItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            // A request without a valid rectangle says nothing about the width of the layout and
            // is not counted, nor is anything asked once the window has painted.
            if (!painted && option.rect.isValid())
                widths.insert(option.rect.width());
            return MCachedSizeItemDelegate::sizeHint(option, index);
        }
        // Mutable because sizeHint is const in the base class, yet has to record. A set is enough,
        // as the test asks how many different widths there were and not how often each came up.
        mutable QSet<int> widths;
        bool painted = false;
    };
    MainWindow window;
    window.resize(1000, 700);
    QListWidget* list = form(window).listWidget;
    // Made a child of the list, since setItemDelegate does not take ownership of a delegate.
    auto* asked = new WidthsAsked(list);
    list->setItemDelegate(asked);
    // Registered before the window is shown, so the first paint cannot come and go unnoticed.
    AfterFirstPaint::run(&window, [asked] { asked->painted = true; });
    QCoreApplication::processEvents(); // the queued settings load, as the program starts
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([asked] { return asked->painted; }));
    // The count must be exactly 1. Two or more mean that the texts were measured again at another
    // width, and 0 would mean that the delegate was not asked at all, so the test cannot pass
    // without having measured something.
    EXPECT_EQ(asked->widths.size(), 1) << "widths asked: " << QStringList([asked] {
        QStringList texts;
        for (int w : asked->widths)
            texts << QString::number(w);
        return texts;
    }()).join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());

    // Filtering comes after the paint, so the widths asked for now no longer count, and the scroll
    // bar is free to go once the few rows fit.
    form(window).searchFilter->setText(QStringLiteral("box plots"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, KeysInTheFilterMoveThroughTheListAndActivate)
{
    MainWindow window;
    QListWidget* list = form(window).listWidget;
    QLineEdit* filter = form(window).searchFilter;
    // Starts on the row before the last: the first Down reaches the last row and the second has to
    // stay there. Up from row 0 below checks the other end.
    list->setCurrentRow(list->count() - 2);
    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), list->count() - 1) << "never past the last row";
    list->setCurrentRow(0);
    QTest::keyClick(filter, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 0);

    // A chapter heading of the suggested order.
    form(window).listOrder->setCurrentIndex(1);
    // The exact match finds the heading alone; topics with the word in their names are indented
    // and do not equal it.
    const QList<QListWidgetItem*> heading = list->findItems(QStringLiteral("Ratios"), Qt::MatchExactly);
    ASSERT_EQ(heading.size(), 1);
    list->setCurrentItem(heading[0]);
    int notices = 0;
    // Counts heading notices and leaves other dialogs uncounted. It returns 0 without accepting
    // the notice, so the preference keeps its value until the test sets it to 0 itself.
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* d) {
                        notices += qobject_cast<MJustAHeadingDlg*>(d) != nullptr;
                        return 0;
                    }));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(notices, 1);
    theGlobalObject.preferences.WarnOnHeadingClick = 0;
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(notices, 1) << "switched off, a heading does nothing at all";
    // Neither press of Return on the heading may have added a set.
    EXPECT_EQ(theGlobalObject.document().questionSetCount(), 0);
}

// Double-clicks in the topic list, as a teacher meets them: a heading gets the heading
// notice until its box is left ticked and accepted; a topic this build does not offer is told
// as unavailable every time, however the heading notice was answered; an offered topic opens
// its options.
TEST_F(MainWindowTest, DoubleClickedHeadingsGetTheirNoticeAndTopicsTheirDialogs)
{
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    form(window).listOrder->setCurrentIndex(1);
    QListWidget* list = form(window).listWidget;

    // Dialogs and message boxes are written to this one list, so a step sees an unexpected window
    // as well as a missing one.
    QStringList events;
    ScopedSeam exec(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* d) {
        events << (qobject_cast<MQueryOptionsDialog*>(d) ? QStringLiteral("options dialog")
                                                          : QString::fromLatin1(d->metaObject()->className()));
        // The notice is really accepted through its OK button, because accepting is what stores
        // the box and makes the second visit to the heading silent.
        if (auto* notice = qobject_cast<MJustAHeadingDlg*>(d)) {
            const auto* box = notice->findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
            EXPECT_EQ(notice->windowTitle(), QStringLiteral("Not a Topic"));
            EXPECT_TRUE(box->isChecked());
            EXPECT_TRUE(saveSheet(notice->grab().toImage(), QStringLiteral("not-a-topic-notice.png")));
            // OK with the box as it came.
            notice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return notice->result();
        }
        // Any other dialog is refused, so opening a topic's options leaves the document empty, as
        // the last check expects.
        return int(QDialog::Rejected);
    }));
    // A message box joins the list as "icon|title|text". None of the steps below expects one, so
    // its appearance fails the comparison.
    ScopedSeam message(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
                                                 [&](QWidget*, int icon, const QString& title, const QString& text) {
                                                     events << QStringLiteral("%1|%2|%3").arg(icon).arg(title, text);
                                                     EXPECT_TRUE(saveMessageBoxPicture(
                                                         icon, title, text, QStringLiteral("topic-not-offered.png")));
                                                 }));
    struct Step
    {
        const char* row;
        QString shown; // the dialog's class or the message box, empty for nothing at all
    };
    // The order matters: the first "Polyhedra" shows the notice and its OK turns the warning off,
    // so the second shows nothing. The topics after it show that this silences headings alone.
    const Step steps[] = {
        { "   Nets and surface area", QStringLiteral("options dialog") },
        { "Polyhedra", QStringLiteral("MJustAHeadingDlg") },
        { "Polyhedra", QString() },
        { "   Identifying invalid nets", QStringLiteral("options dialog") },
        { "   Absolute values", QStringLiteral("options dialog") },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        const QList<QListWidgetItem*> found = list->findItems(QLatin1String(step.row), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // A row outside the visible part has no place to click on, so it is brought into view
        // first.
        list->scrollToItem(found[0]);
        QCoreApplication::processEvents(); // the scroll lands before the rectangle is read
        events.clear();
        // A double click as the platform delivers it: a click, then the second press as a
        // double click.
        const QPoint at = list->visualItemRect(found[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        secondClickOfDoubleClick(list->viewport(), at);
        // The whole list is compared, so a double click that opened its dialog twice would fail
        // here too.
        EXPECT_EQ(events, step.shown.isEmpty() ? QStringList() : QStringList({ step.shown }));
    }
    EXPECT_EQ(theGlobalObject.preferences.WarnOnHeadingClick, 0) << "turned off only by the heading notice's OK";
    EXPECT_EQ(theGlobalObject.document().questionSetCount(), 0) << "the options were cancelled";
}

TEST_F(MainWindowTest, NotATopicNoticeStoresItsBoxOnlyWhenAccepted)
{
    struct Case
    {
        bool checked;
        bool accept;
        int expected;
    };
    // The preference turns to 0 for a ticked box that is accepted. An unticked box and a cancelled
    // notice both leave the 1 it started from.
    for (const Case c : { Case { true, true, 0 }, Case { false, true, 1 }, Case { true, false, 1 } }) {
        theGlobalObject.preferences.WarnOnHeadingClick = 1;
        // Stores the 1 before each case. Otherwise the 0 stored by the first case would still be
        // there, and a later case that saves nothing would read it back.
        theGlobalObject.preferences.save();
        MJustAHeadingDlg notice(nullptr);
        EXPECT_FALSE(notice.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_TRUE(notice.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
        notice.findChild<QCheckBox*>("dontShowAgain")->setChecked(c.checked);
        c.accept ? notice.accept() : notice.reject();
        EXPECT_EQ(theGlobalObject.preferences.WarnOnHeadingClick, c.expected);
        // A second object filled from the stored settings shows what the next run would find,
        // independent of the global preferences. The defaults come first so that a value missing
        // from the store is still defined.
        MPreferences stored;
        stored.setDefaults();
        stored.load();
        EXPECT_EQ(stored.WarnOnHeadingClick, c.expected) << "saved when it changed";
    }
}

// Answers the options dialogs in turn: the first with a quantity of 2, each with the next
// button of the list.
struct OptionsTeacher
{
    // Object names of the buttons to press, one per dialog in the order in which they open.
    QStringList buttons;
    // The quantity each dialog came up with, noted before it is touched; its size also tells which
    // dialog is being answered.
    QList<int> seenQuantities;

    int operator()(QDialog* d)
    {
        // The cast is not checked, so this may answer only seams through which nothing but options
        // dialogs come.
        auto* dialog = static_cast<MQueryOptionsDialog*>(d);
        d->show();
        // Asked first because a dialog whose samples are already there would not send the signal
        // again, and the wait would run its full 10 seconds.
        if (dialog->samplesPending()) {
            QSignalSpy spy(dialog, &MQueryOptionsDialog::samplesFinished);
            spy.wait(10000);
        }
        seenQuantities << dialog->quantity;
        // The entry for this dialog was just added, so a size of 1 means the first one. Later
        // dialogs are left alone, to show whether they took over the 2 by themselves.
        if (seenQuantities.size() == 1)
            d->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QStringLiteral("2"));
        // The entry for this dialog sits at the size less one. Past the end of the list the answer
        // is Cancel, so a run of dialogs that goes on longer than planned still ends.
        const QString button = buttons.value(seenQuantities.size() - 1, QStringLiteral("cancel"));
        QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        return d->result();
    }
};

TEST_F(MainWindowTest, AddingSetsWithOkAndWithAddAndContinue)
{
    // The topic is made by class name at run time, so the name has to be registered before an item
    // for it can work.
    ASSERT_NE(findRuntimeClass(CString("TallyGenerator")), nullptr);
    MainWindow window;
    // The item is not put into the list, so the test owns it and has to keep it alive while it is
    // activated.
    std::unique_ptr<QListWidgetItem> tally(window.makeTopicItem(QStringLiteral("Tally"), CString("TallyGenerator")));
    MDocument& doc = theGlobalObject.document();
    struct Case
    {
        QStringList buttons;
        int setsAdded;
    };
    // "Add and continue" opens the dialog again after adding. Three of them and a Cancel make four
    // dialogs and three sets: Cancel drops the open dialog and not the sets already added.
    const Case cases[] = {
        { { "ok" }, 1 },
        { { "cancel" }, 0 },
        { { "addContinue", "addContinue", "addContinue", "cancel" }, 3 },
    };
    for (const Case& c : cases) {
        doc.reset();
        OptionsTeacher teacher { c.buttons, {} };
        // Passed by reference because std::function would otherwise keep its own copy of the
        // teacher, and the quantities seen would be lost to the check below.
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
        window.on_listWidget_itemActivated(tally.get());
        ASSERT_EQ(doc.questionSetCount(), c.setsAdded) << c.buttons.join(',').toStdString();
        for (int i = 0; i < doc.questionSetCount(); ++i)
            EXPECT_EQ(doc.questionSetAt(i)->questionCount(), 2);
        if (c.setsAdded == 3) {
            // The first dialog starts at 0 and is given 2; the other three come up with 2. The
            // three sets of 2 questions make the 6 in the status text.
            EXPECT_EQ(teacher.seenQuantities, QList<int>({ 0, 2, 2, 2 })) << "each next dialog shows the last count";
            EXPECT_EQ(form(window).currentGenerators->count(), 3);
            EXPECT_EQ(form(window).statusNumQuestionsLabel->text(), QStringLiteral("6 question(s)"));
            EXPECT_TRUE(window.isWindowModified());
        }
    }
}

// On the first run (no stored window layout) the side panel opens as wide as its longest
// title and keeps that width while the teacher searches the list, opens options dialogs
// (OK and Cancel) from it and clears the search: no relayout of the window narrows it, and no
// name is cut.
TEST_F(MainWindowTest, SidePanelKeepsItsWidthThroughSearchesAndOptionsDialogs)
{
    // Takes out a layout that a window may have stored earlier, since a stored splitter position
    // would decide the width in place of the titles.
    QSettings settings;
    for (const char* key : { "mwGeometry", "mwState", "dwSplitterGeometry", "dwSplitterState" })
        settings.remove(QLatin1String(key));
    MainWindow window;
    QCoreApplication::processEvents(); // the queued settings load, as the program starts
    window.resize(1920, 1050);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QListWidget* list = form(window).listWidget;
    // The width every later step is held to, taken once the window has settled in its final size.
    const int opened = list->width();
    ASSERT_EQ(cutTopicNames(list), QStringList());
    std::unique_ptr<QListWidgetItem> tally(window.makeTopicItem(QStringLiteral("Tally"), CString("TallyGenerator")));
    // Makes a step that answers one options dialog. The teacher is new each time, so each dialog
    // is a first one and gets a quantity of 2, and the seam is undone as soon as the dialog is
    // closed.
    auto dialog = [&](const char* button) {
        return [&window, &tally, button] {
            OptionsTeacher teacher { { QLatin1String(button) }, {} };
            ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
            window.on_listWidget_itemActivated(tally.get());
        };
    };
    auto search = [&](const char* text) {
        return [&window, text] { window.form()->searchFilter->setText(QLatin1String(text)); };
    };
    // The dialogs are opened both with the full list and with a filtered one, because adding a set
    // and shortening the list are both occasions for a new layout.
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "options dialog, Cancel", dialog("cancel") },
        { "options dialog, OK", dialog("ok") },
        { "searched for box plots", search("box plots") },
        { "options dialog, OK, while searching", dialog("ok") },
        { "search cleared", search("") },
        { "options dialog, OK, again", dialog("ok") },
    };
    for (const auto& [name, run] : steps) {
        run();
        QTest::qWait(50);
        EXPECT_EQ(list->width(), opened) << name;
        EXPECT_EQ(cutTopicNames(list), QStringList()) << name;
    }
    // Three of the six steps answer OK; the cancelled dialog and the searches add nothing.
    EXPECT_EQ(theGlobalObject.document().questionSetCount(), 3);
}

TEST_F(MainWindowTest, AFactoryThatGivesNothingIsReported)
{
    MainWindow window;
    // A registered class that is no question set stands for a topic that cannot be made.
    std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(QStringLiteral("Broken"), CString("MExpQuestion")));
    ASSERT_NE(findRuntimeClass(CString("MExpQuestion")), nullptr);
    QStringList messages;
    ScopedSeam seam(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
                                              [&](QWidget*, int, const QString& title, const QString& text) {
                                                  messages << title << text;
                                              }));
    // The registered class does exist, so the lookup succeeds and the failure has to be noticed
    // when the object turns out not to be a question set.
    window.on_listWidget_itemActivated(item.get());
    EXPECT_EQ(messages, QStringList({ "Quintara Grade 6 Math",
                                      "Could not create question generator. The topic may be unavailable." }));
    EXPECT_EQ(theGlobalObject.document().questionSetCount(), 0);
}

// A stored size and place from another run (a larger screen, or 100 % where this run is at
// 200 %) open fitted to the screen the window opens on: as large as its available area at
// most and inside it. A stored geometry that fits is kept as it was.
TEST_F(MainWindowTest, AStoredWindowGeometryIsFittedToTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // A size the window can take on this screen, its layout's least at most.
    const QSize half = (available.size() / 2).expandedTo(MainWindow().minimumSizeHint());
    // Leaves more than 20 px of room each way, since the case that fits is placed 10 and 12 px in
    // from the corner.
    ASSERT_TRUE(available.width() > half.width() + 20 && available.height() > half.height() + 20);
    struct Case
    {
        const char* name;
        QRect stored; // the window's own rectangle in the run that stored it
        bool kept;
    };
    // On an available area of 1920 x 1040 the first case asks for 2880 x 1560, which must shrink.
    // The third has a size that fits but starts 500 px beyond the right edge, so it must only
    // move.
    const Case cases[] = {
        { "larger than the screen", QRect(available.topLeft() + QPoint(40, 30), available.size() * 3 / 2), false },
        { "fits", QRect(available.topLeft() + QPoint(10, 12), half), true },
        { "beyond the right edge", QRect(available.right() + 500, available.top() + 10, half.width(), half.height()),
            false },
    };
    for (const Case& c : cases) {
        QByteArray stored;
        {
            // A window that is sized and placed but not shown produces the stored bytes, so they
            // have the form that Qt's own restore reads.
            MainWindow before;
            before.resize(c.stored.size());
            before.move(c.stored.topLeft());
            stored = before.saveGeometry();
        }
        QSettings().setValue(QStringLiteral("mwGeometry"), stored);
        MainWindow window;
        window.loadSettings();
        window.applicationStartup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        // The frame is checked, title bar and borders included, as a window whose contents alone
        // fit could still have its title bar out of reach.
        EXPECT_TRUE(available.contains(frame)) << c.name << ": " << frame.x() << "," << frame.y() << " "
                                               << frame.width() << "x" << frame.height();
        if (c.kept) {
            // A second window restored by Qt alone gives the expected place. Comparing with it
            // rather than with the stored rectangle allows for any shift the restore itself makes.
            MainWindow plain;
            plain.restoreGeometry(stored);
            plain.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
            EXPECT_EQ(window.geometry(), plain.geometry()) << c.name << ": as restored before";
            EXPECT_EQ(window.geometry().size(), c.stored.size()) << c.name;
        } else if (c.stored.width() <= available.width()) {
            // The stored width fits the screen, so the fitting may change the place but not the
            // size.
            EXPECT_EQ(window.geometry().size(), c.stored.size()) << c.name << ": only moved";
        }
        if (!c.kept && c.stored.width() > available.width())
            EXPECT_TRUE(window.grab().save(QDir(QCoreApplication::applicationDirPath())
                                               .filePath(QStringLiteral("window-fitted-to-screen.png"))));
        window.close();
    }
}

TEST_F(MainWindowTest, WindowSettingsAndRecentFilesSurviveARestart)
{
    QStringList files;
    for (int i = 0; i < 6; ++i) // a name's "&" is shown, not taken as a shortcut mark
        files << touch(i == 1 ? QStringLiteral("Brüche & Anteile.zv-qg6") : QStringLiteral("a%1.zv-qg6").arg(i));
    {
        MainWindow first;
        first.loadSettings();
        EXPECT_TRUE(first.startMaximized()) << "no stored geometry: the first run";
        EXPECT_TRUE(first.lastDir().isEmpty());
        EXPECT_EQ(first.zoomCombo()->currentData().toInt(), 100);
        // The latest file goes to the top, so adding them from last to first leaves the list in
        // the order of the files, with files[0] on top.
        for (int i = files.size() - 1; i >= 0; --i)
            first.setCurrentFile(files[i]);
        first.setCurrentFile(files[0]); // again: one entry, at the top
        // A zoom other than the 100 it started with, so that finding 25 in the second window
        // proves it was restored.
        first.zoomCombo()->setCurrentIndex(first.zoomCombo()->findData(25));
        first.saveSettings();
    }
    // Removed between the two runs, while it is still in the stored settings, so the second window
    // has to notice on loading.
    QFile::remove(files[5]);
    MainWindow second;
    second.loadSettings();
    EXPECT_FALSE(second.startMaximized());
    EXPECT_EQ(second.recentFiles(), files.mid(0, 5)) << "a vanished file is dropped";
    EXPECT_EQ(second.zoomCombo()->currentData().toInt(), 25);
    EXPECT_EQ(second.lastDir(), QFileInfo(files[0]).absolutePath());
    // Recent files are recognised by the "&" and digit in front. Four are shown although five are
    // remembered, and an "&" inside a name is doubled so that the menu shows it as a character.
    QStringList shown;
    for (QAction* action : form(second).menuFile->actions())
        if (action->isVisible() && action->text().startsWith('&'))
            shown << action->text();
    EXPECT_EQ(shown, QStringList({ "&1 a0.zv-qg6", QStringLiteral("&2 Brüche && Anteile.zv-qg6"), "&3 a2.zv-qg6",
                         "&4 a3.zv-qg6" }));

    QSettings settings;
    // 90 is none of the zoom items, so the window falls back to 100 %.
    settings.setValue("zoom", 90);
    // One path that does not exist and one that exists but is a folder: both must be left out.
    settings.setValue("recentFiles", QStringList({ QDir(testTempDir()).filePath("gone"), testTempDir() }));
    MainWindow third;
    third.loadSettings();
    EXPECT_EQ(third.zoomCombo()->currentData().toInt(), 100) << "no such zoom item";
    EXPECT_TRUE(third.recentFiles().isEmpty()) << "missing files and folders are never offered";
}

TEST_F(MainWindowTest, CommandLineOpensASavedAssignment)
{
    MDocument& doc = theGlobalObject.document();
    doc.questionSets.AddTail(new TallyGenerator);
    const QString path = QDir(testTempDir()).filePath("saved.zv-qg6");
    ASSERT_TRUE(doc.saveToFile(path));
    // Empties the document again, so that a set found in the cases below can only have come from
    // the file.
    doc.reset();

    struct Case
    {
        QStringList arguments;
        int sets;
        bool logged;
    };
    // A name relative to the folder the program starts in is the same file as its full path:
    // the recent files, which held it from an earlier run, list it once, by its full path.
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(testTempDir()));
    // The folder has to exist, as some systems resolve "sub/.." by really passing through it.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("sub")));
    // An empty argument opens nothing and logs nothing. The other three name one file in different
    // ways and must end in the same full path.
    const Case cases[] = {
        { { "program", "" }, 0, false },
        { { "program", path }, 1, true },
        { { "program", "saved.zv-qg6" }, 1, true },
        { { "program", "./sub/../saved.zv-qg6" }, 1, true },
    };
    for (const Case& c : cases) {
        doc.reset();
        doc.markChanged(false);
        // The log is removed so that a line found in it was written by this case and not by the
        // one before.
        QFile::remove(logPath);
        QSettings().setValue(QStringLiteral("recentFiles"), QStringList({ path }));
        ScopedSeam seam(MainWindow::arguments, std::function<QStringList()>([&] { return c.arguments; }));
        MainWindow window;
        // Settings come before the startup, so the opened file meets a recent list that already
        // has it; an entry under a second spelling would then show as a duplicate.
        window.loadSettings();
        window.completeStartup();
        EXPECT_EQ(doc.questionSetCount(), c.sets);
        EXPECT_EQ(readAll(logPath).contains("Opening assignment passed as command line parameter"), c.logged);
        if (c.sets) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("saved.zv-qg6[*] - Quintara Grade 6 Math"));
            // Opening a file fills the document, but that must not count as an edit.
            EXPECT_FALSE(window.isWindowModified());
            EXPECT_EQ(window.recentFiles(), QStringList({ path })) << c.arguments.join(' ').toStdString();
            EXPECT_EQ(window.currentFile(), path);
        }
    }
    QDir::setCurrent(startedIn);
}

TEST_F(MainWindowTest, ClosingAModifiedAssignmentAsksAndCancelKeepsEverything)
{
    MainWindow window;
    window.show();
    theGlobalObject.document().questionSets.AddTail(new TallyGenerator);
    theGlobalObject.document().markChanged(true);
    int asked = 0;
    ScopedSeam seam(MainWindow::askYesNoCancel, std::function<int(QWidget*, const QString&, const QString&)>(
                                                    [&](QWidget*, const QString&, const QString&) {
                                                        ++asked;
                                                        // The answer for Cancel: the close is refused and
                                                        // the set stays in the document.
                                                        return 2;
                                                    }));
    // QWidget::close() returns false when the window turns the close down.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(theGlobalObject.document().questionSetCount(), 1);
    EXPECT_FALSE(QSettings().contains("mwGeometry")) << "nothing written";
}

TEST_F(MainWindowTest, EscapingExceptionIsLoggedAndTheTeacherIsToldOnce)
{
    MainWindow window;
    int told = 0;
    // Runs for each escaped exception and passes it on to the window. It counts its own calls, so
    // the test can tell that the window, not the hook, keeps the message to one.
    ScopedSeam hook(ZavoApplication::faultHook, std::function<void()>([&] {
                        ++told;
                        window.offerToSaveAfterFault();
                    }));
    QStringList messages;
    ScopedSeam seam(DialogSeams::message, std::function<void(QWidget*, int, const QString&, const QString&)>(
                                              [&](QWidget*, int, const QString&, const QString& text) { messages << text; }));
    // Installed before the first throw so that the faults reach the test's log, and taken out
    // again before the log is read.
    installLogMessageHandler(&theGlobalObject.log);
    // False stands for an event whose handling threw. One case throws a standard exception, whose
    // text is logged, and one throws a plain number, which has no text to give; the third shows
    // that a normal result passes through.
    EXPECT_FALSE(ZavoApplication::deliverGuarded([]() -> bool { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(ZavoApplication::deliverGuarded([]() -> bool { throw 7; }));
    EXPECT_TRUE(ZavoApplication::deliverGuarded([] { return true; }));
    // Runs whatever was queued by the faults before the messages are counted.
    QCoreApplication::processEvents();
    qInstallMessageHandler(nullptr);
    const QString log = readAll(logPath);
    EXPECT_TRUE(log.contains("(!) Unhandled exception in event handler: boom")) << log.toStdString();
    EXPECT_TRUE(log.contains("(!) Unhandled (unknown) exception in event handler"));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(messages.size(), 1) << "told once, however many follow";
}

TEST_F(MainWindowTest, PreferencesCommandRunsTheDialog)
{
    MainWindow window;
    auto* action = window.findChild<QAction*>(QStringLiteral("actionPreferences"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    QStringList shown;
    // Accepts the dialog without changing anything in it, so the document must stay unmodified.
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>([&](QDialog* dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Accepted);
    }));
    action->trigger();
    EXPECT_EQ(shown, QStringList { QStringLiteral("MPreferencesDlg") });
    EXPECT_FALSE(window.isWindowModified()) << "nothing was edited";
}

TEST_F(MainWindowTest, ScreenshotsLightAndDarkWithASetAdded)
{
    MainWindow window;
    window.resize(1235, 750);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::unique_ptr<QListWidgetItem> tally(window.makeTopicItem(QStringLiteral("Tally"), CString("TallyGenerator")));
    OptionsTeacher teacher { { "ok" }, {} };
    {
        // The seam is needed only while the set is added; the block ends it before the pictures
        // are taken.
        ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
        window.on_listWidget_itemActivated(tally.get());
    }
    ASSERT_EQ(theGlobalObject.document().questionSetCount(), 1);
    EXPECT_TRUE(saveSheet(window.grab().toImage(), QStringLiteral("main-window-light.png")));
    // This platform's style is always light by the preference; the scheme is set directly,
    // as the system's switch would.
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    // The window learns of the new scheme through events, so they are handled before colours are
    // read and the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(theGlobalObject.isDarkScheme());
    EXPECT_EQ(window.noMatchItem()->foreground().color(), QColor(241, 102, 125)) << "the window followed";
    EXPECT_TRUE(saveSheet(window.grab().toImage(), QStringLiteral("main-window-dark.png")));
    ZQt::setColorScheme(ZQt::ColorScheme::Light);
    QCoreApplication::processEvents();
    // The suggested order: chapters as headings, their topics indented below.
    auto* order = window.findChild<QComboBox*>(QStringLiteral("listOrder"));
    ASSERT_NE(order, nullptr);
    order->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveSheet(window.grab().toImage(), QStringLiteral("main-window-suggested-order.png")));
    // Put back because choosing an order stores it at once, and the suggested order would
    // otherwise remain in the settings.
    order->setCurrentIndex(0);
}

} // namespace

namespace {

// Counts the layouts of the set's questions: a layout with the key goes on from where the
// worksheet's last layout ended, so it places them again only when they changed.
class LayoutCountingTally : public TallyGenerator
{
public:
    MIntSize printQuestions(MDrawContext& dc, MPageCursor& cursor, bool sameDirections, int pageFilter,
        MGenerator* next) override
    {
        // Counts and then leaves the work to the base class, so the layout and its length are
        // those of an ordinary set.
        ++questionPlacings;
        return TallyGenerator::printQuestions(dc, cursor, sameDirections, pageFilter, next);
    }
    int questionPlacings = 0;
};

// A change lays the worksheet out once for the whole window (the view's length with the key
// included), and the length beside the sets is that layout's.
TEST_F(MainWindowTest, AChangeLaysTheWorksheetOutOnceForTheWholeWindow)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    auto* set = new LayoutCountingTally;
    // A fixed seed gives the same questions, and so the same length, in every run.
    zvSrand(5);
    // A try may give no question or one the set refuses, so the loop goes on until there are 6,
    // for at most 300 tries. A refused question is still the caller's and is deleted here; an
    // accepted one belongs to the set.
    for (int guard = 0; set->questionCount() < 6 && guard < 300; ++guard) {
        MExpQuestion* made = set->generateQuestion();
        if (made && !set->acceptQuestion(made))
            delete made;
    }
    doc.questionSets.AddTail(set);
    doc.renumber();
    // Cleared after the set is built and in the document, so that only the layouts caused by the
    // change below are counted.
    set->questionPlacings = 0;
    doc.markChanged(true);
    EXPECT_EQ(set->questionPlacings, 1);
    // Asked after the count was checked, because this call may lay the worksheet out itself.
    const double pages = doc.layoutPages(false, false);
    EXPECT_EQ(form(window).statusNumPagesLabel->text(), QStringLiteral("%1 pages").arg(pages, 0, 'f', 2));
}

} // namespace

// The math palette of the custom question editor: its table of entries, the menus of the
// Symbol and Math buttons, inserting a chosen entry where the teacher was typing, and the
// pictures drawn for the entries in both colour schemes.

#include "app/widgets/MDirectionsEdit.h"
#include "custom/MathPalette.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MBiggerIconProxyStyle.h"
#include "app/widgets/MResizingPlainTextEdit.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "custom/CustomQuestionText.h"
#include "custom/MCustomQuestionGenerator.h"
#include "custom/MCustomQuestionOptions.h"
#include "graphs/MMathList.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace mathpalettetest {

const int kSingleCharacters[] = { 0, 1, 2, 3, 4, 5, 75, 76, 77, 78, 79 };

// A menu line as the tests read it: "---" for a separator, "Title: a, b" for a submenu,
// otherwise the entry's text.
QStringList describe(const QMenu* menu)
{
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines.append(QStringLiteral("---"));
        } else if (const QMenu* sub = action->menu()) {
            QStringList names;
            for (const QAction* inner : sub->actions())
                names.append(inner->text());
            lines.append(sub->title() + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
        } else {
            lines.append(action->text());
        }
    }
    return lines;
}

// The entry's action in the menu or in one of its submenus.
QAction* actionOf(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = actionOf(sub, text))
                return found;
        } else if (action->data().toString() == text) {
            return action;
        }
    }
    return nullptr;
}

// Opens the menu and chooses the entry with the keyboard, through its submenu when it sits
// in one, as a teacher would.
void choose(QMenu* menu, const QString& text)
{
    QAction* target = actionOf(menu, text);
    ASSERT_TRUE(target) << text.toStdString();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QMenu* holder = menu;
    if (!menu->actions().contains(target)) {
        for (QAction* action : menu->actions()) {
            if (action->menu() && action->menu()->actions().contains(target)) {
                menu->setActiveAction(action); // opens the submenu at once
                holder = action->menu();
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([holder] { return holder->isVisible(); }, 2000));
    }
    holder->setActiveAction(target);
    QTest::keyClick(holder, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible()) << "the whole menu closes";
}

// What a text control is told when the teacher clicks the Symbol or Math button. A real click
// would tell it too, but whether the offscreen window system keeps the window active across
// popups is its own affair.
void leaveForTheButton(QWidget* control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(control, &out);
}

// Where the highlighter made the text bold, as (start, length).
QList<std::pair<int, int>> boldRanges(QPlainTextEdit* edit)
{
    QList<std::pair<int, int>> bold;
    for (const QTextLayout::FormatRange& range : edit->document()->firstBlock().layout()->formats()) {
        if (range.format.fontWeight() == QFont::Bold)
            bold.append({ range.start, range.length });
    }
    return bold;
}

struct Ink
{
    int pixels = 0;
    int meanGray = -1;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    long gray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                ++ink.pixels;
                gray += qGray(qUnpremultiply(pixel));
            }
        }
    }
    if (ink.pixels > 0)
        ink.meanGray = int(gray / ink.pixels);
    return ink;
}

TEST(MathPalette, TheTableHoldsEverySymbolAndTemplate)
{
    const QMap<int, MathPaletteEntry>& table = MathPalette::paletteTable();
    ASSERT_EQ(table.size(), 86);
    EXPECT_EQ(table.firstKey(), 0);
    EXPECT_EQ(table.lastKey(), 85);
    const QSet<int> single(std::begin(kSingleCharacters), std::end(kSingleCharacters));
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const MathPaletteEntry& e = it.value();
        EXPECT_FALSE(e.name.isEmpty()) << it.key();
        if (single.contains(it.key())) {
            EXPECT_EQ(e.text.size(), 1) << it.key();
            EXPECT_FALSE(e.isTemplate()) << it.key();
            continue;
        }
        EXPECT_TRUE(e.isTemplate()) << it.key();
        // The teacher edits the sample values, so the template must be math the question reads.
        MMathList list;
        EXPECT_TRUE(CustomQuestionText::parseTyped(list, CString(e.text), 8640)) << e.text.toStdString();
        EXPECT_TRUE(CustomQuestionText::findUnread(e.text).isEmpty()) << e.text.toStdString();
    }
    // Texts that are easy to get wrong: escapes, doubled blanks and signs outside ASCII.
    EXPECT_EQ(table[52].text, QStringLiteral("[x <> y]"));
    EXPECT_EQ(table[53].text, QStringLiteral("[line A] || [line B]"));
    EXPECT_EQ(table[54].text, QStringLiteral("[line A] \u22A5 [line B]"));
    EXPECT_EQ(table[36].text, QStringLiteral("[[[ 1,  2 ], [ 3,  4 ]]]"));
    EXPECT_EQ(table[36].name, QStringLiteral("2\u00D72 matrix"));
    EXPECT_EQ(table[2].text, QStringLiteral("\u00B7"));
    EXPECT_EQ(table[26].name, table[27].name);
    EXPECT_NE(table[26].text, table[27].text);
}

// Every edition's Math menu offers entries of the table only, each once; the Grade 6 menu is
// checked on the editor below.
TEST(MathPalette, EveryEditionsMathMenuOffersTableEntries)
{
    for (int edition = 1; edition <= 7; ++edition) {
        QList<int> offered;
        for (const MathPaletteMenuItem& item : MathPalette::mathMenu(edition)) {
            EXPECT_FALSE(item.isSubmenu() && item.ids.isEmpty()) << edition;
            offered += item.ids;
        }
        ASSERT_FALSE(offered.isEmpty()) << edition;
        for (int id : offered) {
            EXPECT_TRUE(MathPalette::paletteTable().contains(id)) << edition << " " << id;
            EXPECT_EQ(offered.count(id), 1) << edition << " " << id;
            EXPECT_NE(id, 5) << "no edition offers the approximately-equal sign";
        }
    }
    const auto titles = [](int edition) {
        QStringList out;
        for (const MathPaletteMenuItem& item : MathPalette::mathMenu(edition))
            out.append(item.isSubmenu() ? item.title : QStringLiteral("-"));
        return out;
    };
    EXPECT_EQ(titles(6),
        (QStringList { "Relations", "Standard", "Points", "Roots", "Vectors", "Matrices", "Logarithms", "Functions",
            "Trigonometry", "Limits", "Probability && Statistics", "Special symbols" }));
    for (int edition : { 0, 8, -1 })
        EXPECT_TRUE(MathPalette::mathMenu(edition).isEmpty()) << edition;
}

TEST(MathPalette, EveryEntryIsDrawnInBothSchemes)
{
    for (const MathPaletteEntry& e : MathPalette::paletteTable()) {
        const QImage light = MathPalette::drawPicture(e.text, false, 40);
        const QImage dark = MathPalette::drawPicture(e.text, true, 40);
        ASSERT_EQ(light.size(), QSize(40, 40)) << e.text.toStdString();
        const Ink lightInk = inkOf(light);
        const Ink darkInk = inkOf(dark);
        EXPECT_GE(lightInk.pixels, 4) << e.text.toStdString();
        EXPECT_GE(darkInk.pixels, 4) << e.text.toStdString();
        EXPECT_LT(lightInk.meanGray, 100) << "dark ink on the light scheme: " << e.text.toStdString();
        EXPECT_GT(darkInk.meanGray, lightInk.meanGray + 60) << "light ink on the dark scheme: " << e.text.toStdString();
    }
    // Nothing is cut off: a wide template and a tall one leave the picture's edges bare.
    for (const char* text : { "[1 < x and x <= 3]", "[[[ 1,  2,  3 ], [ 4,  5,  6 ], [ 7,  8,  9 ]]]" }) {
        const QImage picture = MathPalette::drawPicture(QString::fromUtf8(text), false, 40);
        for (int i = 0; i < 40; ++i) {
            for (const QPoint p : { QPoint(i, 0), QPoint(i, 39), QPoint(0, i), QPoint(39, i) })
                ASSERT_EQ(qAlpha(picture.pixel(p)), 0) << text << " at " << p.x() << "," << p.y();
        }
    }
}

// The icons draw at the pixel ratio asked for, once per scheme and size.
TEST(MathPalette, IconsAreDrawnOnceAtThePixelRatio)
{
    const QString text = QStringLiteral("[sqrt( x )]");
    const QIcon icon = MathPalette::paletteIcon(text, false);
    ASSERT_FALSE(icon.isNull());
    const QPixmap sharp = icon.pixmap(QSize(40, 40), 2.0);
    EXPECT_EQ(sharp.size(), QSize(80, 80));
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 2.0);
    const QPixmap plain = icon.pixmap(QSize(40, 40), 1.0);
    EXPECT_EQ(plain.size(), QSize(40, 40));
    EXPECT_EQ(icon.pixmap(QSize(40, 40), 1.0).cacheKey(), plain.cacheKey()) << "drawn once";
    EXPECT_EQ(MathPalette::paletteIcon(text, false).pixmap(QSize(40, 40), 1.0).cacheKey(), plain.cacheKey())
        << "one picture for every icon of the entry";
    EXPECT_NE(
        MathPalette::paletteIcon(text, true).pixmap(QSize(40, 40)).cacheKey(), icon.pixmap(QSize(40, 40)).cacheKey());
    EXPECT_TRUE(MathPalette::paletteIcon(QStringLiteral("[no such entry]"), false).isNull());
    EXPECT_TRUE(MathPalette::paletteIcon(QString(), true).isNull());
}

// A sample's arrival puts the directions line's cursor back at its start: let it come first.
void waitForSamples(MQueryOptionsDialog* editor)
{
    if (editor->samplesPending()) {
        QSignalSpy spy(editor, &MQueryOptionsDialog::samplesFinished);
        EXPECT_TRUE(spy.wait(10000));
    }
    QCoreApplication::processEvents();
}

class MathPaletteEditor : public testing::Test
{
protected:
    void SetUp() override { ZQt::setColorScheme(ZQt::ColorScheme::Light); }
    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }

    // The set's editor on screen and active, its menus built.
    MCustomQuestionOptions* showEditor(MCustomQuestionGenerator& set)
    {
        auto* editor = dynamic_cast<MCustomQuestionOptions*>(set.optionsDialog());
        if (!editor)
            return nullptr;
        set.optionsToDialog();
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        waitForSamples(editor);
        return editor;
    }

    // This build's edition, which chooses the Math menu.
    ScopedSeam<int> m_edition { theGlobalObject.productInfo.edition, 1 };
};

TEST_F(MathPaletteEditor, TheGradeSixMenusAreBuiltOncePerEditor)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    QMenu* symbols = editor->symbolMenu();
    QMenu* math = editor->mathMenu();
    ASSERT_TRUE(symbols && math);
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("insertSymbol"))->menu(), symbols);
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("insertMath"))->menu(), math);

    EXPECT_EQ(describe(symbols),
        (QStringList { "Division", "Multiplication x", "Multiplication dot", "Degrees", "Cents", "Plus or minus",
            "Right Arrow", "Left Arrow", "Up Arrow", "Down Arrow" }));
    EXPECT_EQ(describe(math),
        (QStringList { "Relations: Equation, Inequality, Compound inequality, Approximation, Not equal", "---",
            "Absolute value", "Square root", "---", "Ordered pair", "---", "Blank line", "Pi" }));
    QStringList symbolTexts;
    for (const QAction* action : symbols->actions())
        symbolTexts.append(action->data().toString());
    EXPECT_EQ(symbolTexts.join(QString()), QStringLiteral("÷×·°¢±→←↑↓"));
    EXPECT_EQ(actionOf(math, QStringLiteral("[x <> y]"))->text(), QStringLiteral("Not equal"));

    // Every entry shows its picture, 40 pixels high, in the palette's style.
    QMenu* relations = math->actions().first()->menu();
    ASSERT_TRUE(relations);
    for (QMenu* menu : { symbols, math, relations })
        EXPECT_EQ(menu->style(), &theBiggerIconStyle);
    for (QMenu* menu : { symbols, math, relations }) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            EXPECT_EQ(action->icon().cacheKey(), MathPalette::paletteIcon(action->data().toString(), false).cacheKey())
                << action->text().toStdString();
            EXPECT_TRUE(action->isIconVisibleInMenu());
        }
    }
    EXPECT_EQ(theBiggerIconStyle.pixelMetric(QStyle::PM_SmallIconSize, nullptr, math), 40);

    // Shown again, the editor keeps its menus.
    editor->hide();
    editor->show();
    EXPECT_EQ(editor->symbolMenu(), symbols);
    EXPECT_EQ(editor->mathMenu(), math);
    editor->reject();
}

// Each text control takes the chosen entry at its cursor, replacing a selection, and keeps the
// focus; the highlighting of the plain-text edits follows.
TEST_F(MathPaletteEditor, AChosenEntryIsInsertedWhereTheTeacherWasTyping)
{
    struct Case
    {
        int control; // 0 to 5 the text edits, 6 the directions
        QString before;
        int selectionStart;
        int selectionEnd;
        bool fromMath; // the Math menu, else the Symbol menu
        QString entry;
        QString after;
        QList<std::pair<int, int>> bold;
    };
    const Case cases[] = {
        { 0, QStringLiteral("Graph "), 6, 6, true, QStringLiteral("[y = x + 1]"), QStringLiteral("Graph [y = x + 1]"),
            { { 6, 11 } } },
        { 1, QStringLiteral("It is 5 or 6"), 6, 7, true, QStringLiteral("[y = x + 1]"),
            QStringLiteral("It is [y = x + 1] or 6"), { { 6, 11 } } },
        { 2, QStringLiteral("90 north"), 2, 2, false, QStringLiteral("°"), QStringLiteral("90° north"), {} },
        { 5, QStringLiteral("x  y"), 2, 2, true, QStringLiteral("[x <> y]"), QStringLiteral("x [x <> y] y"),
            { { 2, 8 } } },
        { 6, QStringLiteral("Use  for pi."), 4, 4, true, QStringLiteral("[PI]"), QStringLiteral("Use [PI] for pi."),
            {} },
    };
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    auto* directions = editor->findChild<MDirectionsEdit*>(QStringLiteral("directions"));
    for (const Case& c : cases) {
        waitForSamples(editor);
        // The directions are a plain-text edit as the question's are, without their highlighting.
        QPlainTextEdit* edit = c.control < 6 ? editor->textEdit(c.control) : directions;
        edit->setFocus();
        edit->setPlainText(c.before);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(c.selectionStart);
        cursor.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        leaveForTheButton(edit);
        choose(c.fromMath ? editor->mathMenu() : editor->symbolMenu(), c.entry);
        const std::string label = c.after.toStdString();
        EXPECT_EQ(editor->lastTextControl(), edit) << label;
        EXPECT_EQ(editor->focusWidget(), edit) << label;
        const int cursorAfter = c.selectionStart + int(c.entry.size());
        EXPECT_EQ(edit->toPlainText(), c.after) << label;
        EXPECT_EQ(edit->textCursor().position(), cursorAfter) << label;
        EXPECT_FALSE(edit->textCursor().hasSelection()) << label;
        if (c.control < 6)
            EXPECT_EQ(boldRanges(edit), c.bold) << label;
    }
    // What the question edit holds is what the sample is made of.
    QTest::qWait(0);
    set.optionsFromDialog();
    EXPECT_EQ(editor->fields.questionText, CString("Graph [y = x + 1]"));
    editor->reject();
}

// An insertion into the question is checked as typing is: one that mends the math lets the
// editor be accepted, one that breaks it is marked and refused.
TEST_F(MathPaletteEditor, AnInsertionMendsOrBreaksTheMathAsTypingWould)
{
    MCustomQuestionGenerator set;
    set.fields.answerText = "yes";
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    MResizingPlainTextEdit* question = editor->textEdit(0);
    const auto put = [&](const QString& text, int start, int end) {
        question->setFocus();
        question->setPlainText(text);
        QTextCursor cursor = question->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        question->setTextCursor(cursor);
        leaveForTheButton(question);
    };
    const auto marked = [&] { return !question->extraSelections().isEmpty(); };

    // The unread "[)(]" is replaced by a square root: the mark goes and OK closes.
    put(QStringLiteral("What is [)(]?"), 8, 12);
    EXPECT_FALSE(editor->markUnreadTexts());
    choose(editor->mathMenu(), QStringLiteral("[sqrt( x )]"));
    EXPECT_EQ(question->toPlainText(), QStringLiteral("What is [sqrt( x )]?"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marked(); }, 2000));

    // A bracket opened by a template inside another group's math no longer reads.
    put(QStringLiteral("Is [2 + 3] five?"), 8, 8);
    choose(editor->mathMenu(), QStringLiteral("[( x, y )]"));
    EXPECT_EQ(question->toPlainText(), QStringLiteral("Is [2 + [( x, y )]3] five?"));
    EXPECT_TRUE(QTest::qWaitFor(marked, 2000));

    put(QStringLiteral("Is [2 + 3] five?"), 10, 10);
    choose(editor->symbolMenu(), QStringLiteral("±"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marked(); }, 2000));
    editor->accept();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
}

// With no text control left yet, a choice inserts nothing.
TEST_F(MathPaletteEditor, NothingIsInsertedBeforeATextControlWasLeft)
{
    MCustomQuestionOptions editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ASSERT_TRUE(editor.symbolMenu());
    ASSERT_EQ(editor.lastTextControl(), nullptr);
    emit editor.symbolMenu()->triggered(editor.symbolMenu()->actions().first());
    for (int i = 0; i < MCustomQuestionOptions::kTextEdits; ++i)
        EXPECT_TRUE(editor.textEdit(i)->toPlainText().isEmpty()) << i;
}

// The pictures follow the colour scheme, back and forth, in every menu and submenu.
TEST_F(MathPaletteEditor, PicturesFollowTheColourScheme)
{
    MCustomQuestionGenerator set;
    MCustomQuestionOptions* editor = showEditor(set);
    ASSERT_TRUE(editor);
    const auto showsScheme = [editor](bool dark) {
        int checked = 0;
        std::function<bool(QMenu*)> all = [&](QMenu* menu) {
            for (const QAction* action : menu->actions()) {
                if (QMenu* sub = action->menu()) {
                    if (!all(sub))
                        return false;
                } else if (!action->isSeparator()) {
                    ++checked;
                    if (action->icon().cacheKey()
                        != MathPalette::paletteIcon(action->data().toString(), dark).cacheKey())
                        return false;
                }
            }
            return true;
        };
        return all(editor->symbolMenu()) && all(editor->mathMenu()) && checked == 20;
    };
    EXPECT_TRUE(showsScheme(false));
    for (const auto scheme :
        { ZQt::ColorScheme::Dark, ZQt::ColorScheme::Light, ZQt::ColorScheme::Dark, ZQt::ColorScheme::Light }) {
        ZQt::setColorScheme(scheme);
        QCoreApplication::processEvents();
        EXPECT_TRUE(showsScheme(scheme == ZQt::ColorScheme::Dark)) << int(scheme);
    }
    editor->reject();
}

// The editor with each menu open, light and dark, saved beside the test program.
TEST_F(MathPaletteEditor, PicturesOfTheOpenMenus)
{
    for (const auto& [scheme, suffix] :
        { std::pair { ZQt::ColorScheme::Light, "light" }, std::pair { ZQt::ColorScheme::Dark, "dark" } }) {
        ZQt::setColorScheme(scheme);
        MCustomQuestionGenerator set;
        set.fields.questionText = "Graph [y = x + 1] and [x >= 2].";
        MCustomQuestionOptions* editor = showEditor(set);
        ASSERT_TRUE(editor);
        for (const char* which : { "symbol", "math" }) {
            const bool math = QLatin1String(which) == QLatin1String("math");
            QMenu* menu = math ? editor->mathMenu() : editor->symbolMenu();
            auto* button
                = editor->findChild<QPushButton*>(math ? QStringLiteral("insertMath") : QStringLiteral("insertSymbol"));
            const QPoint at = button->mapTo(editor, QPoint(0, button->height()));
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QMenu* sub = nullptr;
            if (math) {
                menu->setActiveAction(menu->actions().first());
                sub = menu->actions().first()->menu();
                ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000));
            }
            QImage picture = editor->grab().toImage();
            const QImage menuPicture = menu->grab().toImage();
            const QImage subPicture = sub ? sub->grab().toImage() : QImage();
            // The first entry's picture stands out from the menu in the scheme's text colour.
            const auto entries = menu->actions();
            const auto entry
                = std::find_if(entries.begin(), entries.end(), [](const QAction* a) { return a->data().isValid(); });
            ASSERT_NE(entry, entries.end());
            const QRect first = menu->actionGeometry(*entry);
            const int ground = qGray(menuPicture.pixel(menuPicture.width() - 3, first.center().y()));
            int ink = 0;
            for (int y = first.top(); y <= first.bottom(); ++y) {
                for (int x = first.left(); x < first.left() + first.height(); ++x) {
                    const int gray = qGray(menuPicture.pixel(x, y));
                    if (scheme == ZQt::ColorScheme::Dark ? gray > ground + 80 : gray < ground - 80)
                        ++ink;
                }
            }
            EXPECT_GT(ink, 10) << which << " " << suffix;
            {
                QPainter painter(&picture);
                painter.drawImage(at, menuPicture);
                if (sub)
                    painter.drawImage(at + QPoint(menu->width(), 0), subPicture);
            }
            menu->close();
            EXPECT_TRUE(zvtest::saveSheet(
                picture, QStringLiteral("math-palette-%1-%2.png").arg(QLatin1String(which), QLatin1String(suffix))));
        }
        editor->reject();
    }
}

} // namespace mathpalettetest

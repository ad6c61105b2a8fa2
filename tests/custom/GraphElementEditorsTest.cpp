// The editors of a graph's typed lines: one row (command, colour, thickness, warning mark)
// and the column of rows with its "Add another" link, through real widgets offscreen and
// through the nodes of a host form.

#include "app/forms/ZvForm.h"
#include "app/forms/ZvWidget.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MColorPickerWidget.h"
#include "core/model/CString.h"
#include "custom/MUserGraphElementListWidget.h"
#include "custom/MUserGraphElementWidget.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MUserGraphElement.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace graphelementeditorstest {

// Checks that a graph line stays the same in the three places it lives: the row's element, the
// real widgets, and the nodes of a host form. User edits travel from widget or node into the
// element and are announced by changedByUser, while loading, recolouring, refreshing and adding
// rows must stay silent, so many tests end by comparing the spy's count. Errors travel the other
// way: plotting the elements leaves an error text on a refused line, and updateControls then shows
// it as a mark. The colour scheme is global state, so the fixture sets it to light before and
// after each test.
QLineEdit* textOf(MUserGraphElementWidget* row) { return zvtest::widget<QLineEdit>(row, "text"); }
QComboBox* comboOf(MUserGraphElementWidget* row) { return zvtest::widget<QComboBox>(row, "thicknessCombo"); }
QLabel* warningOf(MUserGraphElementWidget* row) { return zvtest::widget<QLabel>(row, "warningLabel"); }
MColorPickerWidget* swatchOf(MUserGraphElementWidget* row) { return zvtest::widget<MColorPickerWidget>(row, "color"); }

// A host window's form with the editor's nodes under "elements", the way the graph windows
// embed it.
struct GraphElementListEditor : ::testing::Test
{
    void SetUp() override
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        list = std::make_unique<MUserGraphElementListWidget>(nullptr);
        // The constructor has already made the first two rows, so this colour reaches only rows
        // added later; the first two keep blue 0xAA.
        list->defaultColor = 0x0505F0;
        host = form.root().addChild(ZvWidget::create(ZvWidget::Container, QStringLiteral("elements")));
        list->buildFormNodes(host);
        // Created last, so that nothing emitted while the editor is built counts towards a test's
        // total.
        spy = std::make_unique<QSignalSpy>(list.get(), &MUserGraphElementListWidget::changedByUser);
    }
    void TearDown() override
    {
        // Spy first, then the list, while the form whose nodes are bound to its widgets still
        // exists. The scheme is restored last, when the fixture's editor is no longer there to
        // redraw.
        spy.reset();
        list.reset();
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }
    MUserGraphElementWidget* row(int i) const { return list->rowWidgets().at(i); }
    // What an owner does on every change: plot the lines onto a fresh plane, then refresh.
    int plotAndRefresh()
    {
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
        // Plotting must come before updateControls, because it settles which lines are in error
        // and the refresh only shows the result. The count covers drawn lines only; empty and
        // refused ones are left out.
        const int drawn = list->elements.plotOn(&plane);
        list->updateControls();
        return drawn;
    }
    void expectRowsMatchElements() const
    {
        // A failed ASSERT here returns from this helper only, not from the calling test, but it
        // does keep the loop from indexing past the shorter list.
        ASSERT_EQ(list->rowWidgets().size(), list->elements.count());
        // The addresses are compared, not the contents: the list holds pointers to the elements
        // inside the rows, so an edit in a row is visible in the list without copying.
        for (int i = 0; i < list->elements.count(); ++i)
            EXPECT_EQ(list->elements.at(i), &row(i)->element) << i;
    }

    ZvForm form;
    ZvWidget* host = nullptr;
    std::unique_ptr<MUserGraphElementListWidget> list;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(GraphElementListEditor, StartsWithTwoEmptyRowsBoundToTheHostForm)
{
    ASSERT_EQ(list->rowWidgets().size(), 2);
    expectRowsMatchElements();
    EXPECT_EQ(row(0)->objectName(), QStringLiteral("questionElement_1"));
    EXPECT_EQ(row(1)->objectName(), QStringLiteral("questionElement_2"));
    // Row object names count from 1, while the "#1" suffix of a repeated node name counts from 0,
    // so "questionElement_2" and "text#1" both belong to the second row.
    EXPECT_EQ(host->find(QStringLiteral("questionElement_2"))->boundWidget(), row(1));
    // Each row's nodes bind to that row's own widgets, though every row uses the same names.
    EXPECT_EQ(host->find(QStringLiteral("text#1"))->boundWidget(), textOf(row(1)));
    EXPECT_EQ(host->find(QStringLiteral("addQuestionElement"))->boundWidget(),
        list->findChild<QLabel*>(QStringLiteral("addQuestionElement")));
    EXPECT_EQ(textOf(row(0))->accessibleName(), QStringLiteral("Graph element expression"));
    EXPECT_EQ(comboOf(row(0))->accessibleName(), QStringLiteral("Line thickness"));
    EXPECT_EQ(comboOf(row(0))->count(), 3);
    // The middle entry, thickness 1.0, is what a fresh row shows.
    EXPECT_EQ(comboOf(row(0))->currentIndex(), 1);
    EXPECT_EQ(swatchOf(row(0))->color(), QColor(0, 0, 0xAA));
    EXPECT_EQ(swatchOf(row(0))->width(), textOf(row(0))->sizeHint().height());
    EXPECT_EQ(plotAndRefresh(), 0); // empty rows draw nothing and warn of nothing
    EXPECT_TRUE(warningOf(row(0))->pixmap().isNull());
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(GraphElementListEditor, TypedRowsAreAnnouncedAndTheirErrorsShownBesideThem)
{
    const QString good = QStringLiteral("circle(2, 1, 3)");
    // keyClicks sends one key per character, so these 15 characters must give 15 announcements.
    QTest::keyClicks(textOf(row(0)), good);
    EXPECT_EQ(spy->count(), good.size()); // keystroke by keystroke
    EXPECT_EQ(row(0)->element.command, CString(good));
    QTest::keyClicks(textOf(row(1)), QStringLiteral("circle(0, 0)"));
    const int announced = spy->count();

    // Only the circle with three values is drawn; the second row has two values and is refused.
    EXPECT_EQ(plotAndRefresh(), 1);
    EXPECT_EQ(spy->count(), announced); // refreshing announces nothing
    EXPECT_TRUE(warningOf(row(0))->pixmap().isNull());
    EXPECT_TRUE(warningOf(row(0))->toolTip().isEmpty());
    EXPECT_EQ(warningOf(row(1))->toolTip(),
        QStringLiteral("circle(xCenter, yCenter, radius)\nExactly three values required."));
    EXPECT_FALSE(warningOf(row(1))->pixmap().isNull());
    // A new pixel ratio draws a visible mark again and leaves a blank one blank.
    row(0)->updatePixmapsDpi();
    EXPECT_TRUE(warningOf(row(0))->pixmap().isNull());
    row(1)->updatePixmapsDpi();
    EXPECT_FALSE(warningOf(row(1))->pixmap().isNull());

    // The owner refreshes after every keystroke: the cursor stays where the user left it.
    textOf(row(1))->setCursorPosition(3);
    // Typed at position 3, the z splits "circle" into "cir" and "cle" and leaves the cursor at 4.
    // A refresh that set the text again without restoring the cursor would lose that position.
    QTest::keyClick(textOf(row(1)), Qt::Key_Z);
    plotAndRefresh();
    EXPECT_EQ(textOf(row(1))->cursorPosition(), 4);
    EXPECT_EQ(textOf(row(1))->text(), QStringLiteral("cirzcle(0, 0)"));
    // A command put in from outside replaces the text, still without moving the cursor.
    row(1)->element.command = CString("cirzcle(1, 1)");
    const int typed = spy->count();
    list->updateControls();
    EXPECT_EQ(textOf(row(1))->text(), QStringLiteral("cirzcle(1, 1)"));
    EXPECT_EQ(textOf(row(1))->cursorPosition(), 4);
    EXPECT_EQ(spy->count(), typed);

    // Mending the line takes the mark away again.
    textOf(row(1))->setText(QStringLiteral("y = 2x + 1"));
    // Both rows now plot, the circle and the straight line, so the count rises from 1 to 2.
    EXPECT_EQ(plotAndRefresh(), 2);
    EXPECT_TRUE(warningOf(row(1))->pixmap().isNull());
    EXPECT_TRUE(warningOf(row(1))->toolTip().isEmpty());
}

TEST_F(GraphElementListEditor, ThicknessShownAndPicked)
{
    // Index 1 serves both for 1.0 and for values that match no entry. The match allows for
    // rounding, so the next double after 0.65 still gives 0, but 0.66 is already too far and gives
    // 1. NaN compares equal to nothing and falls to 1 as well. Placing 1.2 after 1.5 shows that
    // the combo really moves back from 2.
    const struct
    {
        double thickness;
        int index;
    } cases[] = {
        { 0.65, 0 },
        { std::nextafter(0.65, 1.0), 0 },
        { 1.0, 1 },
        { 1.5, 2 },
        { 1.2, 1 },
        { 0.66, 1 },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
        { 20.0, 1 },
    };
    for (const auto& c : cases) {
        MUserGraphElement element;
        element.thickness = c.thickness;
        row(0)->setElement(element);
        EXPECT_EQ(comboOf(row(0))->currentIndex(), c.index) << c.thickness;
    }
    MUserGraphElement element;
    element.thickness = 1.2;
    row(0)->setElement(element);
    // The combo shows the middle entry for 1.2, but showing it must not write 1.0 back, or merely
    // loading a graph would alter it.
    EXPECT_EQ(row(0)->element.thickness, 1.2); // kept until the user picks one
    EXPECT_EQ(spy->count(), 0);

    // The combo stands at 1 after the load, so choosing 2 and then 0 are both real changes and
    // each is announced once.
    comboOf(row(0))->setCurrentIndex(2);
    EXPECT_EQ(row(0)->element.thickness, 1.5);
    EXPECT_EQ(spy->count(), 1);
    comboOf(row(0))->setCurrentIndex(0);
    EXPECT_EQ(row(0)->element.thickness, 0.65);
    EXPECT_EQ(spy->count(), 2);
}

TEST_F(GraphElementListEditor, ColoursPickedSetAndGivenToNewRows)
{
    // Replaces the running of the dialog, so no modal loop waits for a user: the lambda picks the
    // colour and returns 1, the value of QDialog::Accepted.
    ScopedSeam<std::function<int(QDialog*)>> answer(DialogSeams::exec, [](QDialog* dialog) {
        qobject_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(10, 20, 30));
        return 1;
    });
    swatchOf(row(1))->click();
    // Element colours keep red in the lowest byte and blue in the third, so QColor(10, 20, 30)
    // becomes 0x1E140A.
    EXPECT_EQ(row(1)->element.color, 30 << 16 | 20 << 8 | 10);
    EXPECT_EQ(spy->count(), 1);

    // Read from the low byte up, 0x112233 is red 0x33, green 0x22 and blue 0x11.
    list->setColorAll(0x112233);
    for (MUserGraphElementWidget* r : list->rowWidgets()) {
        EXPECT_EQ(r->element.color, 0x112233);
        EXPECT_EQ(swatchOf(r)->color(), QColor(0x33, 0x22, 0x11));
    }
    list->addElementWidget();
    // A new row takes defaultColor, even though setColorAll has just given the other rows a
    // different colour.
    EXPECT_EQ(row(2)->element.color, 0x0505F0);
    EXPECT_EQ(swatchOf(row(2))->color(), QColor(0xF0, 0x05, 0x05));
    EXPECT_EQ(spy->count(), 1); // neither recolouring nor adding a row is announced
}

TEST_F(GraphElementListEditor, SetElementsAddsRowsAndLoadsThem)
{
    MUserGraphElementList five;
    for (int i = 0; i < 5; ++i) {
        auto* e = new MUserGraphElement;
        e->command = CString(QStringLiteral("y = %1x").arg(i));
        e->color = 0x10 * (i + 1);
        e->thickness = 1.5;
        // Only the fourth line carries an error. It must show its mark straight after loading,
        // with no plot or refresh in between.
        e->errorText = CString(i == 3 ? "bad" : "");
        five.append(e);
    }
    // The two existing rows are reused and three are added to hold five elements.
    list->setElements(five);
    ASSERT_EQ(list->rowWidgets().size(), 5);
    expectRowsMatchElements();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(textOf(row(i))->text(), QStringLiteral("y = %1x").arg(i));
        EXPECT_EQ(row(i)->element.color, 0x10 * (i + 1));
        EXPECT_EQ(comboOf(row(i))->currentIndex(), 2);
        EXPECT_EQ(warningOf(row(i))->pixmap().isNull(), i != 3);
    }
    // The new rows' nodes stand after the rows before them and before the link.
    const QList<ZvWidget*>& column = host->children().first()->children();
    // Five row nodes plus two that follow them; a new row's node has to be inserted ahead of those
    // two, not appended.
    ASSERT_EQ(column.size(), 5 + 2);
    EXPECT_EQ(column[4]->boundWidget(), row(4));
    EXPECT_EQ(column[5]->kind(), int(ZvWidget::HBoxLayout));

    MUserGraphElementList one;
    auto* e = new MUserGraphElement;
    e->command = CString("x = 1");
    one.append(e);
    list->setElements(one);
    // A shorter list removes no rows and clears none: only the first row is overwritten, and the
    // second still holds "y = 1x".
    EXPECT_EQ(list->rowWidgets().size(), 5);
    EXPECT_EQ(textOf(row(0))->text(), QStringLiteral("x = 1"));
    EXPECT_EQ(textOf(row(1))->text(), QStringLiteral("y = 1x"));
    EXPECT_EQ(spy->count(), 0);

    // The owners copy the elements out: a deep copy that outlives the editor.
    MUserGraphElementList copy = list->elements;
    // Destroys the rows, and with them the elements that list->elements pointed to. The later
    // reset in TearDown then finds a null pointer and does nothing.
    list.reset();
    EXPECT_EQ(copy.count(), 5);
    EXPECT_EQ(copy.at(4)->command, CString("y = 4x"));
}

TEST_F(GraphElementListEditor, TheLinkAddsOneRowByKeyOrByItsNode)
{
    list->show();
    // A widget reports hasFocus only in the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(list.get());
    auto* link = zvtest::widget<QLabel>(list.get(), "addQuestionElement");
    EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus);
    int keysSeenByLabel = 0;
    struct Counter : QObject
    {
        int* seen;
        explicit Counter(int* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++*seen;
            // Returning false lets the event continue, so the counter observes without changing
            // what the label receives.
            return false;
        }
    } counter(&keysSeenByLabel);
    for (Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }) {
        const int before = int(list->rowWidgets().size());
        // Needed in each round, because adding a row moves the focus to the new row's text field.
        link->setFocus();
        QTest::keyClick(link, key);
        ASSERT_EQ(list->rowWidgets().size(), before + 1) << key;
        EXPECT_TRUE(textOf(list->rowWidgets().last())->hasFocus()) << key;
    }
    // Behind the list's filter a second one sees what reaches the label: no Space, other keys.
    link->removeEventFilter(list.get());
    // Qt runs the filter installed last first. The list's filter is therefore removed and
    // installed again after the counter; otherwise the counter would see Space before the list
    // could consume it.
    link->installEventFilter(&counter);
    link->installEventFilter(list.get());
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(list->rowWidgets().size(), 6);
    QTest::keyClick(link, Qt::Key_A);
    EXPECT_EQ(list->rowWidgets().size(), 6);
    // The one press counted is A; Space added the sixth row and was stopped by the list's filter.
    EXPECT_EQ(keysSeenByLabel, 1);

    ZvWidget* linkNode = host->find(QStringLiteral("addQuestionElement"));
    // The link's node is recognised with either value, so both calls return true, but 0 adds no
    // row and 1 adds one.
    EXPECT_TRUE(list->formNodeChanged(linkNode, 0));
    EXPECT_EQ(list->rowWidgets().size(), 6);
    EXPECT_TRUE(list->formNodeChanged(linkNode, 1));
    EXPECT_EQ(list->rowWidgets().size(), 7);
    // It has the same name as a row's text node but is not part of the host's tree, so a match by
    // name alone would wrongly accept it.
    ZvWidget stranger(ZvWidget::LineEdit, QStringLiteral("text"));
    EXPECT_FALSE(list->formNodeChanged(&stranger, 1));
    expectRowsMatchElements();
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(GraphElementListEditor, DarkSchemeSwitchesTheThicknessPictures)
{
    // The line of each picture: dark on the light scheme, light on the dark one.
    auto lineLightness = [](QComboBox* combo, int index) {
        // Pixel (25, 5) is the middle of the 50 by 10 picture, where even the thinnest line
        // passes. Lightness runs from 0 to 255, and the limits 100 and 150 leave a gap so that a
        // mid grey passes in neither scheme.
        const QImage image = combo->itemIcon(index).pixmap(QSize(50, 10), 1.0).toImage();
        return image.pixelColor(25, 5).lightness();
    };
    list->addElementWidget();
    for (MUserGraphElementWidget* r : list->rowWidgets())
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(lineLightness(comboOf(r), i), 100);
    // No refresh follows: the rows, including the one added later, must redraw their pictures in
    // response to the scheme change itself.
    ZQt::setColorScheme(ZQt::ColorScheme::Dark);
    for (MUserGraphElementWidget* r : list->rowWidgets())
        for (int i = 0; i < 3; ++i)
            EXPECT_GT(lineLightness(comboOf(r), i), 150);
    // A row made in the dark scheme starts dark.
    MUserGraphElementWidget late(nullptr, false);
    EXPECT_GT(lineLightness(comboOf(&late), 1), 150);
    EXPECT_EQ(spy->count(), 0);
}

TEST(GraphElementRowWithoutForm, NodesCarryTheValues)
{
    ZvForm form;
    ZvWidget* node = form.root().addChild(ZvWidget::create(ZvWidget::Container, QStringLiteral("row")));
    // With true the row makes no child widgets, so the nodes alone hold what is shown. The form is
    // declared first and so outlives the row.
    MUserGraphElementWidget row(nullptr, true);
    EXPECT_EQ(row.findChild<QLineEdit*>(), nullptr);
    row.buildFormNodes(node);
    QSignalSpy spy(&row, &MUserGraphElementWidget::changedByUser);
    ZvWidget* text = node->find(QStringLiteral("text"));
    ZvWidget* combo = node->find(QStringLiteral("thicknessCombo"));
    ZvWidget* colour = node->find(QStringLiteral("color"));
    ASSERT_TRUE(text && combo && colour);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(colour->color(), QColor(0, 0, 0xAA));

    text->setText(QStringLiteral("x^2 + y^2 = 4"));
    // Plays the host's part of reporting a changed node; the row then reads the node's value into
    // its element and announces it once.
    EXPECT_TRUE(row.formNodeChanged(text));
    EXPECT_EQ(row.element.command, CString("x^2 + y^2 = 4"));
    combo->setCurrentIndex(2);
    EXPECT_TRUE(row.formNodeChanged(combo));
    EXPECT_EQ(row.element.thickness, 1.5);
    colour->setColor(QColor(1, 2, 3));
    EXPECT_TRUE(row.formNodeChanged(colour));
    EXPECT_EQ(row.element.color, 3 << 16 | 2 << 8 | 1);
    // The warning mark is output only, so the row declines its node and announces nothing, which
    // keeps the total at three.
    EXPECT_FALSE(row.formNodeChanged(node->find(QStringLiteral("warningLabel"))));
    EXPECT_EQ(spy.count(), 3);

    MUserGraphElement element;
    element.command = CString("y < 1");
    element.thickness = 0.65;
    // Loading writes the element into the nodes without announcing it, so the count stays at 3.
    row.setElement(element);
    EXPECT_EQ(text->text(), QStringLiteral("y < 1"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spy.count(), 3);
}

TEST(GraphElementEditors, MadeByTheirMetaObjects)
{
    // newInstance returns null unless the class has an invokable constructor that fits the call
    // without arguments. The checks below show that this way of making them also gives real
    // widgets and the two starting rows.
    std::unique_ptr<QObject> row(MUserGraphElementWidget::staticMetaObject.newInstance());
    std::unique_ptr<QObject> list(MUserGraphElementListWidget::staticMetaObject.newInstance());
    ASSERT_TRUE(row && list);
    EXPECT_NE(row->findChild<QComboBox*>(QStringLiteral("thicknessCombo")), nullptr);
    EXPECT_EQ(static_cast<MUserGraphElementListWidget*>(list.get())->rowWidgets().size(), 2);
}

// Pictures of the editor with a drawn line and a refused one, in both schemes, for a reader.
TEST_F(GraphElementListEditor, RendersInBothSchemes)
{
    MUserGraphElementList lines;
    // The first two commands plot; the last lacks a radius, so its row shows the warning mark in
    // the picture.
    const char* commands[] = { "circle(2, 1, 3)", "y < -x/2 + 1", "circle(0, 0)" };
    for (const char* command : commands) {
        auto* e = new MUserGraphElement;
        e->command = CString(command);
        lines.append(e);
    }
    for (ZQt::ColorScheme scheme : { ZQt::ColorScheme::Light, ZQt::ColorScheme::Dark }) {
        ZQt::setColorScheme(scheme);
        MUserGraphElementListWidget editor(nullptr);
        editor.defaultColor = 0x0505F0;
        editor.setElements(lines);
        // Must follow setElements, which brings in each element's own colour and would overwrite
        // this one.
        editor.setColorAll(0x0505F0);
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
        editor.elements.plotOn(&plane);
        editor.updateControls();
        editor.resize(420, editor.sizeHint().height());
        editor.show();
        const QImage image = editor.grab().toImage();
        ASSERT_FALSE(image.isNull());
        const bool dark = scheme == ZQt::ColorScheme::Dark;
        // A pixel near the corner stands for the background: below 128 in the dark scheme, 128 or
        // more in the light one.
        EXPECT_EQ(image.pixelColor(2, 2).lightness() < 128, dark);
        EXPECT_TRUE(zvtest::saveSheet(image, dark ? QStringLiteral("graph-element-editor-dark.png")
                                                  : QStringLiteral("graph-element-editor-light.png")));
    }
}

} // namespace graphelementeditorstest

// The two insert-graph dialogs with real widgets offscreen: a graph handed in, edited and
// handed back only on OK, the previews redrawn on every edit, the choice of mode and of
// placement, the size unit kept in the settings, and the path through the form's nodes.

#include "app/forms/ZvForm.h"
#include "app/forms/ZvFormHost.h"
#include "app/forms/ZvWidget.h"
#include "app/services/AppServices.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/widgets/MPrintableWidget.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MLayoutBox.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "custom/MAddGraphToChoiceDlg.h"
#include "custom/MAddGraphToQuestionDlg.h"
#include "custom/MGraphSettings.h"
#include "custom/MUserChoiceGraph.h"
#include "custom/MUserGraphElementListWidget.h"
#include "custom/MUserGraphElementWidget.h"
#include "custom/MUserQuestionGraph.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace graphdialogstest {

// Drives the two dialogs through their real controls with simulated mouse and key events, then
// checks the graph value that graph() returns and the objects held by the preview widgets.
// Previews are reduced to short strings or to a count of drawn pieces. The expected value comes
// from a plane built directly from graph settings, so both sides go through the same drawing code
// and no pixel positions are written down. The fixture sets the shared state before each test: the
// unit setting, the colour scheme, the help site and the function that opens web pages. Tests that
// press a button inside exec() need that press to close the dialog, or exec() would not return.
const QString kUnitsKey = QStringLiteral("Defaults/MarginUnits");

// One line of a preview as text: "text:<text>", or "graph:" with the plane's laid-out width
// (twips) and its description, which names its window.
std::string describeItem(const MMathObject* item)
{
    // The failure cases come back as words rather than as a crash or an empty string, so a failed
    // comparison prints what the preview held instead.
    if (!item)
        return "none";
    if (const CString* text = item->text())
        return "text:" + std::string(text->data());
    if (MShape* shape = item->shape()) {
        MLayoutBox box;
        // The width exists only after measuring, and measure() is not const, hence the cast. The
        // width goes into the string because the description names the window: two planes with the
        // same window but different sizes still compare unequal. The height is not part of the
        // string.
        const_cast<MMathObject*>(item)->measure(&box, nullptr);
        return "graph:" + std::to_string(box.width()) + " " + std::string(shape->description(0).data());
    }
    return "other";
}

const MMathList* shownList(const MPrintableWidget* preview)
{
    // Gives null both when the preview shows nothing and when it shows another kind of printable,
    // so each caller has to test the result before using it.
    return dynamic_cast<const MMathList*>(preview->shownPrintable());
}

// The lines of a preview: the three lines of its stack, or its single item.
std::vector<std::string> previewLines(const MPrintableWidget* preview)
{
    std::vector<std::string> lines;
    const MMathList* list = shownList(preview);
    // A preview is expected to hold exactly one item, either a stack of lines or a lone object.
    // Anything else gives one marker string, which matches none of the expected lists.
    if (!list || list->count() != 1)
        return { "not one item" };
    MMathObject* item = list->itemAt(0);
    if (MVerticalList* stack = item->verticalList()) {
        for (int i = 0; i < stack->lineCount(); ++i) {
            MMathList* line = stack->lineAt(i);
            // A line with several items, or with none, is reported by its count, for example
            // "items:0", so that a layout change shows up in the failure text.
            lines.push_back(
                line->count() == 1 ? describeItem(line->itemAt(0)) : "items:" + std::to_string(line->count()));
        }
        return lines;
    }
    return { describeItem(item) };
}

// The plane a preview shows, wherever it stands in it.
const MShape* previewGraph(const MPrintableWidget* preview)
{
    // The pointer belongs to what the preview currently shows. The two helpers below use it at
    // once and keep nothing across an edit, since an edit redraws the preview.
    const MMathList* list = shownList(preview);
    if (!list || list->count() != 1)
        return nullptr;
    MMathObject* item = list->itemAt(0);
    if (MVerticalList* stack = item->verticalList()) {
        for (int i = 0; i < stack->lineCount(); ++i)
            if (stack->lineAt(i)->count() == 1 && stack->lineAt(i)->itemAt(0)->shape())
                return stack->lineAt(i)->itemAt(0)->shape();
        return nullptr;
    }
    return item->shape();
}

unsigned previewElementCount(const MPrintableWidget* preview)
{
    const MShape* graph = previewGraph(preview);
    // Zero stands for a preview without any plane, as the answer preview has while the graph is
    // part of the question.
    return graph ? graph->elementCount() : 0;
}

// Whether the preview's plane describes itself with the words, such as its window.
bool previewShows(const MPrintableWidget* preview, const char* words)
{
    const MShape* graph = previewGraph(preview);
    return graph && std::string(graph->description(0).data()).find(words) != std::string::npos;
}

// The default example plane (2 inches, -8..8, axes labelled, grid) of that size (twips) and
// window with the lines plotted on it, made straight from graph settings.
std::unique_ptr<MGeometryGraph> expectedPlane(double width, double height, int xMin, int xMax, int yMin, int yMax,
    std::initializer_list<const char*> commands = { "", "" })
{
    // These settings have to agree with a graph fresh from reset(), because the tests compare this
    // plane with the preview of such a graph. Sizes are in twips, 1440 to the inch, so 2 inches
    // are 2880. The two empty commands used by default stand for the two empty rows such a graph
    // starts with.
    MGraphSettings settings;
    settings.setPhysicalSize(width, height);
    settings.setWindow(xMin, xMax, yMin, yMax);
    settings.setOptions(1, 1, 0, 1, 0);
    std::unique_ptr<MGeometryGraph> plane(settings.makeGraph());
    MUserGraphElementList lines;
    for (const char* command : commands) {
        auto* line = new MUserGraphElement;
        line->command = CString(command);
        lines.append(line);
    }
    lines.plotOn(plane.get());
    return plane;
}

// The line a preview shows for such a plane with two empty rows plotted on it.
std::string planeLine(double width, double height, int xMin, int xMax, int yMin, int yMax)
{
    const std::unique_ptr<MGeometryGraph> plane = expectedPlane(width, height, xMin, xMax, yMin, yMax);
    // The cast picks the shape constructor of MMathObject. The plane is declared before the item
    // and so is destroyed after it, which keeps the shape alive while the item is measured and
    // described.
    const MMathObject item(*static_cast<const MShape*>(plane.get()));
    return describeItem(&item);
}

// How many drawn pieces the default plane holds with these lines on it.
unsigned plottedCount(std::initializer_list<const char*> commands)
{
    // Size and window are fixed here, so the count can be compared with a preview only while the
    // dialog still has 2880 twips and -8..8. Tests that change the window make their count checks
    // first.
    return expectedPlane(2880, 2880, -8, 8, -8, 8, commands)->elementCount();
}

// Turns a graph into its serialized bytes, so that one comparison covers everything Serialize()
// writes. The graph is taken by value because Serialize() is not const, while callers pass
// temporaries and const results. The archive is closed before the bytes are returned, so they are
// complete.
template <class G> QByteArray stored(G graph)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    graph.Serialize(ar);
    ar.Close();
    return bytes;
}

// Colours hold red in the lowest byte and blue in the third: 0x0000FF is pure red, 0xAA0000 is a
// dark blue with blue at 170, and 0x00AA00 is a green.
void addLine(MUserGraphElementList& list, const char* command, int color)
{
    auto* e = new MUserGraphElement;
    e->command = CString(command);
    e->color = color;
    list.append(e);
}

QLineEdit* rowText(MUserGraphElementListWidget* list, int row)
{
    return zvtest::widget<QLineEdit>(list->rowWidgets().at(row), "text");
}

QString rowWarning(MUserGraphElementListWidget* list, int row)
{
    // The cause of a line that draws nothing is kept as the tooltip of the row's warning label. An
    // empty string means the row has no complaint.
    return zvtest::widget<QLabel>(list->rowWidgets().at(row), "warningLabel")->toolTip();
}

// Presses a button of the dialog's box as soon as exec() has started; gives exec()'s result.
int runAndPress(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    // exec() blocks, so the click has to be queued beforehand and runs once the dialog's own event
    // loop turns. Use this only for a press that closes the dialog: a refused OK would leave
    // exec() waiting for good. Tests of a refused OK therefore call show() and click directly.
    QTimer::singleShot(0, &dialog, [&dialog, which] {
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    });
    return dialog.exec();
}

// Each test starts in inches with no browser, and in the light scheme.
struct GraphDialogs : ::testing::Test
{
    void SetUp() override
    {
        // Help pages are opened only on the https site the settings name.
        theGlobalObject.productInfo.helpSiteAddress = QStringLiteral("https://help.test.example/");
        // Unit 0 is inches and 1 is centimetres. The dialogs write this key when they close, so
        // without the reset a test could start in the unit an earlier one left behind.
        QSettings().setValue(kUnitsKey, 0);
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        // The replacement records the address and reports success, so no browser starts. Its
        // lambda holds a pointer to this fixture, which is why TearDown() has to put the saved
        // function back before the fixture is destroyed.
        savedOpenUrl = DesktopSeams::openUrl;
        DesktopSeams::openUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test early, so the settings key and the scheme do
        // not leak into later tests. The scheme matters after the rendering test, which ends in
        // the dark one.
        DesktopSeams::openUrl = savedOpenUrl;
        QSettings().remove(kUnitsKey);
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
    }
    template <class W> W* control(QWidget* dialog, const char* name) { return zvtest::widget<W>(dialog, name); }

    std::function<bool(const QUrl&)> savedOpenUrl;
    QStringList opened;
};

using QuestionGraphDialog = GraphDialogs;
using ChoiceGraphDialog = GraphDialogs;

MUserQuestionGraph defaultQuestionGraph()
{
    MUserQuestionGraph graph;
    // reset() fills in the standard graph a teacher starts from: part of the question, below its
    // text, 2 inches square, with two empty rows in each list.
    graph.reset();
    return graph;
}

MUserChoiceGraph defaultChoiceGraph()
{
    MUserChoiceGraph graph;
    // The standard choice graph is smaller than the question one: 1.3 inches, which is 1872 twips.
    graph.reset();
    return graph;
}

TEST_F(QuestionGraphDialog, OpensOnADefaultGraphAsPartOfTheQuestionBelowItsText)
{
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Graph"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    ZvForm* form = ZvForm::formOf(&dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->className, QStringLiteral("MAddGraphToQuestionDlg"));
    EXPECT_EQ(form->root().boundWidget(), &dialog);
    // qt_metacast() returns the object only for a class name found in its meta-object chain, so
    // this fails if the dialog's class loses its own meta-object or is renamed.
    EXPECT_EQ(dialog.qt_metacast("MAddGraphToQuestionDlg"), static_cast<void*>(&dialog));

    auto radio = [&](const char* name) { return control<QRadioButton>(&dialog, name); };
    // Lists the members of a radio group in the order the form holds them, as one string, so that
    // a wrong member or a wrong order is readable in the failure.
    auto groupNames = [&](const char* group) {
        QStringList names;
        for (ZvWidget* member : form->radioGroup(QLatin1String(group)))
            names << member->objectName();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(groupNames("primaryMode"), "workShape partOfQuestion");
    EXPECT_EQ(groupNames("workShapeMode"), "freeResponseOnly always");
    EXPECT_EQ(groupNames("auto:groupBox#0"), "above below");
    ASSERT_NE(radio("workShape")->group(), nullptr);
    EXPECT_EQ(radio("workShape")->group()->objectName(), QStringLiteral("primaryMode"));
    // These two radios have no QButtonGroup. Qt keeps them exclusive because they share a parent,
    // and the form lists such a set under a name starting with "auto:".
    EXPECT_EQ(radio("above")->group(), nullptr);
    EXPECT_TRUE(radio("partOfQuestion")->isChecked());
    EXPECT_TRUE(radio("below")->isChecked());
    EXPECT_TRUE(radio("always")->isChecked());
    // The choice stays checked while disabled: its value is kept for when the mode changes to
    // workShape, which is the mode that enables it.
    EXPECT_FALSE(radio("always")->isEnabled());
    EXPECT_FALSE(radio("freeResponseOnly")->isEnabled());
    EXPECT_TRUE(radio("above")->isEnabled());
    EXPECT_FALSE(control<QLabel>(&dialog, "answerElementsLabel")->isEnabled());
    EXPECT_FALSE(dialog.answerElements()->isEnabled());
    EXPECT_EQ(form->root().find(QStringLiteral("answerElements"))->boundWidget(), dialog.answerElements());
    // A single "&" in a button's text would mark a keyboard shortcut, so a visible one is written
    // twice.
    EXPECT_EQ(control<QCheckBox>(&dialog, "labelAxes")->text(), QStringLiteral("Label axes x && y"));
    EXPECT_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 2.0);
    EXPECT_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->maximum(), 12.0);
    EXPECT_EQ(control<QSpinBox>(&dialog, "xMin")->minimum(), -1000000);
    // The text is the minus sign U+2212, not the hyphen of the keyboard. The two look alike but do
    // not compare equal.
    EXPECT_EQ(control<QToolButton>(&dialog, "smaller")->text(), QStringLiteral("\u2212"));
    EXPECT_EQ(control<QToolButton>(&dialog, "bigger")->toolTip(), QStringLiteral("Enlarge by 10%"));
    EXPECT_EQ(control<QPushButton>(&dialog, "logicalSizePresets")->menu()->actions().size(), 6);
    // The rows of the two lists carry their colours: dark blue for the question, red for the answer.
    EXPECT_EQ(dialog.questionElements()->rowWidgets().first()->element.color, 0xAA0000);
    EXPECT_EQ(dialog.answerElements()->rowWidgets().first()->element.color, 0x0000FF);

    // The Tab key goes from the last option to the first question row, then on to the answer list.
    auto nextTabStop = [&dialog](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&dialog)))
            w = w->nextInFocusChain();
        return w;
    };
    EXPECT_EQ(nextTabStop(control<QCheckBox>(&dialog, "squareAspectRatio")), rowText(dialog.questionElements(), 0));
    // Tab passes over disabled widgets, so the answer list is enabled by hand for this one check
    // and disabled again before the previews are compared. The walk can start at a label, since
    // only the widgets after the start are tested.
    dialog.answerElements()->setEnabled(true);
    EXPECT_EQ(nextTabStop(dialog.questionElements()->findChild<QLabel*>(QStringLiteral("addQuestionElement"))),
        rowText(dialog.answerElements(), 0));
    dialog.answerElements()->setEnabled(false);

    // The stack has three lines: the text, a spacer holding a single blank, and the plane. The
    // answer preview is a lone blank in this mode, because the graph belongs to the question.
    const std::vector<std::string> expected = { "text:<Question Text>", "text: ", planeLine(2880, 2880, -8, 8, -8, 8) };
    EXPECT_EQ(previewLines(dialog.questionPartPreview()), expected);
    EXPECT_EQ(previewLines(dialog.answerPartPreview()), std::vector<std::string>({ "text: " }));
}

TEST_F(QuestionGraphDialog, WorkShapeEnablesTheAnswerListAndDrawsBothListsOnTheAnswerPreview)
{
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    dialog.show();
    // Each typed character is an edit of its own, so the preview passes through unfinished lines
    // such as "x =" and the check looks at the last state.
    QTest::keyClicks(rowText(dialog.questionElements(), 0), QStringLiteral("x = 2"));
    EXPECT_EQ(previewElementCount(dialog.questionPartPreview()), plottedCount({ "x = 2", "" }));

    QTest::mouseClick(control<QRadioButton>(&dialog, "workShape"), Qt::LeftButton);
    for (const char* name : { "freeResponseOnly", "always", "answerElementsLabel" })
        EXPECT_TRUE(control<QWidget>(&dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(dialog.answerElements()->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&dialog, "above")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&dialog, "below")->isEnabled());
    // The answer plane carries both lists, the question's two rows first and then the answer's
    // two, hence four commands against two on the question preview.
    EXPECT_EQ(previewElementCount(dialog.answerPartPreview()), plottedCount({ "x = 2", "", "", "" }));

    // An answer line redraws the answer preview only: a question line changed behind the
    // dialog's back shows up there, with the question's lines under the answer's, and not in
    // the question preview.
    dialog.questionElements()->rowWidgets().at(1)->element.command = CString("x = -2");
    QTest::keyClicks(rowText(dialog.answerElements(), 0), QStringLiteral("y = x"));
    EXPECT_EQ(previewElementCount(dialog.answerPartPreview()), plottedCount({ "x = 2", "x = -2", "y = x", "" }));
    EXPECT_EQ(previewElementCount(dialog.questionPartPreview()), plottedCount({ "x = 2", "" }));
    // A question line or a graph option redraws both.
    QTest::keyClick(rowText(dialog.questionElements(), 0), Qt::Key_1);
    EXPECT_EQ(previewElementCount(dialog.questionPartPreview()), plottedCount({ "x = 21", "x = -2" }));
    EXPECT_EQ(previewElementCount(dialog.answerPartPreview()), plottedCount({ "x = 21", "x = -2", "y = x", "" }));
    // Nobody typed into this box. Its text has followed the element written directly above, so the
    // rows are refreshed from their elements as well as the other way round.
    EXPECT_EQ(rowText(dialog.questionElements(), 1)->text(), QStringLiteral("x = -2"));
    control<QSpinBox>(&dialog, "xMax")->setValue(5);
    EXPECT_TRUE(previewShows(dialog.questionPartPreview(), "x from -8 to 5 and y from -8 to 8"));
    EXPECT_TRUE(previewShows(dialog.answerPartPreview(), "x from -8 to 5 and y from -8 to 8"));
    // In work-shape mode the text stays first; the answer is drawn on a plane of its own.
    EXPECT_EQ(previewLines(dialog.questionPartPreview()).front(), "text:<Question Text>");

    // The value "always" is still the one from reset(), as only the mode was clicked so far. The
    // click below then changes it to 0.
    MUserQuestionGraph result = dialog.graph();
    EXPECT_EQ(result.partOfQuestion, 0);
    EXPECT_EQ(result.always, 1);
    EXPECT_EQ(result.settings.xMax, 5);
    QTest::mouseClick(control<QRadioButton>(&dialog, "freeResponseOnly"), Qt::LeftButton);
    EXPECT_EQ(dialog.graph().always, 0);
}

TEST_F(QuestionGraphDialog, AboveDrawsTheGraphFirstAndAnswerLinesSurviveInEveryMode)
{
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    dialog.show();
    QTest::mouseClick(control<QRadioButton>(&dialog, "above"), Qt::LeftButton);
    // The same three lines as for "below", in reverse order. The spacer stays in the middle.
    const std::vector<std::string> expected = { planeLine(2880, 2880, -8, 8, -8, 8), "text: ", "text:<Question Text>" };
    EXPECT_EQ(previewLines(dialog.questionPartPreview()), expected);
    EXPECT_EQ(dialog.graph().below, 0);

    // Lines typed into the answer list while it was in use stay with the graph after the mode
    // changes back.
    QTest::mouseClick(control<QRadioButton>(&dialog, "workShape"), Qt::LeftButton);
    QTest::keyClicks(rowText(dialog.answerElements(), 1), QStringLiteral("y = -x"));
    QTest::mouseClick(control<QRadioButton>(&dialog, "partOfQuestion"), Qt::LeftButton);
    EXPECT_FALSE(dialog.answerElements()->isEnabled());
    EXPECT_EQ(previewLines(dialog.answerPartPreview()), std::vector<std::string>({ "text: " }));
    EXPECT_EQ(previewLines(dialog.questionPartPreview()), expected);
    // OK is accepted although both question rows and one answer row are empty: an empty row does
    // not count as a line that draws nothing. The press closes the dialog, and graph() can still
    // be read afterwards.
    ASSERT_EQ(runAndPress(dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
    const MUserQuestionGraph result = dialog.graph();
    EXPECT_EQ(result.partOfQuestion, 1);
    ASSERT_EQ(result.answerElements.count(), 2);
    EXPECT_EQ(result.answerElements.at(1)->command, CString("y = -x"));
    EXPECT_EQ(result.answerElements.at(1)->color, 0x0000FF);
}

TEST_F(QuestionGraphDialog, AGraphHandedInIsShownAndHandedBackUnchanged)
{
    MUserQuestionGraph given = defaultQuestionGraph();
    given.partOfQuestion = 0;
    given.always = 0;
    given.below = 0;
    // 4320 by 2160 twips are 3.0 by 1.5 inches, which the size boxes below show exactly. No value
    // here except the y unit and a few options is a default, so a field the dialog forgets to load
    // shows up.
    given.settings.setPhysicalSize(4320, 2160);
    given.settings.setWindow(-3, 12, -100, 0);
    given.settings.setAxisUnits(2, 1);
    given.settings.setOptions(0, 1, 0, 1, 1);
    // The list is replaced because reset() has already put two empty rows in it. Without this the
    // dialog would show five rows instead of three.
    given.questionElements = MUserGraphElementList();
    addLine(given.questionElements, "circle(0, 0, 2)", 0x00AA00);
    addLine(given.questionElements, "y = 2x", 0xAA0000);
    addLine(given.questionElements, "x = 1", 0x123456);
    const QByteArray before = stored(given);

    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(given);
    EXPECT_TRUE(control<QRadioButton>(&dialog, "workShape")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(&dialog, "freeResponseOnly")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(&dialog, "above")->isChecked());
    // The placement radio is disabled in workShape mode but still takes the stored value. If it
    // were left at its default, graph() would hand back another placement than the one given.
    EXPECT_FALSE(control<QRadioButton>(&dialog, "above")->isEnabled());
    EXPECT_TRUE(dialog.answerElements()->isEnabled());
    EXPECT_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 3.0);
    EXPECT_EQ(control<QDoubleSpinBox>(&dialog, "physicalHeight")->value(), 1.5);
    EXPECT_EQ(control<QSpinBox>(&dialog, "xMax")->value(), 12);
    EXPECT_EQ(control<QSpinBox>(&dialog, "yMin")->value(), -100);
    // The x unit was stored as 2 and appears as index 1, so the stored number and the list index
    // are not the same thing.
    EXPECT_EQ(control<QComboBox>(&dialog, "xUnits")->currentIndex(), 1);
    EXPECT_FALSE(control<QCheckBox>(&dialog, "labelAxes")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(&dialog, "fractionalGridlines")->isChecked());
    ASSERT_EQ(dialog.questionElements()->rowWidgets().size(), 3);
    EXPECT_EQ(rowText(dialog.questionElements(), 2)->text(), QStringLiteral("x = 1"));
    EXPECT_TRUE(previewShows(dialog.questionPartPreview(), "x from -3 to 12 and y from -100 to 0"));
    // Loading and reading back must change no byte, including a colour such as 0x123456 that no
    // default row uses.
    EXPECT_EQ(stored(dialog.graph()), before);

    // Edits reach the caller only through graph(), which the caller reads on OK alone.
    rowText(dialog.questionElements(), 1)->end(false);
    QTest::keyClicks(rowText(dialog.questionElements(), 1), QStringLiteral(" + 1"));
    QTest::mouseClick(control<QCheckBox>(&dialog, "drawGrid"), Qt::LeftButton);
    EXPECT_EQ(runAndPress(dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
    EXPECT_EQ(stored(given), before);
    const MUserQuestionGraph edited = dialog.graph();
    EXPECT_EQ(edited.questionElements.at(1)->command, CString("y = 2x + 1"));
    EXPECT_EQ(edited.settings.drawGrid, 0);
}

// A line that draws nothing is marked with why, and OK says which line and why and keeps the
// dialog open with everything typed; once every line draws, OK closes it.
TEST_F(QuestionGraphDialog, OkIsRefusedWhileALineDrawsNothing)
{
    QStringList messages;
    // The seam replaces the function that shows messages for as long as this object lives. The
    // string list is declared before it and so outlives the lambda that refers to it.
    ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
        [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    dialog.show();
    QTest::keyClicks(rowText(dialog.questionElements(), 0), QStringLiteral("y = x"));
    QTest::keyClicks(rowText(dialog.questionElements(), 1), QStringLiteral("y = 2x +"));
    // The cause is the one the same math gets in a question.
    EXPECT_EQ(rowWarning(dialog.questionElements(), 1).toStdString(),
        "Can not read 'y = 2x +' as math: a number or letter is left out after the \"+\"");
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // Joining with a bar also checks the count: a second message would appear after a "|" and
    // break the comparison. The text is built from the row's own warning, with the line's number
    // in front and a full stop at the end.
    EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(),
        "Line 2 of the question graph draws nothing: Can not read 'y = 2x +' as math: a number or letter is left out "
        "after the \"+\".");
    EXPECT_EQ(rowText(dialog.questionElements(), 1)->text(), QStringLiteral("y = 2x +"));

    rowText(dialog.questionElements(), 1)->clear();
    QTest::keyClicks(rowText(dialog.questionElements(), 1), QStringLiteral("y = (2x + 1"));
    EXPECT_EQ(rowWarning(dialog.questionElements(), 1).toStdString(),
        "Can not read 'y = (2x + 1' as math: a \"(\" is not closed by a \")\"");
    // The cursor is still at the end from the typing before, so this closes the bracket: "y = (2x
    // + 1)". The warning is worked out again on each edit and goes away without leaving the field.
    QTest::keyClicks(rowText(dialog.questionElements(), 1), QStringLiteral(")"));
    EXPECT_TRUE(rowWarning(dialog.questionElements(), 1).isEmpty());
    messages.clear();
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(QuestionGraphDialog, ARowThatDoesNotParseShowsItsErrorAndDrawsNothing)
{
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    QTest::keyClicks(rowText(dialog.questionElements(), 0), QStringLiteral("circle(0, 0)"));
    EXPECT_EQ(rowWarning(dialog.questionElements(), 0),
        QStringLiteral("circle(xCenter, yCenter, radius)\nExactly three values required."));
    // The rejected circle counts the same as an empty row, so a line that fails leaves no partial
    // drawing on the plane.
    EXPECT_EQ(previewElementCount(dialog.questionPartPreview()), plottedCount({ "", "" }));
    // The widest window the boxes allow, with every option on, still draws at once.
    control<QCheckBox>(&dialog, "fractionalGridlines")->click();
    // The window grows to 1000008 units across, from -1000000 to 8, and nine edits are timed: two
    // boxes and the seven characters of the line. Work that grows with each unit of the window
    // would show up here, while the limit of 20 seconds leaves room for slow machines.
    QElapsedTimer timer;
    timer.start();
    control<QSpinBox>(&dialog, "xMin")->setValue(-1000000);
    control<QSpinBox>(&dialog, "yMax")->setValue(1000000);
    QTest::keyClicks(rowText(dialog.questionElements(), 1), QStringLiteral("y = x^2"));
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_TRUE(previewShows(dialog.questionPartPreview(), "x from -1000000 to 8 and y from -8 to 1000000"));
    // A window box cannot close the window: the box goes back to what is stored.
    control<QSpinBox>(&dialog, "xMax")->setValue(0);
    // With xMax already 0 this would make a window of no width. The value is refused, and the box
    // and the stored settings both stay at -1000000.
    control<QSpinBox>(&dialog, "xMin")->setValue(0);
    EXPECT_EQ(control<QSpinBox>(&dialog, "xMin")->value(), -1000000);
    EXPECT_EQ(dialog.graph().settings.xMin, -1000000);
}

// The size unit comes from the key the page settings share and goes back to it on closing,
// whether the teacher pressed OK or not; a key holding no known unit opens in inches.
TEST_F(GraphDialogs, SizeUnitsComeFromAndGoBackToTheSettings)
{
    // The stored value is a QVariant so that one table can hold numbers as well as a string, which
    // the settings may contain just as well.
    struct Case
    {
        QVariant stored;
        int shownIndex;
        double shownWidth;
    };
    // 2880 twips are 2.0 inches or 2.0 x 2.54 = 5.08 cm. The values 7, -1 and "cm" match no unit
    // and open as index 0.
    const Case cases[]
        = { { 0, 0, 2.0 }, { 1, 1, 5.08 }, { 7, 0, 2.0 }, { -1, 0, 2.0 }, { QStringLiteral("cm"), 0, 2.0 } };
    for (const Case& c : cases) {
        QSettings().setValue(kUnitsKey, c.stored);
        {
            // The inner block ends the dialog's life before the key is read again. No button is
            // pressed here, so destroying the dialog is enough to write the unit back, and an
            // unknown 7 is replaced by 0.
            MAddGraphToQuestionDlg dialog(nullptr);
            dialog.setGraph(defaultQuestionGraph());
            EXPECT_EQ(control<QComboBox>(&dialog, "physicalUnits")->currentIndex(), c.shownIndex)
                << c.stored.toString().toStdString();
            EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), c.shownWidth);
            // The unit changes only what the boxes show. The graph keeps its size in twips, even
            // when the box says 5.08.
            EXPECT_EQ(dialog.graph().settings.physicalWidth, 2880);
        }
        EXPECT_EQ(QSettings().value(kUnitsKey).toInt(), c.shownIndex);
    }
    QSettings().setValue(kUnitsKey, 1);
    {
        MAddGraphToChoiceDlg dialog(nullptr);
        dialog.setGraph(defaultChoiceGraph());
        // 1.3 inches are 3.302 cm, which the box shows as 3.3. Switching back to inches gives 1.3
        // again.
        EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 3.3);
        control<QComboBox>(&dialog, "physicalUnits")->setCurrentIndex(0);
        EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 1.3);
        // Cancel drops the graph but not the unit: the key held 1 when the dialog opened and must
        // hold 0 afterwards.
        EXPECT_EQ(runAndPress(dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
    }
    EXPECT_EQ(QSettings().value(kUnitsKey).toInt(), 0);
}

TEST_F(GraphDialogs, HelpOpensThePageOfEachDialogAndKeepsItOpen)
{
    MAddGraphToQuestionDlg question(nullptr);
    MAddGraphToChoiceDlg choice(nullptr);
    for (QDialog* dialog : std::initializer_list<QDialog*> { &question, &choice }) {
        dialog->show();
        auto* box = control<QDialogButtonBox>(dialog, "buttonBox");
        ASSERT_NE(box->button(QDialogButtonBox::Help), nullptr);
        QTest::mouseClick(box->button(QDialogButtonBox::Help), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
    }
    // Stops the test here if a page is missing, as the two indexed reads below need both entries.
    // Their order follows the loop, the question dialog first.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("configure-question-graph"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("configure-choice-graph"))) << opened[1].toStdString();
}

// The form's own route, which a dialog without widgets would take: each node change has the
// effect of the control's slot.
TEST_F(QuestionGraphDialog, NodeChangesWithoutSignalsTakeTheSlotsEffects)
{
    MAddGraphToQuestionDlg dialog(nullptr);
    dialog.setGraph(defaultQuestionGraph());
    ZvForm* form = ZvForm::formOf(&dialog);
    ASSERT_NE(form, nullptr);
    // Changes a form node with its signals blocked and then reports the change by hand, so that
    // formWidgetChanged() alone has to bring about the effect. The former blocking state is put
    // back rather than simply cleared.
    auto quietly = [&](const char* name, auto change) {
        ZvWidget* node = form->root().find(QLatin1String(name));
        const bool was = node->blockSignals(true);
        change(node);
        node->blockSignals(was);
        dialog.formWidgetChanged(node, 1);
    };
    quietly("workShape", [](ZvWidget* n) { n->setChecked(true); });
    EXPECT_EQ(dialog.graph().partOfQuestion, 0);
    EXPECT_TRUE(dialog.answerElements()->isEnabled());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the line begins with "graph:".
    EXPECT_EQ(previewLines(dialog.answerPartPreview()).front().rfind("graph:", 0), 0u);
    quietly("freeResponseOnly", [](ZvWidget* n) { n->setChecked(true); });
    EXPECT_EQ(dialog.graph().always, 0);
    quietly("drawGrid", [](ZvWidget* n) { n->setChecked(false); });
    EXPECT_EQ(dialog.graph().settings.drawGrid, 0);
    // The first preset sets both axes to -5..5. The return value tells whether the node has such a
    // menu, so the same index on a check box gives false below.
    EXPECT_TRUE(dialog.formMenuItemChosen(form->root().find(QStringLiteral("logicalSizePresets")), 0));
    EXPECT_EQ(dialog.graph().settings.xMax, 5);
    // The description uses this shorter wording when both axes have the same range. With different
    // ranges it names x and y separately, as the other tests expect.
    EXPECT_TRUE(previewShows(dialog.questionPartPreview(), "both axes from -5 to 5"));
    EXPECT_FALSE(dialog.formMenuItemChosen(form->root().find(QStringLiteral("drawGrid")), 0));
    dialog.formWidgetChanged(form->root().find(QStringLiteral("label_7")), 0); // ignored
    dialog.formWidgetChanged(nullptr, 0);

    MAddGraphToChoiceDlg choice(nullptr);
    choice.setGraph(defaultChoiceGraph());
    ZvForm* choiceForm = ZvForm::formOf(&choice);
    ZvWidget* above = choiceForm->root().find(QStringLiteral("above"));
    // The same steps as the helper above, written out because that one is tied to the question
    // dialog and its form.
    const bool was = above->blockSignals(true);
    above->setChecked(true);
    above->blockSignals(was);
    choice.formWidgetChanged(above, 1);
    EXPECT_EQ(choice.graph().below, 0);
    EXPECT_EQ(previewLines(choice.preview()).back(), "text:<Choice Text>");
}

TEST_F(ChoiceGraphDialog, OpensBelowItsTextAndResetsToItsOwnStandardSize)
{
    MAddGraphToChoiceDlg dialog(nullptr);
    dialog.setGraph(defaultChoiceGraph());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Graph"));
    EXPECT_EQ(ZvForm::formOf(&dialog)->className, QStringLiteral("MAddGraphToChoiceDlg"));
    EXPECT_TRUE(control<QRadioButton>(&dialog, "below")->isChecked());
    EXPECT_EQ(dialog.graphElements()->rowWidgets().first()->element.color, 0xAA0000);
    const std::vector<std::string> expected = { "text:<Choice Text>", "text: ", planeLine(1872, 1872, -8, 8, -8, 8) };
    EXPECT_EQ(previewLines(dialog.preview()), expected);

    QTest::mouseClick(control<QToolButton>(&dialog, "bigger"), Qt::LeftButton);
    // One press multiplies the size by 1.1: 1.3 inches become 1.43, or 2059.2 twips. The
    // comparison allows for floating point error.
    EXPECT_NEAR(dialog.graph().settings.physicalWidth, 1.43 * 1440, 1e-6);
    EXPECT_EQ(previewLines(dialog.preview()).back(), planeLine(1.43 * 1440, 1.43 * 1440, -8, 8, -8, 8));
    QTest::mouseClick(control<QToolButton>(&dialog, "resetPhysicalSize"), Qt::LeftButton);
    EXPECT_EQ(previewLines(dialog.preview()), expected);
    control<QComboBox>(&dialog, "physicalUnits")->setCurrentIndex(1);
    QTest::mouseClick(control<QToolButton>(&dialog, "bigger"), Qt::LeftButton);
    QTest::mouseClick(control<QToolButton>(&dialog, "resetPhysicalSize"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(&dialog, "physicalWidth")->value(), 3.3);
    // In centimetres the reset goes through the rounded box value: 3.30 / 2.54 x 1440 is about
    // 1870.9 twips, 1.1 short of 1872, hence the tolerance of 2.
    EXPECT_NEAR(dialog.graph().settings.physicalWidth, 1872, 2); // 3.30 cm
}

TEST_F(ChoiceGraphDialog, ClickingAbovePutsTheGraphFirstAndOkWaitsForEveryLineToDraw)
{
    MAddGraphToChoiceDlg dialog(nullptr);
    dialog.setGraph(defaultChoiceGraph());
    dialog.show();
    auto* above = control<QRadioButton>(&dialog, "above");
    const std::vector<std::string> graphFirst = { planeLine(1872, 1872, -8, 8, -8, 8), "text: ", "text:<Choice Text>" };
    QTest::mouseClick(above, Qt::LeftButton);
    EXPECT_EQ(previewLines(dialog.preview()), graphFirst);
    // A second click on a checked radio button must not switch it off or swap the lines back.
    QTest::mouseClick(above, Qt::LeftButton);
    EXPECT_TRUE(above->isChecked());
    EXPECT_EQ(previewLines(dialog.preview()), graphFirst);
    EXPECT_EQ(dialog.graph().below, 0);

    MUserChoiceGraph given = defaultChoiceGraph();
    given.below = 0;
    given.elements = MUserGraphElementList();
    addLine(given.elements, "y = 3", 0x00FF00);
    addLine(given.elements, "point(1, 1)", 0xAA0000);
    // Lines two and three draw nothing on purpose. They are marked as soon as the graph is loaded,
    // and graph() still returns them unchanged.
    addLine(given.elements, "circle(0, 0)", 0xAA0000);
    given.settings.setWindow(-2, 2, -4, 4);
    const QByteArray before = stored(given);
    MAddGraphToChoiceDlg other(nullptr);
    other.setGraph(given);
    EXPECT_TRUE(control<QRadioButton>(&other, "above")->isChecked());
    EXPECT_EQ(previewLines(other.preview()).back(), "text:<Choice Text>");
    EXPECT_TRUE(previewShows(other.preview(), "x from -2 to 2 and y from -4 to 4"));
    EXPECT_FALSE(rowWarning(other.graphElements(), 2).isEmpty());
    EXPECT_TRUE(rowWarning(other.graphElements(), 0).isEmpty());
    EXPECT_EQ(stored(other.graph()), before);

    // Only OK is followed by reading the edited copy; the given graph never changes.
    QTest::mouseClick(control<QRadioButton>(&other, "below"), Qt::LeftButton);
    rowText(other.graphElements(), 0)->end(false);
    QTest::keyClicks(rowText(other.graphElements(), 0), QStringLiteral("+x"));
    // OK waits while a line draws nothing, says which and why, and takes the graph once every
    // line draws.
    QStringList messages;
    {
        ScopedSeam<std::function<void(QWidget*, int, const QString&, const QString&)>> said(DialogSeams::message,
            [&messages](QWidget*, int, const QString&, const QString& text) { messages.append(text); });
        other.show();
        auto* box = other.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        const struct
        {
            int row;
            QString fixed;
            QString message;
        } mended[] = {
            { 1, QStringLiteral("(1, 1)"),
                QStringLiteral("Line 2 of the graph draws nothing: Can not read 'point(1, 1)' as math.") },
            { 2, QStringLiteral("circle(0, 0, 1)"),
                QStringLiteral("Line 3 of the graph draws nothing: circle(xCenter, yCenter, radius)\nExactly three "
                               "values required.") },
        };
        for (const auto& m : mended) {
            messages.clear();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            EXPECT_TRUE(other.isVisible());
            EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(), m.message.toStdString());
            // setText() replaces the whole line and signals the change, so the warning is worked
            // out again at once, without key events.
            rowText(other.graphElements(), m.row)->setText(m.fixed);
            EXPECT_TRUE(rowWarning(other.graphElements(), m.row).isEmpty());
        }
        messages.clear();
        // Pressing through exec() is possible now because no failing line is left and OK really
        // closes the dialog.
        EXPECT_EQ(runAndPress(other, QDialogButtonBox::Ok), int(QDialog::Accepted));
        EXPECT_TRUE(messages.isEmpty());
    }
    EXPECT_EQ(stored(given), before);
    const MUserChoiceGraph edited = other.graph();
    EXPECT_EQ(edited.below, 1);
    EXPECT_EQ(edited.elements.at(0)->command, CString("y = 3+x"));
    EXPECT_EQ(edited.elements.at(0)->color, 0x00FF00);
    EXPECT_EQ(previewLines(other.preview()).front(), "text:<Choice Text>");
}

// Pictures of both dialogs in both schemes, for a reader.
TEST_F(GraphDialogs, RenderInBothSchemes)
{
    // The sample graph has one line that fails, the circle without a radius, so the picture also
    // shows the warning mark next to lines that draw.
    MUserQuestionGraph question = defaultQuestionGraph();
    question.partOfQuestion = 0;
    question.questionElements = MUserGraphElementList();
    addLine(question.questionElements, "y = x/2 - 1", 0xAA0000);
    addLine(question.questionElements, "circle(0, 0)", 0xAA0000);
    question.answerElements = MUserGraphElementList();
    addLine(question.answerElements, "y < -x + 3", 0x0000FF);
    MUserChoiceGraph choice = defaultChoiceGraph();
    choice.elements = MUserGraphElementList();
    addLine(choice.elements, "y = 2x + 1", 0xAA0000);
    addLine(choice.elements, "circle(1, 1, 3)", 0x00AA00);
    for (ZQt::ColorScheme scheme : { ZQt::ColorScheme::Light, ZQt::ColorScheme::Dark }) {
        // The scheme is set before the dialogs are built, and both are built anew for each scheme,
        // so nothing coloured for the light picture is carried into the dark one.
        ZQt::setColorScheme(scheme);
        const bool dark = scheme == ZQt::ColorScheme::Dark;
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        MAddGraphToQuestionDlg questionDialog(nullptr);
        questionDialog.setGraph(question);
        MAddGraphToChoiceDlg choiceDialog(nullptr);
        choiceDialog.setGraph(choice);
        for (QDialog* dialog : std::initializer_list<QDialog*> { &questionDialog, &choiceDialog }) {
            dialog->show();
            // Lets pending layout and paint events run first, so that the grabbed picture shows
            // the finished dialog.
            QApplication::processEvents();
            const QImage image = dialog->grab().toImage();
            ASSERT_FALSE(image.isNull());
            // The pixel close to the corner is plain dialog background. Its lightness runs from 0
            // to 255, and below the middle it counts as dark, which has to agree with the scheme
            // in use.
            EXPECT_EQ(image.pixelColor(2, 2).lightness() < 128, dark);
            const QString name = dialog == &questionDialog ? QStringLiteral("insert-question-graph-%1.png")
                                                           : QStringLiteral("insert-choice-graph-%1.png");
            EXPECT_TRUE(zvtest::saveSheet(image, name.arg(suffix)));
        }
    }
}

} // namespace graphdialogstest

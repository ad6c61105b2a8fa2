// The look of a teacher's graph: its stored form, the rules its values obey, the plane it
// builds, and the dialog controls it keeps in step with, as real widgets and as bare nodes.

#include "app/forms/ZvWidget.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "custom/MGraphSettings.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MUserGraphElement.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace graphsettingstest {

// Checks a graph's settings from four sides: the bytes they are stored as, the limits put on
// values read back, the plane built from them, and the dialog controls bound to them. The storage
// tests lay out a record by hand, load it through the archive and store it again, so the expected
// bytes do not come from the code under test. The dialog tests feed changes through real Qt
// widgets or bare nodes, then compare the settings' fields, the controls and the number of change
// signals. Sizes are held in twips, 1440 to the inch, while the dialog shows inches or
// centimetres, so many expected numbers are conversions.
QByteArray stored(MGraphSettings& settings)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    settings.Serialize(ar);
    ar.Close();
    return bytes;
}

// The bytes come by value because the archive is given a pointer to the array and callers pass
// temporaries. An exception from Serialize goes straight on to the caller, past Close, and the
// tests of refused records catch it there.
void load(MGraphSettings& settings, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    settings.Serialize(ar);
    ar.Close();
}

// One stored record, field by field in file order. Its defaults must equal those of fresh
// settings, which the golden bytes test compares, so other tests change just the fields they are
// about.
struct Record
{
    qint32 version = 1;
    // Twips: 2880 / 1440 = 2 inches.
    double width = 2880, height = 2880;
    qint32 xMin = -8, xMax = 8, yMin = -8, yMax = 8, xUnits = 1, yUnits = 1;
    QByteArray xLabel = "x", yLabel = "y", name = "";
    // The position decides the meaning: the first is labelAxes, the third square units, and the
    // last switches fractional gridlines off, so its 0 goes with a checked box in the dialog.
    qint32 flags[5] = { 1, 1, 0, 1, 0 };

    QByteArray bytes() const
    {
        zvtest::Bytes b;
        b.i32(version).f64(width).f64(height).i32(xMin).i32(xMax).i32(yMin).i32(yMax).i32(xUnits).i32(yUnits);
        for (const QByteArray& text : { xLabel, yLabel, name }) {
            // The length comes before the text. Up to 254 bytes it takes one byte; 0xFF is kept as
            // a marker that a 16-bit length follows, so a text of 255 bytes already needs the long
            // form. The 16 bits limit a text to 65535 bytes.
            if (text.size() < 0xFF)
                b.u8(unsigned(text.size()));
            else
                b.u8(0xFF).u16(unsigned(text.size()));
            b.raw(text);
        }
        for (qint32 flag : flags)
            b.i32(flag);
        return b;
    }
};

// The eighteen controls of a graph dialog, with the ranges of the question graph's dialog.
// With widgets, each node is bound to a real widget of its name under one host window.
class GraphControls
{
public:
    // Ranges and items have to be in place before any settings show their values here. A fresh
    // QSpinBox runs from 0 to 99, so without its range xMin would turn -8 into 0.
    explicit GraphControls(bool withWidgets)
    {
        auto& c = controls;
        c.physicalWidth = make<QDoubleSpinBox>(ZvWidget::DoubleSpinBox, "physicalWidth", withWidgets);
        c.physicalHeight = make<QDoubleSpinBox>(ZvWidget::DoubleSpinBox, "physicalHeight", withWidgets);
        c.physicalUnits = make<QComboBox>(ZvWidget::ComboBox, "physicalUnits", withWidgets);
        c.bigger = make<QToolButton>(ZvWidget::ToolButton, "bigger", withWidgets);
        c.smaller = make<QToolButton>(ZvWidget::ToolButton, "smaller", withWidgets);
        c.resetPhysicalSize = make<QToolButton>(ZvWidget::ToolButton, "resetPhysicalSize", withWidgets);
        c.xMin = make<QSpinBox>(ZvWidget::SpinBox, "xMin", withWidgets);
        c.xMax = make<QSpinBox>(ZvWidget::SpinBox, "xMax", withWidgets);
        c.xUnits = make<QComboBox>(ZvWidget::ComboBox, "xUnits", withWidgets);
        c.yMin = make<QSpinBox>(ZvWidget::SpinBox, "yMin", withWidgets);
        c.yMax = make<QSpinBox>(ZvWidget::SpinBox, "yMax", withWidgets);
        c.yUnits = make<QComboBox>(ZvWidget::ComboBox, "yUnits", withWidgets);
        c.logicalSizePresets = make<QPushButton>(ZvWidget::PushButton, "logicalSizePresets", withWidgets);
        c.labelAxes = make<QCheckBox>(ZvWidget::CheckBox, "labelAxes", withWidgets);
        c.labelScale = make<QCheckBox>(ZvWidget::CheckBox, "labelScale", withWidgets);
        c.drawGrid = make<QCheckBox>(ZvWidget::CheckBox, "drawGrid", withWidgets);
        c.fractionalGridlines = make<QCheckBox>(ZvWidget::CheckBox, "fractionalGridlines", withWidgets);
        c.squareAspectRatio = make<QCheckBox>(ZvWidget::CheckBox, "squareAspectRatio", withWidgets);
        for (ZvWidget* size : { c.physicalWidth, c.physicalHeight }) {
            // Two decimals make a real box round what it is given: 3.302 shows as 3.30, and the
            // reset test counts on that.
            size->setDecimals(2);
            size->setSingleStep(0.1);
            size->setRange(0.2, 12);
        }
        c.physicalUnits->addItem("inches");
        c.physicalUnits->addItem("cm");
        c.physicalUnits->setCurrentIndex(0);
        // The order of the items is part of the contract: settings store the index plus one, so
        // Degrees at index 1 is stored as 2 and Radians as 3.
        for (ZvWidget* units : { c.xUnits, c.yUnits }) {
            units->addItem("Decimal");
            units->addItem("Degrees");
            units->addItem("Radians");
        }
        // The low limits end at 0 and the high ones start there, so a pair can never be reversed,
        // and the one equal pair the boxes can hold is 0 and 0.
        for (ZvWidget* low : { c.xMin, c.yMin })
            low->setRange(-1000000, 0);
        for (ZvWidget* high : { c.xMax, c.yMax })
            high->setRange(0, 1000000);
        for (ZvWidget* check : { c.labelAxes, c.labelScale, c.drawGrid, c.fractionalGridlines, c.squareAspectRatio })
            check->setText(check->objectName());
    }

    // The cast gives null when the bound widget is not a W, so the tests that use the result
    // without a check need controls made with widgets and the class that was passed to make.
    template <class W> W* widget(ZvWidget* node) const { return qobject_cast<W*>(node->boundWidget()); }

    // Parent and owner of the real widgets. It is declared before m_nodes and so destroyed after
    // them: the nodes go while the widgets they are bound to still exist.
    QWidget host;
    MGraphSettingsControls controls;

private:
    // The host owns the widget and m_nodes owns the node; the pointer returned is for use only and
    // lasts as long as this object.
    template <class W> ZvWidget* make(int kind, const char* name, bool withWidget)
    {
        auto node = std::make_unique<ZvWidget>(kind, QString::fromLatin1(name));
        if (withWidget) {
            auto* w = new W(&host);
            w->setObjectName(QString::fromLatin1(name));
            node->bindTo(w);
        }
        m_nodes.push_back(std::move(node));
        return m_nodes.back().get();
    }

    // Holding the nodes through pointers keeps their addresses fixed while the vector grows, which
    // the pointers already placed in controls depend on.
    std::vector<std::unique_ptr<ZvWidget>> m_nodes;
};

// Settings bound to controls that show them, as a dialog sets them up.
struct BoundSettings
{
    // The standard size is in inches and is what the reset button returns to; it leaves the
    // current size alone, so with 1.3 the boxes still start at 2. The controls must be attached
    // before updateControls has anything to fill.
    explicit BoundSettings(bool withWidgets, double standard = 2.0)
        : form(withWidgets)
    {
        settings.setStandardSize(standard, standard);
        settings.attachControls(form.controls);
        settings.updateControls();
    }
    // Declared before the settings so that it outlives them, as they hold pointers to its nodes.
    GraphControls form;
    MGraphSettings settings;
};

} // namespace graphsettingstest

using namespace graphsettingstest;

TEST(GraphSettings, StoredFormMatchesGoldenBytesAndRoundTrips)
{
    MGraphSettings defaults;
    EXPECT_EQ(zvtest::toHex(stored(defaults)), zvtest::toHex(Record().bytes()));

    Record r;
    // The values from here on lie within the allowed ranges, so loading has no reason to adjust
    // them. The half twip shows that a size keeps its fraction.
    r.width = 4320.5;
    r.height = 1872;
    r.xMin = -360;
    r.xMax = 360;
    r.yMin = 0;
    r.yMax = 110;
    r.xUnits = 2;
    r.yUnits = 3;
    r.xLabel = "t";
    r.yLabel = "h(t)";
    r.name = "Tide";
    r.flags[0] = 0;
    r.flags[2] = 1;
    r.flags[4] = 1;
    MGraphSettings read;
    load(read, r.bytes());
    EXPECT_EQ(read.physicalWidth, 4320.5);
    EXPECT_EQ(read.xMin, -360);
    EXPECT_EQ(read.yUnits, 3);
    EXPECT_EQ(read.yLabel, CString("h(t)"));
    EXPECT_EQ(read.graphName, CString("Tide"));
    EXPECT_EQ(read.noFractionalGridlines, 1);
    // Comparing the whole record also covers the fields not looked at one by one above.
    EXPECT_EQ(stored(read), r.bytes());

    // Copies carry the stored values, through construction and assignment alike.
    MGraphSettings copy(read);
    EXPECT_EQ(stored(copy), r.bytes());
    MGraphSettings assigned;
    assigned = read;
    // The settings are a QObject, whose copying is deleted, so their copy operations are written
    // by hand and a new stored field has to be added to them. Assigning to itself must not lose
    // anything.
    assigned = assigned;
    EXPECT_EQ(stored(assigned), r.bytes());
}

TEST(GraphSettings, RefusesNewerCutAndCorruptRecordsLeavingTheTargetAsItWas)
{
    Record newer;
    newer.version = 2;
    const QByteArray whole = Record().bytes();

    MGraphSettings held;
    // This window differs from the -8 to 8 in the records, so limits taken over before a load
    // failed would show up in the comparison.
    held.setWindow(-3, 4, -5, 6);
    const QByteArray before = stored(held);
    EXPECT_THROW(load(held, newer.bytes()), MLoadingFutureVersionException);
    EXPECT_EQ(stored(held), before);
    // Every cut, down to an empty record, is refused.
    for (int cut = 0; cut < whole.size(); ++cut) {
        // The last cut is one byte short of the whole. In the late cuts sizes and limits are
        // complete and only flags are missing, yet none of them may reach the target.
        SCOPED_TRACE(cut);
        EXPECT_THROW(load(held, whole.left(cut)), MArchiveException);
        EXPECT_EQ(stored(held), before);
    }
}

TEST(GraphSettings, ValuesReadFromAFileAreBroughtWithinTheDialogsRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* why;
        Record record;
        double width, height;
        qint32 xMin, xMax, yMin, yMax;
    };
    // Applies one change to a default record, so each case below shows only what is unusual about
    // it.
    auto with = [](auto change) {
        Record r;
        change(r);
        return r;
    };
    // Two rules meet here. A value with a nearest allowed one is clamped: 1e300 becomes the
    // largest size and xMin 3 becomes 0. A value without one falls back to its default: NaN and
    // infinity give 2880. Limits are clamped first and compared afterwards: 7 and -7 both become
    // 0, and that equal pair is replaced by -8 and 8.
    const Case cases[] = {
        { "sizes that are no number", with([&](Record& r) { r.width = nan, r.height = inf; }), 2880, 2880, -8, 8, -8,
            8 },
        { "sizes beyond any dialog", with([](Record& r) { r.width = 1e300, r.height = -5; }),
            MGraphSettings::kMaxPhysicalSize, MGraphSettings::kMinPhysicalSize, -8, 8, -8, 8 },
        { "equal x limits", with([](Record& r) { r.xMin = r.xMax = 0; }), 2880, 2880, -8, 8, -8, 8 },
        { "equal y limits after clamping", with([](Record& r) { r.yMin = 7, r.yMax = -7; }), 2880, 2880, -8, 8, -8, 8 },
        { "huge limits", with([](Record& r) { r.xMin = INT32_MIN, r.xMax = INT32_MAX, r.yMax = 5; }), 2880, 2880,
            -MGraphSettings::kWindowLimit, MGraphSettings::kWindowLimit, -8, 5 },
        { "a limit on the wrong side of zero", with([](Record& r) { r.xMin = 3; }), 2880, 2880, 0, 8, -8, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MGraphSettings read;
        load(read, c.record.bytes());
        EXPECT_EQ(read.physicalWidth, c.width);
        EXPECT_EQ(read.physicalHeight, c.height);
        EXPECT_EQ(read.xMin, c.xMin);
        EXPECT_EQ(read.xMax, c.xMax);
        EXPECT_EQ(read.yMin, c.yMin);
        EXPECT_EQ(read.yMax, c.yMax);
    }

    Record odd;
    // Unknown numberings fall back to 1 on either side; 9 does not become the nearest valid 3.
    odd.xUnits = 0;
    odd.yUnits = 9;
    // One byte over the limit is enough: the label returns to its default and the name becomes
    // empty, neither is cut to fit.
    odd.xLabel = QByteArray(MGraphSettings::kMaxLabelBytes + 1, 'q');
    odd.name = QByteArray(MGraphSettings::kMaxNameBytes + 1, 'n');
    // Flags are brought to 0 or 1. The negative one ends as 0, although a plain test for non-zero
    // would make it 1.
    odd.flags[0] = -4;
    odd.flags[4] = 77;
    MGraphSettings read;
    load(read, odd.bytes());
    EXPECT_EQ(read.xUnits, 1);
    EXPECT_EQ(read.yUnits, 1);
    EXPECT_EQ(read.xLabel, CString("x"));
    EXPECT_TRUE(read.graphName.IsEmpty());
    EXPECT_EQ(read.labelAxes, 0);
    EXPECT_EQ(read.noFractionalGridlines, 1);
}

TEST(GraphSettings, MakesThePlaneOfItsValues)
{
    MGraphSettings settings;
    settings.setPhysicalSize(4320, 2880);
    settings.setWindow(-3, 3, 0, 2);
    settings.graphName = "Bell";
    // The caller owns the plane that makeGraph returns.
    std::unique_ptr<MGeometryGraph> plane(settings.makeGraph());
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    plane->getWindow(xMin, xMax, yMin, yMax);
    EXPECT_EQ(std::vector<int>({ xMin, xMax, yMin, yMax }), std::vector<int>({ -3, 3, 0, 2 }));
    // 4320 twips over the 6 units from -3 to 3 are 720 per unit; the height gives 2880 / 2 = 1440.
    EXPECT_DOUBLE_EQ(plane->xScale(), 4320.0 / 6);
    EXPECT_EQ(plane->name, CString("Bell"));
    EXPECT_GT(plane->elementCount(), 2u) << "axes, letters, grid and scale";

    // Square units shrink the scale with more twips per unit (y here); without letters, grid
    // and scale numbers less is drawn.
    settings.setOptions(0, 0, 1, 0, 0);
    std::unique_ptr<MGeometryGraph> square(settings.makeGraph());
    EXPECT_DOUBLE_EQ(square->xScale(), 720);
    EXPECT_DOUBLE_EQ(square->yLengthToFigure(1), 720);
    EXPECT_LT(square->elementCount(), plane->elementCount());

    // A window with equal limits is refused by the settings themselves.
    settings.setWindow(0, 0, -1, 1);
    // The refused pair becomes the default -8 to 8, not the earlier -3 to 3. The y pair is judged
    // by itself and kept.
    EXPECT_EQ(settings.xMin, -8);
    EXPECT_EQ(settings.xMax, 8);
    EXPECT_EQ(settings.yMin, -1);
}

TEST(GraphSettings, PlanesOfZeroWidthOrHugeWindowsDrawSafely)
{
    // Windows no settings let through still reach the plane from older records: it must
    // neither divide by a zero width nor hang. The sanitizers watch every mapping.
    const char* commands[] = { "x^2 - 2", "circle(2, 1, 3)", "y < -x/2 + 1", "(1, 1)", "line(-5, -4, 7, 3)",
        "shadebetween(e^-xx, 0, -3, 0)", "system(y < x+1, y >= -2x)", "arc(2, 2, 5, 180, 270)" };
    struct Window
    {
        int xMin, xMax, yMin, yMax;
        double width, height;
    };
    const Window windows[] = {
        { 0, 0, -8, 8, 2880, 2880 },
        { -8, 8, 3, 3, 2880, 2880 },
        { -8, 8, -8, 8, 0, 2880 },
        { -1000000, 1000000, -1000000, 1000000, 2880, 2880 },
        { -1000000, 1000000, -1, 1, MGraphSettings::kMaxPhysicalSize, MGraphSettings::kMinPhysicalSize },
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(testing::Message() << w.xMin << ".." << w.xMax << ", " << w.yMin << ".." << w.yMax);
        // Started anew for each window, so the limit of 20 seconds covers the grid and all eight
        // commands together. With limits a million either side of zero, one line per unit would
        // already mean two million lines in each direction.
        QElapsedTimer timer;
        timer.start();
        MGeometryGraph plane(CString("P"));
        // Mind the order: the height is passed before the width.
        plane.setWindow(w.xMin, w.xMax, w.yMin, w.yMax, w.height, w.width);
        plane.addAxesAndGrid(1, 1, 1, 1, 1, 2, 0);
        for (const char* command : commands) {
            MUserGraphElement line;
            line.command = command;
            // The message is not looked at: a command may fail in such a window, as long as it
            // returns and the plane keeps a bounded size.
            CString error;
            plane.plotUserElement(line, error);
        }
        const MIntSize size = plane.size();
        EXPECT_LE(std::abs(size.cx), 2 * MGraphSettings::kMaxPhysicalSize);
        EXPECT_LE(std::abs(size.cy), 2 * MGraphSettings::kMaxPhysicalSize);
        EXPECT_LT(timer.elapsed(), 20000);
    }
}

TEST(GraphSettings, ControlsFollowTheTeachersChanges)
{
    BoundSettings bound(true, 1.3);
    GraphControls& form = bound.form;
    MGraphSettings& settings = bound.settings;
    const MGraphSettingsControls& c = form.controls;
    // The spy starts after the controls were filled, so the counts below are running totals of
    // later changes only.
    QSignalSpy changed(&settings, &MGraphSettings::changedByUser);
    auto* width = form.widget<QDoubleSpinBox>(c.physicalWidth);
    auto* height = form.widget<QDoubleSpinBox>(c.physicalHeight);
    auto* units = form.widget<QComboBox>(c.physicalUnits);

    // Shown as stored: 2 inches, -8 to 8, decimal numbering, the check boxes as the flags.
    EXPECT_DOUBLE_EQ(width->value(), 2.0);
    EXPECT_EQ(form.widget<QSpinBox>(c.xMin)->value(), -8);
    EXPECT_TRUE(form.widget<QCheckBox>(c.fractionalGridlines)->isChecked());
    EXPECT_FALSE(form.widget<QCheckBox>(c.squareAspectRatio)->isChecked());
    EXPECT_EQ(changed.count(), 0);

    // In centimetres the boxes show 5.08 without a change; 2.54 stores an inch and 5.08 two.
    // Back in inches the box shows 2, silently.
    units->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(width->value(), 5.08);
    EXPECT_EQ(changed.count(), 0);
    // The box already shows 5.08, and a Qt spin box sends no signal for a value it already has.
    // Going to 2.54 first makes the step back a real change, hence two signals.
    width->setValue(2.54);
    EXPECT_DOUBLE_EQ(settings.physicalWidth, 1440);
    width->setValue(5.08);
    EXPECT_DOUBLE_EQ(settings.physicalWidth, 2880);
    EXPECT_EQ(changed.count(), 2);
    units->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(width->value(), 2.0);
    EXPECT_DOUBLE_EQ(settings.physicalWidth, 2880);
    EXPECT_EQ(changed.count(), 2);

    // Enlarging 2 inches shows 2.2 and stores 3168 twips; shrinking goes back.
    QTest::mouseClick(form.widget<QToolButton>(c.bigger), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(width->value(), 2.2);
    EXPECT_NEAR(settings.physicalWidth, 3168, 1e-9);
    EXPECT_NEAR(settings.physicalHeight, 3168, 1e-9);
    QTest::mouseClick(form.widget<QToolButton>(c.smaller), Qt::LeftButton);
    EXPECT_NEAR(settings.physicalWidth, 2880, 1e-9);
    EXPECT_EQ(changed.count(), 4);

    // Reset in centimetres shows the standard 1.3 inches as 3.30 cm in both boxes.
    units->setCurrentIndex(1);
    // 1.3 x 2.54 = 3.302, which the box rounds to 3.30. The size stored is that of the rounded
    // box, about 1870.9 twips, and not the 1872 of an exact 1.3 inches.
    QTest::mouseClick(form.widget<QToolButton>(c.resetPhysicalSize), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(width->value(), 3.30);
    EXPECT_DOUBLE_EQ(height->value(), 3.30);
    EXPECT_NEAR(settings.physicalHeight, 3.30 * MGraphSettings::kTwipsPerCentimetre, 1e-9);
    EXPECT_EQ(changed.count(), 5);

    // Clearing the fractional gridlines stores the opposite flag; showing it again keeps it clear.
    QTest::mouseClick(form.widget<QCheckBox>(c.fractionalGridlines), Qt::LeftButton);
    EXPECT_EQ(settings.noFractionalGridlines, 1);
    QTest::mouseClick(form.widget<QCheckBox>(c.squareAspectRatio), Qt::LeftButton);
    EXPECT_EQ(settings.squareAspectRatio, 1);
    // Filling the controls from the settings must not count as a change by the teacher: the total
    // stays at 7.
    settings.updateControls();
    EXPECT_FALSE(form.widget<QCheckBox>(c.fractionalGridlines)->isChecked());
    EXPECT_TRUE(form.widget<QCheckBox>(c.squareAspectRatio)->isChecked());
    EXPECT_EQ(changed.count(), 7);

    // The window boxes store their values and the units combos the numbering.
    form.widget<QSpinBox>(c.xMax)->setValue(12);
    form.widget<QComboBox>(c.yUnits)->setCurrentIndex(2);
    EXPECT_EQ(settings.xMax, 12);
    EXPECT_EQ(settings.yUnits, 3);
    EXPECT_EQ(changed.count(), 9);
}

TEST(GraphSettings, EqualWindowLimitsAreRefusedByTheControls)
{
    BoundSettings bound(true);
    const MGraphSettingsControls& c = bound.form.controls;
    MGraphSettings& settings = bound.settings;
    QSignalSpy changed(&settings, &MGraphSettings::changedByUser);
    auto* xMin = bound.form.widget<QSpinBox>(c.xMin);
    auto* xMax = bound.form.widget<QSpinBox>(c.xMax);
    auto* yMax = bound.form.widget<QSpinBox>(c.yMax);

    // Zero alone is a valid low limit while the high one is still 8, so this is stored and
    // announced.
    xMin->setValue(0);
    EXPECT_EQ(settings.xMin, 0);
    EXPECT_EQ(changed.count(), 1);
    // 0 to 0 has no width: the box goes back to 8 and nothing is announced.
    xMax->setValue(0);
    EXPECT_EQ(settings.xMax, 8);
    EXPECT_EQ(xMax->value(), 8);
    EXPECT_EQ(changed.count(), 1);
    // Typed key by key, a box may pass through the refused value and go on.
    xMax->setValue(0);
    // The refusal just before leaves no trace: 3 is compared with the stored low limit 0 and
    // accepted.
    xMax->setValue(3);
    EXPECT_EQ(settings.xMax, 3);
    bound.form.widget<QSpinBox>(c.yMin)->setValue(0);
    yMax->setValue(0);
    EXPECT_EQ(settings.yMax, 8);

    // A units change reads every window box again and keeps a pair it would refuse.
    const bool was = xMin->blockSignals(true);
    xMin->setValue(0);
    xMax->setValue(0);
    xMin->blockSignals(was);
    bound.form.widget<QComboBox>(c.xUnits)->setCurrentIndex(1);
    EXPECT_EQ(settings.xMin, 0);
    EXPECT_EQ(settings.xMax, 3);
    EXPECT_EQ(settings.xUnits, 2);
    std::unique_ptr<MGeometryGraph> plane(settings.makeGraph());
    EXPECT_GT(plane->xScale(), 0);
}

TEST(GraphSettings, PresetMenuSetsTheWindowAndNumbering)
{
    BoundSettings bound(true);
    const MGraphSettingsControls& c = bound.form.controls;
    MGraphSettings& settings = bound.settings;
    EXPECT_TRUE(QMetaType::fromName("QAction*").isValid());
    auto* button = bound.form.widget<QPushButton>(c.logicalSizePresets);
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> actions = button->menu()->actions();
    // Checked with ASSERT because the lines below index the list up to 5.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[3]->text(), QStringLiteral("\u00B1360\u00B0"));
    EXPECT_EQ(actions[5]->text(), QStringLiteral("\u00B12\u03C0"));

    // Radians on the y axis beforehand let the preset prove that it sets the numbering back to
    // decimal. This comes before the spy so that it is not counted.
    bound.form.widget<QComboBox>(c.yUnits)->setCurrentIndex(2);
    QSignalSpy changed(&settings, &MGraphSettings::changedByUser);
    // The preset changes both pairs of limits and a numbering, yet a single signal must follow,
    // after which settings and boxes agree.
    actions[3]->trigger();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(std::vector<int>(
                  { settings.xMin, settings.xMax, settings.xUnits, settings.yMin, settings.yMax, settings.yUnits }),
        std::vector<int>({ -360, 360, 2, -2, 2, 1 }));
    EXPECT_EQ(bound.form.widget<QSpinBox>(c.xMin)->value(), -360);
    EXPECT_EQ(bound.form.widget<QComboBox>(c.xUnits)->currentIndex(), 1);
    EXPECT_EQ(bound.form.widget<QComboBox>(c.yUnits)->currentIndex(), 0);

    // The radian presets number the scale in pi and keep the window in plain numbers.
    actions[4]->trigger();
    EXPECT_EQ(std::vector<int>({ settings.xMin, settings.xMax, settings.xUnits }), std::vector<int>({ -4, 4, 3 }));
    // Data outside the table acts as the second preset.
    settings.applyPreset(42);
    EXPECT_EQ(std::vector<int>({ settings.xMin, settings.xMax, settings.yMin, settings.yMax }),
        std::vector<int>({ -8, 8, -8, 8 }));
}

TEST(GraphSettings, FormsWithoutWidgetsTakeTheSameRoute)
{
    // Without widgets no Qt signal reports a change. The test puts a value into the node first and
    // then hands the node to formNodeChanged, which reads it from there.
    BoundSettings bound(false);
    const MGraphSettingsControls& c = bound.form.controls;
    MGraphSettings& settings = bound.settings;
    QSignalSpy changed(&settings, &MGraphSettings::changedByUser);
    EXPECT_EQ(c.logicalSizePresets->menuItems.size(), 6);
    EXPECT_DOUBLE_EQ(c.physicalWidth->doubleValue(), 2.0);

    // A button acts by being reported, whatever its checked state: unchecked, it still enlarges 2
    // inches to 2.2.
    c.bigger->setChecked(false);
    EXPECT_TRUE(settings.formNodeChanged(c.bigger));
    EXPECT_DOUBLE_EQ(c.physicalWidth->doubleValue(), 2.2);
    EXPECT_NEAR(settings.physicalWidth, 3168, 1e-9);
    c.drawGrid->setChecked(false);
    EXPECT_TRUE(settings.formNodeChanged(c.drawGrid));
    EXPECT_EQ(settings.drawGrid, 0);
    c.xMin->setValue(0);
    EXPECT_TRUE(settings.formNodeChanged(c.xMin));
    c.xMax->setValue(0);
    // The result says whether the node is one of the settings' controls, not whether anything
    // changed: a refused limit still gives true. The three signals counted below come from bigger,
    // drawGrid and xMin.
    EXPECT_TRUE(settings.formNodeChanged(c.xMax));
    EXPECT_EQ(settings.xMax, 8) << "equal limits refused here too";
    EXPECT_EQ(c.xMax->value(), 8);
    EXPECT_EQ(changed.count(), 3);

    EXPECT_TRUE(settings.formNodeChanged(c.logicalSizePresets));
    EXPECT_EQ(changed.count(), 3) << "the presets button itself changes nothing";
    ZvWidget stranger(ZvWidget::CheckBox, QStringLiteral("other"));
    EXPECT_FALSE(settings.formNodeChanged(&stranger));
    EXPECT_FALSE(settings.formNodeChanged(nullptr));
    // A preset counts only when it comes from the presets button; from another control it is
    // turned down even though 2 is a valid choice.
    EXPECT_FALSE(settings.presetChosen(c.drawGrid, 2));
    EXPECT_TRUE(settings.presetChosen(c.logicalSizePresets, 2));
    EXPECT_EQ(std::vector<int>({ settings.xMin, settings.xMax, settings.xUnits, settings.yMin, settings.yMax }),
        std::vector<int>({ -180, 180, 2, -2, 2 }));
    EXPECT_EQ(changed.count(), 4);
}

TEST(GraphSettings, CopiesCarryNoControls)
{
    BoundSettings bound(true);
    MGraphSettings copy(bound.settings);
    MGraphSettings assigned;
    assigned = bound.settings;
    for (MGraphSettings* detached : { &copy, &assigned }) {
        // A copy takes the values but not the link to the dialog, so updateControls on it has to
        // cope with null controls.
        EXPECT_EQ(detached->controls().physicalWidth, nullptr);
        QSignalSpy changed(detached, &MGraphSettings::changedByUser);
        detached->updateControls();
        // Were the controls shared, the next update would show this -2 in the original's dialog.
        // The box is checked for its old -8 after the loop.
        detached->xMin = -2;
        detached->updateControls();
        EXPECT_EQ(changed.count(), 0);
    }
    EXPECT_EQ(bound.form.widget<QSpinBox>(bound.form.controls.xMin)->value(), -8);

    // Assigning into bound settings keeps its controls: what it shows changes only when asked.
    MGraphSettings wide;
    wide.setWindow(-20, 20, -8, 8);
    // Assignment replaces the values and leaves the target's own controls attached. The box
    // follows only with updateControls, so code that assigns to settings on show must call it
    // afterwards.
    bound.settings = wide;
    EXPECT_EQ(bound.settings.controls().xMin, bound.form.controls.xMin);
    bound.settings.updateControls();
    EXPECT_EQ(bound.form.widget<QSpinBox>(bound.form.controls.xMin)->value(), -20);
}

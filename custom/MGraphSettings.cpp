/*
 * Holds the values that describe a coordinate graph, keeps them within fixed ranges and turns them
 * into a plane figure, while staying in step with a dialog's controls. Edits reach the same code
 * by two routes: Qt signals where the form has widgets, formNodeChanged and presetChosen where it
 * has none. A reaction bounds or refuses the new value, stores it and emits changedByUser; a
 * change of the size units only rescales the numbers shown. The set methods called from code
 * neither announce nor refresh the controls, so updateControls has to follow them while a dialog
 * is attached.
 */
#include "custom/MGraphSettings.h"

#include "app/forms/ZvWidget.h"
#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "graphs/MGeometryGraph.h"

#include <QtCore/QMetaType>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kSettingsVersion = 1;
constexpr double kDefaultPhysicalSize = 2880;
constexpr qint32 kDefaultWindowLow = -8;
constexpr qint32 kDefaultWindowHigh = 8;
constexpr double kEnlargement = 1.1;
constexpr double kCentimetresPerInch = 2.54;

// A window of the plane with the numbering of its x axis. There is no entry for the y numbering
// because applyPreset gives the y axis units code 1 for each preset.
struct Preset
{
    const char* text;
    // xUnitsIndex counts from 0 as the combo does, one below the stored units code: index 2 is
    // stored as 3.
    qint32 xFrom, xTo, xUnitsIndex, yFrom, yTo;
};

// The radian presets keep the window in plain numbers; only the numbering changes.
constexpr Preset kPresets[] = {
    { "\u00B15", -5, 5, 0, -5, 5 },
    { "\u00B18", -8, 8, 0, -8, 8 },
    { "\u00B1180\u00B0", -180, 180, 1, -2, 2 },
    { "\u00B1360\u00B0", -360, 360, 1, -2, 2 },
    { "\u00B1\u03C0", -4, 4, 2, -2, 2 },
    { "\u00B12\u03C0", -7, 7, 2, -2, 2 },
};
// Derived from the table, so a new row extends the menu and the range check in applyPreset
// together.
constexpr int kPresetCount = int(sizeof(kPresets) / sizeof(kPresets[0]));

// Finiteness is tested first because a NaN compares false with both limits and would pass through
// std::clamp unchanged. Infinity also gives the default 2880, not the maximum. A finite 0 is
// raised to about 113.4 twips and 200000 is lowered to 129600.
double boundedSize(double twips)
{
    if (!std::isfinite(twips))
        return kDefaultPhysicalSize;
    return std::clamp(twips, MGraphSettings::kMinPhysicalSize, MGraphSettings::kMaxPhysicalSize);
}

// Negative values become 0, so -3 switches an option off where a plain nonzero test would switch
// it on.
qint32 boundedFlag(qint32 flag)
{
    return std::clamp<qint32>(flag, 0, 1);
}

// An unknown code falls back to 1 instead of the nearest limit: 7 gives 1, not 3.
qint32 boundedUnits(qint32 units)
{
    return units >= 1 && units <= 3 ? units : 1;
}

// Both ends clamped to the side of zero the dialogs allow; a pair left without width is the
// default pair.
void boundWindow(qint32& low, qint32& high)
{
    // After the two clamps zero lies between the ends, so the check below can fail only for the
    // pair 0, 0. Thus 5, 20 becomes 0, 20, while 3, -3 becomes 0, 0 and then -8, 8.
    low = std::clamp<qint32>(low, -MGraphSettings::kWindowLimit, 0);
    high = std::clamp<qint32>(high, 0, MGraphSettings::kWindowLimit);
    if (!MGraphSettings::acceptsWindow(low, high)) {
        low = kDefaultWindowLow;
        high = kDefaultWindowHigh;
    }
}

void setBlocked(ZvWidget* node, double value)
{
    if (!node)
        return;
    // The earlier state is put back afterwards rather than a plain false, so a node that the
    // caller had already blocked remains blocked.
    const bool was = node->blockSignals(true);
    node->setValue(value);
    node->blockSignals(was);
}

void setIndexBlocked(ZvWidget* node, int index)
{
    if (!node)
        return;
    const bool was = node->blockSignals(true);
    node->setCurrentIndex(index);
    node->blockSignals(was);
}

// Combo index 0, 1, 2 stands for units code 1, 2, 3; any other index leaves the field.
void readUnitsIndex(ZvWidget* combo, qint32& field)
{
    if (!combo)
        return;
    const int index = combo->currentIndex();
    if (index >= 0 && index <= 2)
        field = index + 1;
}

// Null when the node is missing, has no bound widget or has a widget of another class; the connect
// helpers then skip that control silently.
template <class W> W* widgetOf(ZvWidget* node)
{
    return node ? qobject_cast<W*>(node->boundWidget()) : nullptr;
}

} // namespace

MGraphSettings::MGraphSettings()
    : xLabel("x")
    , yLabel("y")
{
}

// A QObject cannot be copied, so the base starts afresh: the copy has no parent and no signal
// connections.
MGraphSettings::MGraphSettings(const MGraphSettings& other)
    : QObject()
{
    copyStoredValues(other);
}

MGraphSettings& MGraphSettings::operator=(const MGraphSettings& other)
{
    if (this != &other)
        copyStoredValues(other);
    return *this;
}

MGraphSettings::~MGraphSettings() = default;

// Shared by copying, assignment and loading. The fields are the ones Serialize writes, so a new
// stored field has to be added in both places, and in keepWithinRules if it has a range. Nothing
// is emitted and attached controls go on showing the old values.
void MGraphSettings::copyStoredValues(const MGraphSettings& other)
{
    physicalWidth = other.physicalWidth;
    physicalHeight = other.physicalHeight;
    xMin = other.xMin;
    xMax = other.xMax;
    yMin = other.yMin;
    yMax = other.yMax;
    xUnits = other.xUnits;
    yUnits = other.yUnits;
    xLabel = other.xLabel;
    yLabel = other.yLabel;
    graphName = other.graphName;
    labelAxes = other.labelAxes;
    drawGrid = other.drawGrid;
    squareAspectRatio = other.squareAspectRatio;
    labelScale = other.labelScale;
    noFractionalGridlines = other.noFractionalGridlines;
}

// --- Stored form ---------------------------------------------------------------------------

void MGraphSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // This order is the stored format. The loading branch reads in the same order, so the two
        // must change together.
        ar << kSettingsVersion << physicalWidth << physicalHeight << xMin << xMax << yMin << yMax << xUnits << yUnits
           << xLabel << yLabel << graphName << labelAxes << drawGrid << squareAspectRatio << labelScale
           << noFractionalGridlines;
        return;
    }
    readSchema(ar, kSettingsVersion);
    // Read whole into a scratch object, then ruled and taken over: a refused record changes
    // nothing, and no value reaches a figure before its range is checked.
    MGraphSettings read;
    // Two 8-byte doubles and six 4-byte integers, 40 bytes, are required before any of them is
    // read.
    requireArchiveBytes(ar, 2 * 8 + 6 * 4);
    ar >> read.physicalWidth >> read.physicalHeight >> read.xMin >> read.xMax >> read.yMin >> read.yMax >> read.xUnits
        >> read.yUnits;
    for (CString* text : { &read.xLabel, &read.yLabel, &read.graphName }) {
        // The length of a text is not known beforehand, so only its first byte can be required
        // here.
        requireArchiveBytes(ar, 1);
        ar >> *text;
    }
    requireArchiveBytes(ar, 5 * 4);
    ar >> read.labelAxes >> read.drawGrid >> read.squareAspectRatio >> read.labelScale >> read.noFractionalGridlines;
    read.keepWithinRules();
    copyStoredValues(read);
}

// --- Rules ---------------------------------------------------------------------------------

bool MGraphSettings::acceptsWindow(qint32 low, qint32 high)
{
    // Zero must lie inside the window or on its edge: -5, 0 passes and 2, 8 does not. Given the
    // sign tests, the last comparison refuses just the pair 0, 0.
    return low >= -kWindowLimit && low <= 0 && high >= 0 && high <= kWindowLimit && low < high;
}

void MGraphSettings::keepWithinRules()
{
    physicalWidth = boundedSize(physicalWidth);
    physicalHeight = boundedSize(physicalHeight);
    boundWindow(xMin, xMax);
    boundWindow(yMin, yMax);
    xUnits = boundedUnits(xUnits);
    yUnits = boundedUnits(yUnits);
    // A text that is too long is replaced whole, not cut: a label of 64 bytes stays, one of 65
    // goes.
    if (xLabel.GetLength() > kMaxLabelBytes)
        xLabel = "x";
    if (yLabel.GetLength() > kMaxLabelBytes)
        yLabel = "y";
    if (graphName.GetLength() > kMaxNameBytes)
        graphName = CString();
    for (qint32* flag : { &labelAxes, &drawGrid, &squareAspectRatio, &labelScale, &noFractionalGridlines })
        *flag = boundedFlag(*flag);
}

// --- Setting values ------------------------------------------------------------------------

void MGraphSettings::setPhysicalSize(double width, double height)
{
    physicalWidth = boundedSize(width);
    physicalHeight = boundedSize(height);
}

void MGraphSettings::setStandardSize(double width, double height)
{
    // Not bounded here; resetPhysicalSize_clicked bounds the size when it is applied, by way of
    // readPhysicalSizeControls.
    standardWidth = width;
    standardHeight = height;
}

void MGraphSettings::setWindow(int newXMin, int newXMax, int newYMin, int newYMax)
{
    // Both ends go in before the pair is judged. Testing one new end against the other's old value
    // could refuse a valid window: going from -8, 0 to 0, 8 would pass through 0, 0.
    xMin = newXMin;
    xMax = newXMax;
    yMin = newYMin;
    yMax = newYMax;
    boundWindow(xMin, xMax);
    boundWindow(yMin, yMax);
}

void MGraphSettings::setAxisUnits(int newXUnits, int newYUnits)
{
    xUnits = boundedUnits(newXUnits);
    yUnits = boundedUnits(newYUnits);
}

void MGraphSettings::setOptions(
    int newLabelAxes, int newDrawGrid, int newSquareAspectRatio, int newLabelScale, int newNoFractionalGridlines)
{
    labelAxes = boundedFlag(newLabelAxes);
    drawGrid = boundedFlag(newDrawGrid);
    squareAspectRatio = boundedFlag(newSquareAspectRatio);
    labelScale = boundedFlag(newLabelScale);
    noFractionalGridlines = boundedFlag(newNoFractionalGridlines);
}

MGeometryGraph* MGraphSettings::makeGraph() const
{
    auto* graph = new MGeometryGraph(graphName);
    // Height goes before width in this call, the reverse of setPhysicalSize.
    graph->setWindow(xMin, xMax, yMin, yMax, physicalHeight, physicalWidth);
    graph->setXAxisLabel(xLabel);
    graph->setYAxisLabel(yLabel);
    graph->addAxesAndGrid(labelAxes, drawGrid, squareAspectRatio, labelScale, xUnits, yUnits, noFractionalGridlines);
    return graph;
}

// --- Presets -------------------------------------------------------------------------------

QStringList MGraphSettings::presetTexts()
{
    QStringList texts;
    for (const Preset& p : kPresets)
        texts << QString::fromUtf8(p.text);
    return texts;
}

void MGraphSettings::applyPreset(int preset)
{
    // An index outside the table selects entry 1, the window from -8 to 8. Index 4 gives x from -4
    // to 4 with units code 3, and y from -2 to 2.
    const Preset& p = kPresets[preset >= 0 && preset < kPresetCount ? preset : 1];
    xMin = p.xFrom;
    xMax = p.xTo;
    xUnits = p.xUnitsIndex + 1;
    yMin = p.yFrom;
    yMax = p.yTo;
    yUnits = 1;
    setBlocked(m_controls.xMin, p.xFrom);
    setBlocked(m_controls.xMax, p.xTo);
    setIndexBlocked(m_controls.xUnits, p.xUnitsIndex);
    setBlocked(m_controls.yMin, p.yFrom);
    setBlocked(m_controls.yMax, p.yTo);
    setIndexBlocked(m_controls.yUnits, 0);
    // Reads the boxes back so that the fields end up with what the boxes really hold. Where a
    // control is missing, the value set above stays.
    readWindowControls();
    // One announcement covers the whole preset, so a listener sees all six values already in
    // place.
    emit changedByUser();
}

// --- Controls ------------------------------------------------------------------------------

void MGraphSettings::attachControls(const MGraphSettingsControls& controls)
{
    // The preset slot's argument travels through queued connections and the meta-object by name.
    qRegisterMetaType<QAction*>("QAction*");
    // Stored first because connectControls works from m_controls. Each call adds connections
    // without dropping earlier ones, so attaching the same widgets twice would run their slots
    // twice per edit.
    m_controls = controls;
    connectControls();
}

void MGraphSettings::connectControls()
{
    const MGraphSettingsControls& c = m_controls;
    // The width box stands for the whole form: if it has no widget, nothing is connected and edits
    // are expected through formNodeChanged and presetChosen.
    if (!c.physicalWidth || !c.physicalWidth->boundWidget()) {
        if (c.logicalSizePresets) {
            // Cleared so that attaching again does not double the menu. Items follow the table, so
            // an item's position is the index applyPreset expects.
            c.logicalSizePresets->menuItems.clear();
            for (const QString& text : presetTexts()) {
                ZvMenuItem item;
                item.text = text;
                c.logicalSizePresets->menuItems << item;
            }
        }
        return;
    }
    auto connectDouble = [this](ZvWidget* node, void (MGraphSettings::*slot)(double)) {
        if (auto* box = widgetOf<QDoubleSpinBox>(node))
            connect(box, &QDoubleSpinBox::valueChanged, this, slot);
    };
    auto connectInt = [this](ZvWidget* node, void (MGraphSettings::*slot)(int)) {
        if (auto* box = widgetOf<QSpinBox>(node))
            connect(box, &QSpinBox::valueChanged, this, slot);
    };
    auto connectIndex = [this](ZvWidget* node, void (MGraphSettings::*slot)(int)) {
        if (auto* combo = widgetOf<QComboBox>(node))
            connect(combo, &QComboBox::currentIndexChanged, this, slot);
    };
    // The bool that clicked carries is dropped by Qt for a slot without parameters; connectCheck
    // differs only in passing it on.
    auto connectClick = [this](ZvWidget* node, void (MGraphSettings::*slot)()) {
        if (auto* button = widgetOf<QAbstractButton>(node))
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    auto connectCheck = [this](ZvWidget* node, void (MGraphSettings::*slot)(bool)) {
        if (auto* button = widgetOf<QAbstractButton>(node))
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    connectDouble(c.physicalWidth, &MGraphSettings::physicalWidth_valueChanged);
    connectDouble(c.physicalHeight, &MGraphSettings::physicalHeight_valueChanged);
    connectIndex(c.physicalUnits, &MGraphSettings::physicalUnits_currentIndexChanged);
    connectClick(c.bigger, &MGraphSettings::bigger_clicked);
    connectClick(c.smaller, &MGraphSettings::smaller_clicked);
    connectClick(c.resetPhysicalSize, &MGraphSettings::resetPhysicalSize_clicked);
    connectInt(c.xMin, &MGraphSettings::xMin_valueChanged);
    connectInt(c.xMax, &MGraphSettings::xMax_valueChanged);
    connectIndex(c.xUnits, &MGraphSettings::xUnits_currentIndexChanged);
    connectInt(c.yMin, &MGraphSettings::yMin_valueChanged);
    connectInt(c.yMax, &MGraphSettings::yMax_valueChanged);
    connectIndex(c.yUnits, &MGraphSettings::yUnits_currentIndexChanged);
    connectCheck(c.labelAxes, &MGraphSettings::labelAxes_clicked);
    connectCheck(c.labelScale, &MGraphSettings::labelScale_clicked);
    connectCheck(c.drawGrid, &MGraphSettings::drawGrid_clicked);
    connectCheck(c.fractionalGridlines, &MGraphSettings::fractionalGridlines_clicked);
    connectCheck(c.squareAspectRatio, &MGraphSettings::squareAspectRatio_clicked);
    if (auto* button = widgetOf<QPushButton>(c.logicalSizePresets)) {
        // The menu belongs to the button, so it goes with the dialog.
        auto* menu = new QMenu(button);
        const QStringList texts = presetTexts();
        // The action's data carries the preset index, which LogicalPresetSize_clicked reads back.
        for (int i = 0; i < texts.size(); ++i)
            menu->addAction(texts[i])->setData(i);
        button->setMenu(menu);
        connect(menu, &QMenu::triggered, this, &MGraphSettings::LogicalPresetSize_clicked);
    }
}

void MGraphSettings::updateControls()
{
    const MGraphSettingsControls& c = m_controls;
    // Twips per unit shown: 2880 appears as 2.0 in inches and as about 5.08 in centimetres.
    const double divisor = c.physicalUnits && c.physicalUnits->currentIndex() == 1 ? kTwipsPerCentimetre : 1440.0;
    setBlocked(c.physicalWidth, physicalWidth / divisor);
    setBlocked(c.physicalHeight, physicalHeight / divisor);
    setBlocked(c.xMin, xMin);
    setBlocked(c.xMax, xMax);
    // The fields are public and can be assigned without bounding, so a code outside 1 to 3 leaves
    // the combo as it is.
    if (xUnits >= 1 && xUnits <= 3)
        setIndexBlocked(c.xUnits, xUnits - 1);
    setBlocked(c.yMin, yMin);
    setBlocked(c.yMax, yMax);
    if (yUnits >= 1 && yUnits <= 3)
        setIndexBlocked(c.yUnits, yUnits - 1);
    // A check box's click signal does not fire when it is set from code.
    const std::pair<ZvWidget*, bool> checks[] = {
        { c.labelAxes, labelAxes != 0 },
        { c.labelScale, labelScale != 0 },
        { c.drawGrid, drawGrid != 0 },
        { c.fractionalGridlines, noFractionalGridlines == 0 },
        { c.squareAspectRatio, squareAspectRatio != 0 },
    };
    for (const auto& [node, checked] : checks) {
        if (node)
            node->setChecked(checked);
    }
}

double MGraphSettings::sizeFactor() const
{
    if (!m_controls.physicalUnits)
        return 1.0;
    return m_controls.physicalUnits->currentIndex() == 0 ? 1440.0 : kTwipsPerCentimetre;
}

void MGraphSettings::readPhysicalSizeControls()
{
    // Both boxes share one unit. A size beyond the limits is bounded in the field only; the box
    // keeps its number.
    const double factor = sizeFactor();
    if (m_controls.physicalWidth)
        physicalWidth = boundedSize(m_controls.physicalWidth->doubleValue() * factor);
    if (m_controls.physicalHeight)
        physicalHeight = boundedSize(m_controls.physicalHeight->doubleValue() * factor);
}

void MGraphSettings::readWindowControls()
{
    // A pair is taken whole or not at all, so a refused end is never mixed with a stored one. A
    // missing box supplies the stored end. The units are read separately and are taken even when
    // the pair beside them is refused.
    auto readPair = [](ZvWidget* lowBox, ZvWidget* highBox, qint32& low, qint32& high) {
        const qint32 newLow = lowBox ? lowBox->value() : low;
        const qint32 newHigh = highBox ? highBox->value() : high;
        if (acceptsWindow(newLow, newHigh)) {
            low = newLow;
            high = newHigh;
        }
    };
    readPair(m_controls.xMin, m_controls.xMax, xMin, xMax);
    readUnitsIndex(m_controls.xUnits, xUnits);
    readPair(m_controls.yMin, m_controls.yMax, yMin, yMax);
    readUnitsIndex(m_controls.yUnits, yUnits);
}

// Works on the numbers shown, not on the stored twips. A caller that means to change the size must
// read the boxes back afterwards, as bigger_clicked and smaller_clicked do.
void MGraphSettings::scaleSizeBoxes(double factor)
{
    for (ZvWidget* box : { m_controls.physicalWidth, m_controls.physicalHeight }) {
        if (box)
            setBlocked(box, box->doubleValue() * factor);
    }
}

void MGraphSettings::windowBoxChanged(ZvWidget* box, qint32& field, int value)
{
    // The field is one of the four window members, so storing the value first lets acceptsWindow
    // test the real pairs, and the saved value undoes it. With -8, 8 stored, a smallest value of 3
    // is refused because the window must reach zero, and the box returns to -8.
    const qint32 previous = field;
    field = value;
    if (!acceptsWindow(xMin, xMax) || !acceptsWindow(yMin, yMax)) {
        // Equal limits leave the plane without a width: the box goes back to the stored value.
        field = previous;
        setBlocked(box, previous);
        return;
    }
    emit changedByUser();
}

// --- Reactions -----------------------------------------------------------------------------

void MGraphSettings::physicalWidth_valueChanged(double value)
{
    // The value is in the unit the combo shows at this moment: 5.08 in centimetres is stored as
    // about 2880 twips.
    physicalWidth = boundedSize(value * sizeFactor());
    emit changedByUser();
}

void MGraphSettings::physicalHeight_valueChanged(double value)
{
    physicalHeight = boundedSize(value * sizeFactor());
    emit changedByUser();
}

// Expects the boxes still to hold the other unit: 2.00 becomes 5.08 for index 1 and is divided
// back for index 0. Calling it twice with the same index would scale twice.
void MGraphSettings::physicalUnits_currentIndexChanged(int index)
{
    // Only the numbers shown change; the stored sizes stay.
    scaleSizeBoxes(index != 0 ? kCentimetresPerInch : 1 / kCentimetresPerInch);
}

void MGraphSettings::bigger_clicked()
{
    // Scaling the boxes and then reading them makes the stored size follow the number shown, with
    // any rounding the box applies. 2.00 inches becomes 2.20, stored as 3168 twips.
    scaleSizeBoxes(kEnlargement);
    readPhysicalSizeControls();
    emit changedByUser();
}

void MGraphSettings::smaller_clicked()
{
    // Divides by the same 1.1, so it undoes one press of bigger apart from rounding.
    scaleSizeBoxes(1 / kEnlargement);
    readPhysicalSizeControls();
    emit changedByUser();
}

void MGraphSettings::resetPhysicalSize_clicked()
{
    // The standard size is in inches and is converted to the unit shown: 2.0 becomes 5.08 in
    // centimetres.
    const double factor
        = m_controls.physicalUnits && m_controls.physicalUnits->currentIndex() == 1 ? kCentimetresPerInch : 1.0;
    setBlocked(m_controls.physicalWidth, standardWidth * factor);
    setBlocked(m_controls.physicalHeight, standardHeight * factor);
    readPhysicalSizeControls();
    emit changedByUser();
}

void MGraphSettings::xMin_valueChanged(int value)
{
    windowBoxChanged(m_controls.xMin, xMin, value);
}
void MGraphSettings::xMax_valueChanged(int value)
{
    windowBoxChanged(m_controls.xMax, xMax, value);
}
void MGraphSettings::yMin_valueChanged(int value)
{
    windowBoxChanged(m_controls.yMin, yMin, value);
}
void MGraphSettings::yMax_valueChanged(int value)
{
    windowBoxChanged(m_controls.yMax, yMax, value);
}

void MGraphSettings::xUnits_currentIndexChanged(int)
{
    // The index argument is unused: the window controls are read again from their nodes, which
    // serves a signal and formNodeChanged alike.
    readWindowControls();
    emit changedByUser();
}

void MGraphSettings::yUnits_currentIndexChanged(int)
{
    readWindowControls();
    emit changedByUser();
}

void MGraphSettings::LogicalPresetSize_clicked(QAction* action)
{
    // Without an action the choice is preset 1, the same as applyPreset's own fallback.
    applyPreset(action ? action->data().toInt() : 1);
}

void MGraphSettings::labelAxes_clicked(bool checked)
{
    labelAxes = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::labelScale_clicked(bool checked)
{
    labelScale = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::drawGrid_clicked(bool checked)
{
    drawGrid = checked ? 1 : 0;
    emit changedByUser();
}

void MGraphSettings::fractionalGridlines_clicked(bool checked)
{
    // The control says the opposite of the field: ticked allows fractional gridlines and is stored
    // as 0. updateControls inverts it in the same way.
    noFractionalGridlines = checked ? 0 : 1;
    emit changedByUser();
}

void MGraphSettings::squareAspectRatio_clicked(bool checked)
{
    squareAspectRatio = checked ? 1 : 0;
    emit changedByUser();
}

// --- Forms without widgets -----------------------------------------------------------------

bool MGraphSettings::formNodeChanged(ZvWidget* node)
{
    const MGraphSettingsControls& c = m_controls;
    // Must come before the comparisons: a control the dialog leaves out is null, so a null node
    // would match it and then be dereferenced.
    if (!node)
        return false;
    // Calls the slots that widget signals reach, so both kinds of form obey the same rules. The
    // presets button gives true without any action here, since its choice arrives through
    // presetChosen.
    if (node == c.physicalWidth)
        physicalWidth_valueChanged(node->doubleValue());
    else if (node == c.physicalHeight)
        physicalHeight_valueChanged(node->doubleValue());
    else if (node == c.physicalUnits)
        physicalUnits_currentIndexChanged(node->currentIndex());
    else if (node == c.bigger)
        bigger_clicked();
    else if (node == c.smaller)
        smaller_clicked();
    else if (node == c.resetPhysicalSize)
        resetPhysicalSize_clicked();
    else if (node == c.xMin)
        xMin_valueChanged(node->value());
    else if (node == c.xMax)
        xMax_valueChanged(node->value());
    else if (node == c.xUnits)
        xUnits_currentIndexChanged(node->currentIndex());
    else if (node == c.yMin)
        yMin_valueChanged(node->value());
    else if (node == c.yMax)
        yMax_valueChanged(node->value());
    else if (node == c.yUnits)
        yUnits_currentIndexChanged(node->currentIndex());
    else if (node == c.labelAxes)
        labelAxes_clicked(node->isChecked());
    else if (node == c.labelScale)
        labelScale_clicked(node->isChecked());
    else if (node == c.drawGrid)
        drawGrid_clicked(node->isChecked());
    else if (node == c.fractionalGridlines)
        fractionalGridlines_clicked(node->isChecked());
    else if (node == c.squareAspectRatio)
        squareAspectRatio_clicked(node->isChecked());
    else if (node != c.logicalSizePresets)
        return false;
    return true;
}

bool MGraphSettings::presetChosen(ZvWidget* node, int index)
{
    // Without the null test, a null node would match on a form that has no presets button.
    if (!node || node != m_controls.logicalSizePresets)
        return false;
    applyPreset(index);
    return true;
}

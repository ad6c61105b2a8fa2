#pragma once

#include "core/model/CString.h"

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

class CArchive;
class MGeometryGraph;
class QAction;
class ZvWidget;

// The eighteen controls a graph dialog binds to its graph settings, in this order; none is
// owned here (the dialog's form owns its nodes). A new record holds nulls.
struct MGraphSettingsControls
{
    ZvWidget* physicalWidth = nullptr;
    ZvWidget* physicalHeight = nullptr;
    ZvWidget* physicalUnits = nullptr;
    ZvWidget* bigger = nullptr;
    ZvWidget* smaller = nullptr;
    ZvWidget* resetPhysicalSize = nullptr;
    ZvWidget* xMin = nullptr;
    ZvWidget* xMax = nullptr;
    ZvWidget* xUnits = nullptr;
    ZvWidget* yMin = nullptr;
    ZvWidget* yMax = nullptr;
    ZvWidget* yUnits = nullptr;
    ZvWidget* logicalSizePresets = nullptr;
    ZvWidget* labelAxes = nullptr;
    ZvWidget* labelScale = nullptr;
    ZvWidget* drawGrid = nullptr;
    ZvWidget* fractionalGridlines = nullptr;
    ZvWidget* squareAspectRatio = nullptr;
};

// How a teacher's coordinate graph looks: its printed size, the window of the plane it shows,
// the numbering of each axis and which of letters, scale numbers and grid it draws. Builds
// the plane figure from these values and, while a dialog shows them, keeps them in step with
// the dialog's controls, announcing every change the teacher makes.
//
// Every value obeys the rules of `keepWithinRules`, which the loader and the controls share:
// each one inside what some graph dialog lets a teacher enter, and each window pair with its
// smallest value below its largest, so that the plane always has a width to divide by.
class MGraphSettings : public QObject
{
    Q_OBJECT

public:
    MGraphSettings();
    // The stored values only: a copy has no controls and no standard size.
    MGraphSettings(const MGraphSettings& other);
    // The stored values only: the target keeps its controls and standard size.
    MGraphSettings& operator=(const MGraphSettings& other);
    ~MGraphSettings() override;

    virtual void Serialize(CArchive& ar);

    void setPhysicalSize(double width, double height);
    // Inches: the size the reset button restores.
    void setStandardSize(double width, double height);
    void setWindow(int newXMin, int newXMax, int newYMin, int newYMax);
    void setAxisUnits(int newXUnits, int newYUnits);
    void setOptions(
        int newLabelAxes, int newDrawGrid, int newSquareAspectRatio, int newLabelScale, int newNoFractionalGridlines);

    // A new plane figure of these settings; the caller owns it.
    MGeometryGraph* makeGraph() const;

    // Stores the nodes and connects them; the values are not shown until updateControls.
    void attachControls(const MGraphSettingsControls& controls);
    const MGraphSettingsControls& controls() const { return m_controls; }
    // Shows the stored values in the controls without announcing anything.
    void updateControls();
    // The change entry of a form whose nodes have no widgets: true when the node is one of
    // the eighteen.
    bool formNodeChanged(ZvWidget* node);
    // The preset entry of such a form: true when the node is the presets button.
    bool presetChosen(ZvWidget* node, int index);

    // --- The rules every stored value obeys -------------------------------------------------
    // Brings every value within its range; a window pair whose smallest value is not below its
    // largest goes back to the default pair. Labels too long to be axis letters go back to
    // theirs.
    void keepWithinRules();
    // Whether the pair may be a window's smallest and largest value.
    static bool acceptsWindow(qint32 low, qint32 high);
    static constexpr qint32 kWindowLimit = 1000000;
    // Twips: 0.2 cm to 90 inches, the smallest and the largest size of any graph dialog.
    static constexpr double kMinPhysicalSize = 0.2 * 1440 / 2.54;
    static constexpr double kMaxPhysicalSize = 90 * 1440.0;
    static constexpr int kMaxLabelBytes = 64;
    static constexpr int kMaxNameBytes = 256;
    static constexpr double kTwipsPerCentimetre = 566.9291338582677;

    // The preset menu's texts, by the preset's data 0 to 5.
    static QStringList presetTexts();
    void applyPreset(int preset);

    // Stored, in this order.
    double physicalWidth = 2880;
    double physicalHeight = 2880;
    qint32 xMin = -8;
    qint32 xMax = 8;
    qint32 yMin = -8;
    qint32 yMax = 8;
    qint32 xUnits = 1;
    qint32 yUnits = 1;
    CString xLabel;
    CString yLabel;
    CString graphName;
    qint32 labelAxes = 1;
    qint32 drawGrid = 1;
    qint32 squareAspectRatio = 0;
    qint32 labelScale = 1;
    qint32 noFractionalGridlines = 0;

    // Inches; not stored and not copied.
    double standardWidth = 2.0;
    double standardHeight = 2.0;

signals:
    void changedByUser();

public slots:
    void physicalWidth_valueChanged(double value);
    void physicalHeight_valueChanged(double value);
    void physicalUnits_currentIndexChanged(int index);
    void bigger_clicked();
    void smaller_clicked();
    void resetPhysicalSize_clicked();
    void xMin_valueChanged(int value);
    void xMax_valueChanged(int value);
    void yMin_valueChanged(int value);
    void yMax_valueChanged(int value);
    void xUnits_currentIndexChanged(int index);
    void yUnits_currentIndexChanged(int index);
    void LogicalPresetSize_clicked(QAction* action);
    void labelAxes_clicked(bool checked);
    void labelScale_clicked(bool checked);
    void drawGrid_clicked(bool checked);
    void fractionalGridlines_clicked(bool checked);
    void squareAspectRatio_clicked(bool checked);

private:
    void copyStoredValues(const MGraphSettings& other);
    void connectControls();
    // Twips per unit shown in the size boxes: 1440 for inches, per centimetre otherwise,
    // 1 without a units control.
    double sizeFactor() const;
    void readPhysicalSizeControls();
    // Reads the six window controls; a pair the rules refuse keeps the stored pair.
    void readWindowControls();
    // Multiplies both size boxes by the factor, signals blocked.
    void scaleSizeBoxes(double factor);
    // A window box changed to value: stored when the pair stays a window, else the box shows
    // the stored value again and nothing is announced.
    void windowBoxChanged(ZvWidget* box, qint32& field, int value);

    MGraphSettingsControls m_controls;
};

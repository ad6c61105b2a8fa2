#pragma once

#include "core/util/ZQtColorScheme.h"
#include "graphs/MUserGraphElement.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class MSystemWatcher;
class ZvWidget;

// The colour form of graph elements, 0xBBGGRR, from and to a colour (alpha 255).
QColor colorFromBgr(qint32 bgr);
qint32 bgrFromColor(const QColor& colour);

// One row of a graph's element editor: the typed command, its colour and its line thickness,
// with an orange mark whose tool tip is the message of the last plotting when that failed.
// The row never plots: its owner plots `element` and asks the row to show the outcome.
//
// Values put into the controls by the row itself are never announced; changedByUser() means
// the user typed, picked a colour or picked a thickness, and `element` already holds it.
class MUserGraphElementWidget : public QWidget
{
    Q_OBJECT
public:
    // Without a form the row builds no widgets and its form nodes keep the values.
    Q_INVOKABLE explicit MUserGraphElementWidget(QWidget* parent = nullptr, bool noForm = false);
    ~MUserGraphElementWidget() override;

    // Copies every field of the element, then shows it. Announces nothing.
    void setElement(const MUserGraphElement& other);
    // Stores the colour as 0xBBGGRR and shows it. Announces nothing.
    void setColor(QColor c);

    // Adds the row's nodes under the node (which takes the row's class name) and binds them
    // to the row's widgets.
    void buildFormNodes(ZvWidget* node);
    // A change of one of the row's unbound nodes; false when the node is not the row's.
    bool formNodeChanged(ZvWidget* node);

    // The combo index that shows a thickness: the nearest of the three choices when it is
    // one of them, else the normal one.
    static int thicknessIndex(double thickness);
    static double thicknessOfIndex(int index);

    MUserGraphElement element;

signals:
    void changedByUser();

public slots:
    void updateControls();
    void colorChanged(QColor color);
    void on_thicknessCombo_currentIndexChanged(int index);
    void on_text_textChanged(QString text);
    void updatePixmapsDpi();
    void updateColors(ZQt::ColorScheme colorScheme);

private:
    struct Form;
    void buildForm();
    void showWarningMark(bool shown);

    std::unique_ptr<Form> m_form; // the row's widgets; null without a form
    MSystemWatcher* m_watcher;    // child of the row
    ZvWidget* m_warningNode = nullptr; // the nodes are owned by the host's form
    ZvWidget* m_textNode = nullptr;
    ZvWidget* m_colorNode = nullptr;
    ZvWidget* m_thicknessNode = nullptr;
};

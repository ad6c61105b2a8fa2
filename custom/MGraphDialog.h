#pragma once

#include "app/forms/ZvFormHost.h"
#include "core/util/ZQtColorScheme.h"
#include "custom/MGraphSettings.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRectF>
#include <QtGui/QIcon>
#include <QtWidgets/QMainWindow>

#include <memory>

struct OptionsForm;
class MPrintableWidget;
class MUserGraphElementListWidget;
class QAction;
class QKeyEvent;
class ZvWidget;

// "Graphing and Graph Paper Utility": a free-standing window that draws one coordinate graph
// from typed commands, or blank graph paper, previews it live and prints it once per page or
// as many times as fit. Nothing of it is remembered but the size units.
class MGraphDialog : public QMainWindow, public ZvFormHost
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MGraphDialog(QWidget* parent = nullptr);
    ~MGraphDialog() override;

    void formWidgetChanged(ZvWidget* node, int index) override;
    bool formMenuItemChosen(ZvWidget* node, int index) override;

    // On the assignment's paper (landscape for a wide flat graph), the print dialog opening
    // on the queue or the file this window printed to last.
    void printGraphs(bool manyPerPage);
    // The standard graph: 4 x 4 inches, -10..10 both ways, every row empty in its own colour.
    void resetGraph();

    MGraphSettings& settings() { return m_settings; }
    MUserGraphElementListWidget* elementList() const { return m_pElements; }
    MPrintableWidget* preview() const { return m_pPreview; }
    ZvWidget* node(const QString& name) const;

    // The pen positions (left edge, baseline; twips, y up, origin at the printable area's top
    // left) of the graphs of one page: one centred, or as many as fit with 200 twips between
    // them, column by column.
    static QList<QPoint> printOrigins(int areaWidth, int areaHeight, int width, int height, int ascent, bool manyPerPage);
    // Inches: the printable area after the dialog when usable, else the one before it, else
    // 8 x 10; the fallbacks are logged.
    static QRectF usablePrintArea(const QRectF& before, const QRectF& after);
    // The variant an example shows next, 1 to count, never one of the last two it showed;
    // updates the memory. Advanced examples also never start with variant 6.
    static int nextVariant(int count, int& last, int& secondLast, int forbiddenFirst);

public slots:
    void redrawPreview();
    void on_actionPrint_one_graph_triggered();
    void on_actionPrint_as_many_as_possible_triggered();
    void on_actionSimple_example_triggered();
    void on_actionAdvanced_example_triggered();
    void on_actionHelp_triggered();
    void updateForDarkLightMode(ZQt::ColorScheme colorScheme);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildOptionsForm();
    void createUiHook();
    void ensureRows(int count);
    // Row i (from 0): command, colour (0xBBGGRR) and thickness.
    void setRow(int i, const char* command, qint32 color, double thickness);
    void setRow(int i, const char* command);
    void showExample();

    std::unique_ptr<OptionsForm> m_pForm;
    MUserGraphElementListWidget* m_pElements = nullptr; // child of the window
    MPrintableWidget* m_pPreview = nullptr;             // child of the scroll area or the window
    QAction* m_pPrintOne = nullptr;                     // children of the window
    QAction* m_pPrintMany = nullptr;
    MGraphSettings m_settings;
    QIcon m_printIcon;
    QIcon m_printIconDark;
    QIcon m_printManyIcon;
    QIcon m_printManyIconDark;
};

#pragma once

#include "app/forms/ZvFormHost.h"
#include "custom/MUserChoiceGraph.h"

#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class MPrintableWidget;
class MUserGraphElementListWidget;
class ZvWidget;
struct OptionsForm;

// "Insert Graph" for the graph of the answer or of one choice of a custom question: its look,
// its lines and whether it stands above or below the choice's text. Works on its own copy:
// the caller hands a graph in with setGraph and, only when exec() was accepted, takes the
// edited copy back with graph(). The preview follows every edit.
class MAddGraphToChoiceDlg : public QDialog, public ZvFormHost
{
    Q_OBJECT

public:
    explicit MAddGraphToChoiceDlg(QWidget* parent);
    // Keeps the chosen size unit in "Defaults/MarginUnits", whatever the result.
    ~MAddGraphToChoiceDlg() override;

    void setGraph(const MUserChoiceGraph& graph);
    MUserChoiceGraph graph();

    // OK is refused, with the reason, while a typed line draws nothing.
    void done(int result) override;
    void formWidgetChanged(ZvWidget* node, int index) override;
    bool formMenuItemChosen(ZvWidget* node, int index) override;

    MUserGraphElementListWidget* graphElements() const { return m_graphElements; }
    MPrintableWidget* preview() const { return m_preview; }

public slots:
    void redrawPreview();
    void updateControls();
    // Run by the teacher's clicks only, never when the dialog checks a button itself.
    void on_above_clicked(bool checked);
    void on_below_clicked(bool checked);
    void on_buttonBox_helpRequested();

private:
    ZvWidget* node(const char* name) const;
    void buildWidgets();

    MUserChoiceGraph m_graph; // its settings drive the graph option controls
    std::unique_ptr<OptionsForm> m_form;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    // Children of the dialog.
    MUserGraphElementListWidget* m_graphElements = nullptr;
    MPrintableWidget* m_preview = nullptr;
};

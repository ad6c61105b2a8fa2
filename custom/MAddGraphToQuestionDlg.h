#pragma once

#include "app/forms/ZvFormHost.h"
#include "custom/MUserQuestionGraph.h"

#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class MPrintableWidget;
class MUserGraphElementListWidget;
class ZvWidget;
struct OptionsForm;

// "Insert Graph" for the graph of a custom question: its look, the lines drawn as part of the
// question and, when the graph is the question's work shape, the lines of the answer. Works
// on its own copy: the caller hands a graph in with setGraph and, only when exec() was
// accepted, takes the edited copy back with graph(). The previews follow every edit.
class MAddGraphToQuestionDlg : public QDialog, public ZvFormHost
{
    Q_OBJECT

public:
    explicit MAddGraphToQuestionDlg(QWidget* parent);
    // Keeps the chosen size unit in "Defaults/MarginUnits", whatever the result.
    ~MAddGraphToQuestionDlg() override;

    void setGraph(const MUserQuestionGraph& graph);
    // The working graph with the lines of both lists, whatever the mode.
    MUserQuestionGraph graph();

    // OK is refused, with the reason, while a typed line draws nothing.
    void done(int result) override;
    void formWidgetChanged(ZvWidget* node, int index) override;
    bool formMenuItemChosen(ZvWidget* node, int index) override;

    MUserGraphElementListWidget* questionElements() const { return m_questionElements; }
    MUserGraphElementListWidget* answerElements() const { return m_answerElements; }
    MPrintableWidget* questionPartPreview() const { return m_questionPartPreview; }
    MPrintableWidget* answerPartPreview() const { return m_answerPartPreview; }

public slots:
    void redrawQuestionPreview();
    void redrawAnswerPreview();
    void redrawBothPreviews();
    void updateControls();
    void on_workShape_toggled(bool checked);
    void on_partOfQuestion_toggled(bool checked);
    void on_freeResponseOnly_toggled(bool checked);
    void on_always_toggled(bool checked);
    void on_above_toggled(bool checked);
    void on_below_toggled(bool checked);
    void on_buttonBox_helpRequested();

private:
    ZvWidget* node(const char* name) const;
    void buildWidgets();
    void enableControls();
    // Checks the first node when on is set, else the second, without running their slots.
    void checkOneOf(const char* whenOn, const char* whenOff, bool on);

    MUserQuestionGraph m_graph; // its settings drive the graph option controls
    std::unique_ptr<OptionsForm> m_form;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    // Children of the dialog.
    MUserGraphElementListWidget* m_questionElements = nullptr;
    MUserGraphElementListWidget* m_answerElements = nullptr;
    MPrintableWidget* m_questionPartPreview = nullptr;
    MPrintableWidget* m_answerPartPreview = nullptr;
};

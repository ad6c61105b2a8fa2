#pragma once

#include "app/forms/ZvFormHost.h"
#include "app/widgets/MFixedSizeDialog.h"
#include "core/util/ZQtColorScheme.h"
#include <memory>
#include <vector>

struct OptionsForm;
class MRangeIntValidator;
class ZvWidget;

// "Change Assignment Length": asks for the total number of questions within a range. It
// only checks and returns the number; the caller rescales the assignment.
class MQueryNumQuestionsDlg : public MFixedSizeDialog, public ZvFormHost
{
    Q_OBJECT
public:
    explicit MQueryNumQuestionsDlg(QWidget* parent);
    ~MQueryNumQuestionsDlg() override;

    // The accepted range, and the current number shown selected.
    void setRange(int minimum, int current, int maximum);
    // The field read as a decimal integer; 0 when it is none.
    int numQuestions() const;

    void formWidgetChanged(ZvWidget* node, int index) override;

private slots:
    void on_numQuestions_textChanged(const QString& text);
    void updateColors(ZQt::ColorScheme colorScheme);

private:
    // What the message label says: the bound a typed number passed, or the whole range
    // when a keystroke was refused.
    enum Message
    {
        Minimum,
        Maximum,
        Range
    };
    ZvWidget* node(const char* name) const;
    void showMessage(Message message);

    std::unique_ptr<OptionsForm> m_pForm;
    std::vector<std::unique_ptr<ZvWidget>> m_buttonNodes; // "buttonBox_ok", "_cancel", "_restore"
    MRangeIntValidator* m_pValidator = nullptr; // child of the dialog
};

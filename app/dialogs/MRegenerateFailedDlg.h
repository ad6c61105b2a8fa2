#pragma once

#include "app/widgets/MFixedSizeDialog.h"
#include "document/MGeneratorThreadController.h"

#include <QtCore/QString>
#include <memory>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

// "Possibilities Exhausted": a run made fewer questions than wanted. exec gives
// kKeepTrying for another pass, 1 for OK and 0 for Escape or closing.
class MRegenerateFailedDlg : public MFixedSizeDialog
{
    Q_OBJECT
public:
    static constexpr int kKeepTrying = 56;

    explicit MRegenerateFailedDlg(QWidget* parent);
    ~MRegenerateFailedDlg() override;

    QLabel* label() const;
    QDialogButtonBox* buttonBox() const;

public slots:
    // Both buttons have the accept role; this keeps the box's accepted() from replacing
    // the result that buttonClicked has set.
    void accept() override;
    // The notice for n questions made, naming what ended the set (its repeat check, its
    // balance of cases, or builds that found no draw or no distinct wrong choices): "near the
    // theoretical maximum" only for the repeat check. A set's setting that widens its choice
    // (MGenerator::widerChoiceSetting) is named in place of the general advice.
    void setNumGenerated(int n, const QString& widerSetting = QString(),
        MGeneratorJob::ShortCause cause = MGeneratorJob::ShortCause::Repeats);
    void buttonClicked(QAbstractButton* button);

private:
    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr; // the widgets belong to the dialog
        QLabel* label = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    std::unique_ptr<Form> m_form;
};

/*
 * Fills a dialog with one wrapped notice and an OK button, laid out in code by the constructor.
 * Showing it goes straight to QDialog, so the options machinery it inherits stays out of the way,
 * and either way of leaving it just closes it.
 */
#include "app/dialogs/MReadOnlyGeneratorDlg.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

MReadOnlyGeneratorDlg::MReadOnlyGeneratorDlg(QWidget* parent)
    : MQueryOptionsDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MReadOnlyGeneratorDlg"));
    resize(346, 122);
    setWindowTitle(tr("Read-Only Question Set"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* label = new QLabel(tr("This question set was created in a different program.  "
                                "The questions in it cannot be regenerated in this program."),
        this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    layout->addWidget(label);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Names QDialog and not the direct base on purpose: calling MQueryOptionsDialog::showEvent here
// would bring back the exchange and sample run that this notice has no controls for.
void MReadOnlyGeneratorDlg::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

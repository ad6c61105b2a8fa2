/*
 * Shows a notice about questions that cannot be regenerated and remembers whether to show it
 * again. The constructor builds the labels, the box and the OK button, then wires its own accepted
 * signal to the slot by name. OK therefore runs the slot while the dialog is still executing, and
 * the slot writes the choice to the global preferences. Escape or closing rejects the dialog and
 * leaves the preference as it was.
 */
#include "app/dialogs/MReadOnlyGeneratorWarningDlg.h"

#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel* readOnlyNoticeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

MReadOnlyGeneratorWarningDlg::MReadOnlyGeneratorWarningDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MReadOnlyGeneratorWarningDlg"));
    resize(434, 229);
    setWindowTitle(tr("Read-Only Questions"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(readOnlyNoticeLabel(QStringLiteral("label"),
        tr("Some questions in this assignment are from a different program, or a newer version of this program.  "
           "You will be able to move, delete, and toggle them between free response and multiple choice, but you "
           "will not be able to regenerate them."),
        this));
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(readOnlyNoticeLabel(QStringLiteral("label_2"),
        tr("This is indicated by text like [Alg1] in front of the question set's description."), this));
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_dontShowAgain = new QCheckBox(tr("Don't show this again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    // Starts ticked, so a plain OK turns the notice off; the user has to clear the box to see it
    // again.
    m_dontShowAgain->setChecked(true);
    layout->addWidget(m_dontShowAgain);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Finds on_MReadOnlyGeneratorWarningDlg_accepted by matching the object name and signal name
    // inside it. It works on the dialog itself, so the object name set above must stay equal to
    // that part of the slot's name, and must be set before this call.
    QMetaObject::connectSlotsByName(this);
}

void MReadOnlyGeneratorWarningDlg::on_MReadOnlyGeneratorWarningDlg_accepted()
{
    // The box says "don't show" while the preference says "show", so the value is inverted: ticked
    // gives 0, cleared gives 1. With the preference at 1 and the box left ticked, 0 is stored and
    // saved.
    const int value = m_dontShowAgain->isChecked() ? 0 : 1;
    if (value != theGlobalObject.preferences.ShowReadOnlyNotice) {
        theGlobalObject.preferences.ShowReadOnlyNotice = value;
        theGlobalObject.preferences.save();
    }
}

void MReadOnlyGeneratorWarningDlg::showNotice()
{
    MReadOnlyGeneratorWarningDlg notice(theGlobalObject.mainWindow);
    DialogSeams::exec(&notice);
}

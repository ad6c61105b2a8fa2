/*
 * Asks how to settle an assignment length that cannot be reached and reports the choice as the
 * dialog's result code. ask() creates the dialog, has setLengths fill in the texts and runs it;
 * the clicked button then ends it through onButtonClicked. The label starts with a placeholder
 * text, so setLengths has to run before the dialog is shown.
 */
#include "app/dialogs/MQueryLengthDlg.h"

#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

MQueryLengthDlg::MQueryLengthDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MQueryLengthDlg"));
    resize(359, 114);
    setWindowTitle(tr("Assignment Length"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(QStringLiteral("TextLabel"), this);
    m_label->setObjectName(QStringLiteral("label"));
    // A label takes no keyboard focus by default; this puts the message into the tab order.
    m_label->setFocusPolicy(Qt::StrongFocus);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_label);

    m_buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);

    // Only the clicked button decides: accepted and rejected would both end with 1 or 0.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &MQueryLengthDlg::onButtonClicked);
    QMetaObject::connectSlotsByName(this);
}

// With 2.25 and 3, the No button reads "2.25 pages" and the Yes button offers 3 pages. The whole
// number goes in as the count of %n, so a translation can choose its singular or plural form.
void MQueryLengthDlg::setLengths(double shortestPages, int wholePages)
{
    const QString shortest = QString::number(shortestPages, 'f', 2);
    m_label->setText(tr("The shortest the assignment can be is %1 pages.").arg(shortest) + QLatin1Char('\n')
        + tr("Would you like to make it that length or round up to %n page(s)?", "", wholePages));
    m_buttonBox->button(QDialogButtonBox::Yes)->setText(tr("%n page(s)", "", wholePages));
    m_buttonBox->button(QDialogButtonBox::No)->setText(tr("%1 pages").arg(shortest));
}

int MQueryLengthDlg::ask(double shortestPages, int wholePages)
{
    MQueryLengthDlg dialog(theGlobalObject.mainWindow);
    dialog.setLengths(shortestPages, wholePages);
    return DialogSeams::exec(&dialog);
}

// Maps the standard button to the result code. Closing the window or pressing Escape goes through
// reject() instead, which also gives 0 and so counts as Cancel.
void MQueryLengthDlg::onButtonClicked(QAbstractButton* button)
{
    switch (m_buttonBox->standardButton(button)) {
    case QDialogButtonBox::Yes:
        done(RoundUp);
        break;
    case QDialogButtonBox::No:
        done(KeepShortest);
        break;
    case QDialogButtonBox::Cancel:
        done(Cancel);
        break;
    default:
        break;
    }
}

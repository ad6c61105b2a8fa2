#include "app/dialogs/MQueryMergeBehaviorDlg.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

MQueryMergeBehaviorDlg::MQueryMergeBehaviorDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MQueryMergeBehaviorDlg"));
    setWindowTitle(tr("Merge Method"));
    setMinimumSize(400, 112);

    m_organize = new QRadioButton(tr("Group similar topics together"), this);
    m_organize->setObjectName(QStringLiteral("organize"));
    m_append = new QRadioButton(tr("Place the assignments end to end"), this);
    m_append->setObjectName(QStringLiteral("append"));
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("buttonGroup"));
    group->addButton(m_organize);
    group->addButton(m_append);
    m_organize->setChecked(true);

    m_remember = new QCheckBox(tr("Always do it this way"), this);
    m_remember->setObjectName(QStringLiteral("remember"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* rememberRow = new QHBoxLayout;
    rememberRow->setObjectName(QStringLiteral("horizontalLayout"));
    rememberRow->addSpacing(10);
    rememberRow->addWidget(m_remember);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_organize);
    layout->addWidget(m_append);
    layout->addLayout(rememberRow);
    layout->addWidget(buttons);
}

int MQueryMergeBehaviorDlg::selectedMethod() const { return m_append->isChecked() ? 1 : 0; }

int MQueryMergeBehaviorDlg::methodToRemember() const { return m_remember->isChecked() ? selectedMethod() : 2; }

MPreferences::MergeAnswer MQueryMergeBehaviorDlg::ask(QWidget* parent)
{
    MQueryMergeBehaviorDlg dialog(parent);
    MPreferences::MergeAnswer answer;
    answer.accepted = dialog.exec() != 0;
    answer.selectedMethod = dialog.selectedMethod();
    answer.methodToRemember = dialog.methodToRemember();
    return answer;
}

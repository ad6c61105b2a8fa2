/*
 * Builds a notice with one check box and an OK button. OK accepts the dialog, and its accepted
 * signal runs dialogAccepted, which writes the choice to the preferences; Escape rejects the
 * dialog instead, so the preference stays as it was.
 */
#include "app/window/MJustAHeadingDlg.h"

#include "core/util/MGlobalObject.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

MJustAHeadingDlg::MJustAHeadingDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
{
    setObjectName(QStringLiteral("MJustAHeadingDlg"));
    setWindowTitle(tr("Not a Topic"));
    resize(400, 118);

    auto* label = new QLabel(
        tr("What you selected is just a heading.  Please select a topic below this heading to generate questions."), this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_dontShowAgain = new QCheckBox(tr("Don't show this again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    // The box starts ticked, so pressing OK without touching it turns the notice off.
    m_dontShowAgain->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(label);
    layout->addSpacerItem(new QSpacerItem(380, 10));
    layout->addWidget(m_dontShowAgain);
    layout->addWidget(buttons);

    connect(this, &QDialog::accepted, this, &MJustAHeadingDlg::dialogAccepted);
    // The layout holds all widgets by now, so its size hint replaces the starting size of 400 by
    // 118.
    resize(sizeHint());
}

void MJustAHeadingDlg::dialogAccepted()
{
    // The box and the preference have opposite senses: ticked gives 0, unticked gives 1.
    const int value = m_dontShowAgain->isChecked() ? 0 : 1;
    if (value != theGlobalObject.preferences.WarnOnHeadingClick) {
        theGlobalObject.preferences.WarnOnHeadingClick = value;
        theGlobalObject.preferences.save();
    }
}

/*
 * Asks for a merge method and returns the choice together with what is to be remembered. The
 * constructor declares the form as nodes and adds controls only when widgets are not suppressed.
 * ask() runs the dialog and reads the nodes afterwards, while the dialog still exists.
 */
#include "app/dialogs/MQueryMergeBehaviorDlg.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/DialogSeams.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString mergeMethodText(const char* text) { return QCoreApplication::translate("MQueryMergeBehaviorDlg", text); }

ZvNodeDecl mergeMethodDecl()
{
    // Both radio buttons name the same group, which makes them exclusive.
    const QString group = QStringLiteral("buttonGroup");
    return zvform::column({
        zvform::radio(QStringLiteral("organize"), mergeMethodText("Group similar topics together"), group),
        zvform::radio(QStringLiteral("append"), mergeMethodText("Place the assignments end to end"), group),
        zvform::row({ zvform::fixedSpace(10, 10),
            zvform::check(QStringLiteral("remember"), mergeMethodText("Always do it this way")) }),
    });
}

} // namespace

MQueryMergeBehaviorDlg::MQueryMergeBehaviorDlg(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<OptionsForm>())
{
    ZvForm& form = m_form->form;
    form.className = QStringLiteral("MQueryMergeBehaviorDlg");
    form.title = QStringLiteral("Merge Method");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), mergeMethodDecl())->spacing = 6;
    // One method is selected from the start, so selectedMethod has a definite answer even if
    // nothing is clicked.
    m_form->node(QStringLiteral("organize"))->setChecked(true);
    m_buttonNodes = makeDialogButtonNodes();
    m_form->attach(this);

    setObjectName(form.className);
    setWindowTitle(mergeMethodText("Merge Method"));
    resize(400, 112);
    if (ZvForm::widgetsSuppressed())
        return;
    auto* content = new QWidget(this);
    zvform::buildWidgets(form, content);
    QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    // The layout holds the dialog at its size hint, so with controls present this decides the size
    // rather than the resize above.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    layout->addWidget(buttonBox);
    QMetaObject::connectSlotsByName(this);
}

MQueryMergeBehaviorDlg::~MQueryMergeBehaviorDlg() = default;

int MQueryMergeBehaviorDlg::selectedMethod() const
{
    return m_form->node(QStringLiteral("append"))->isChecked() ? 1 : 0;
}

// With "append" selected and the box checked this gives 1; unchecked it gives 2, while
// selectedMethod still gives 1 for the merge at hand.
int MQueryMergeBehaviorDlg::methodToRemember() const
{
    return m_form->node(QStringLiteral("remember"))->isChecked() ? selectedMethod() : 2;
}

// Both methods are filled in after a cancel too, so the caller has to look at accepted before
// using them.
MPreferences::MergeAnswer MQueryMergeBehaviorDlg::ask(QWidget* parent)
{
    MQueryMergeBehaviorDlg dialog(parent);
    MPreferences::MergeAnswer answer;
    answer.accepted = DialogSeams::exec(&dialog) == QDialog::Accepted;
    answer.selectedMethod = dialog.selectedMethod();
    answer.methodToRemember = dialog.methodToRemember();
    return answer;
}

/*
 * Makes the OK and Cancel row for form dialogs and the named nodes its buttons are bound to, the
 * two being matched by position in the vector.
 */
#include "app/dialogs/FormDialogButtons.h"

#include "app/forms/ZvWidget.h"
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

std::vector<std::unique_ptr<ZvWidget>> makeDialogButtonNodes()
{
    std::vector<std::unique_ptr<ZvWidget>> nodes;
    for (const char* name : { "buttonBox_ok", "buttonBox_cancel", "buttonBox_restore" })
        nodes.push_back(std::make_unique<ZvWidget>(ZvWidget::PushButton, QLatin1String(name)));
    return nodes;
}

QDialogButtonBox* makeOkCancelButtons(QDialog* dialog, const std::vector<std::unique_ptr<ZvWidget>>& nodes)
{
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Indexes 0 and 1 rely on the order of names in makeDialogButtonNodes; the vector must hold at
    // least these two nodes, as its size is not checked.
    nodes[0]->bindTo(buttonBox->button(QDialogButtonBox::Ok));
    nodes[1]->bindTo(buttonBox->button(QDialogButtonBox::Cancel));
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttonBox;
}

#include "app/dialogs/ProgressDialogForm.h"

#include "core/util/MGlobalObject.h"
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

ProgressDialogForm ProgressDialogForm::build(QDialog* dialog, const QString& labelName, const QString& text)
{
    ProgressDialogForm form;
    form.verticalLayout = new QVBoxLayout(dialog);
    form.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    form.label = new QLabel(text, dialog);
    form.label->setObjectName(labelName);
    form.label->setMinimumSize(280, 0);
    form.verticalLayout->addWidget(form.label);
    form.progressBar = new QProgressBar(dialog);
    form.progressBar->setObjectName(QStringLiteral("progressBar"));
    form.progressBar->setValue(0);
    form.progressBar->setTextVisible(false);
    form.verticalLayout->addWidget(form.progressBar);

    dialog->setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    form.verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
    return form;
}

bool generatesOnWorkerThreads() { return theGlobalObject.preferences.MultiThreaded != 0; }

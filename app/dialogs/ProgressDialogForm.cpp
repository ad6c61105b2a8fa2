/*
 * Builds the shared label-and-bar form of the progress dialogs and tells callers whether runs use
 * worker threads. The title has to be set before build, which measures it, and the dialog should
 * not be visible yet, since changing window flags hides a shown window.
 */
#include "app/dialogs/ProgressDialogForm.h"

#include "app/widgets/WindowTitleWidth.h"
#include "core/util/MGlobalObject.h"
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

ProgressDialogForm ProgressDialogForm::build(QDialog* dialog, const QString& labelName, const QString& text)
{
    ProgressDialogForm form;
    form.verticalLayout = new QVBoxLayout(dialog);
    form.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    form.label = new QLabel(text, dialog);
    form.label->setObjectName(labelName);
    form.verticalLayout->addWidget(form.label);
    // The window is as wide as its form; the title bar needs room for the title the dialog
    // has by now, with the program's name after it.
    const QMargins margins = form.verticalLayout->contentsMargins();
    // The label sets the window's width, so the margins are taken off: a title needing 400 with
    // margins of 11 gives 378, while one needing 250 falls back to 280.
    form.label->setMinimumSize(std::max(280, WindowTitleWidth::needed(*dialog) - margins.left() - margins.right()), 0);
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

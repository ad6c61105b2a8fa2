/*
 * Connects the document's prompts to real dialogs by assigning functions to static hooks.
 * installDocumentPromptBoxes has to run before those hooks are used, and running it again only
 * sets the same ones. The yes/no hook runs the box that makeDocumentQuestionBox builds.
 */
#include "app/dialogs/DocumentPromptBoxes.h"

#include "app/dialogs/MQueryLengthDlg.h"
#include "app/dialogs/MQuestionStatesDialog.h"
#include "app/dialogs/MReadOnlyGeneratorDlg.h"
#include "app/dialogs/MReadOnlyGeneratorWarningDlg.h"
#include "app/services/DialogSeams.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <memory>

QMessageBox* makeDocumentQuestionBox(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(
        QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, theGlobalObject.mainWindow);
    // Neither answer is offered as the default: a stray Enter must not decide.
    box->setDefaultButton(static_cast<QPushButton*>(nullptr));
    // Clearing the default button is not enough by itself: push buttons in a dialog are
    // auto-default, so Enter could still press one of them.
    for (QMessageBox::StandardButton which : { QMessageBox::Yes, QMessageBox::No }) {
        if (auto* button = qobject_cast<QPushButton*>(box->button(which)))
            button->setAutoDefault(false);
    }
    return box;
}

void installDocumentPromptBoxes()
{
    // Through the window's own message seam: every box a teacher meets passes one place.
    DocumentPrompts::message = [](DocumentPrompts::Kind kind, const QString& title, const QString& text) {
        // Any kind other than Warning is shown with the information icon.
        const QMessageBox::Icon icon
            = kind == DocumentPrompts::Warning ? QMessageBox::Warning : QMessageBox::Information;
        DialogSeams::message(theGlobalObject.mainWindow, icon, title, text);
    };
    DocumentPrompts::askYesNo = [](const QString& title, const QString& text) {
        std::unique_ptr<QMessageBox> box(makeDocumentQuestionBox(title, text));
        // Only Yes gives true. Escape or closing the box counts as No, the one button with the No
        // role.
        return box->exec() == QMessageBox::Yes;
    };
    DocumentPrompts::readOnlyNotice = &MReadOnlyGeneratorWarningDlg::showNotice;
    DocumentPrompts::statesPreview = &MQuestionStatesDialog::showStates;
    MDocument::lengthQuery = &MQueryLengthDlg::ask;
    MReadOnlyGenerator::makeNoticeDialog = [] { return std::make_unique<MReadOnlyGeneratorDlg>(); };
}

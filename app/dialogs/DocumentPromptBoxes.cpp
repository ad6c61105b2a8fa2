#include "app/dialogs/DocumentPromptBoxes.h"

#include "app/dialogs/MReadOnlyGeneratorDlg.h"
#include "app/dialogs/MReadOnlyGeneratorWarningDlg.h"
#include "core/util/MGlobalObject.h"
#include "document/MReadOnlyGenerator.h"
#include "document/DocumentPrompts.h"
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <memory>

QMessageBox* makeDocumentMessageBox(int kind, const QString& title, const QString& text)
{
    const QMessageBox::Icon icon = kind == DocumentPrompts::Warning ? QMessageBox::Warning : QMessageBox::Information;
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, theGlobalObject.mainWindow);
    return box;
}

QMessageBox* makeDocumentQuestionBox(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(
        QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, theGlobalObject.mainWindow);
    // Neither answer is offered as the default: a stray Enter must not decide.
    box->setDefaultButton(static_cast<QPushButton*>(nullptr));
    for (QMessageBox::StandardButton which : { QMessageBox::Yes, QMessageBox::No }) {
        if (auto* button = qobject_cast<QPushButton*>(box->button(which)))
            button->setAutoDefault(false);
    }
    return box;
}

void installDocumentPromptBoxes()
{
    DocumentPrompts::message = [](DocumentPrompts::Kind kind, const QString& title, const QString& text) {
        std::unique_ptr<QMessageBox> box(makeDocumentMessageBox(kind, title, text));
        box->exec();
    };
    DocumentPrompts::askYesNo = [](const QString& title, const QString& text) {
        std::unique_ptr<QMessageBox> box(makeDocumentQuestionBox(title, text));
        return box->exec() == QMessageBox::Yes;
    };
    DocumentPrompts::readOnlyNotice = &MReadOnlyGeneratorWarningDlg::showNotice;
    MReadOnlyGenerator::makeNoticeDialog = [] { return std::make_unique<MReadOnlyGeneratorDlg>(); };
}

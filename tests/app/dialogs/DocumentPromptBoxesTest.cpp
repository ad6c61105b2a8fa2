/*
 * Checks two things about the installed document prompts: messages reach the DialogSeams::message
 * seam with their icon and title, and the yes/no question box leaves Enter without a preset
 * answer. The hooks it deals with are process-wide pointers, so the test sets them back to null
 * itself.
 */
#include "app/dialogs/DocumentPromptBoxes.h"
#include "app/services/DialogSeams.h"
#include "document/DocumentPrompts.h"
#include "document/MReadOnlyGenerator.h"
#include "document/assignment/MDocument.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

TEST(DocumentPromptBoxes, MessagesGoThroughTheSeamAndQuestionsHaveNoDefault)
{
    installDocumentPromptBoxes();
    QList<std::pair<int, QString>> shown;
    {
        // The recorder works only while seam is in scope, so both show() calls stay inside this
        // block.
        ScopedSeam seam(DialogSeams::message,
            std::function<void(QWidget*, int, const QString&, const QString&)>(
                [&shown](QWidget*, int icon, const QString& title, const QString&) {
                    shown.append({ icon, title });
                }));
        DocumentPrompts::show(DocumentPrompts::Warning, QStringLiteral("Corrupted File"), QStringLiteral("Text"));
        DocumentPrompts::show(DocumentPrompts::Information, QStringLiteral("Quantity Too Low"), QStringLiteral("T"));
    }
    // Cleared before the checks, because the ASSERT_NE below can leave the test early and would
    // skip a cleanup placed after it.
    DocumentPrompts::message = nullptr;
    DocumentPrompts::askYesNo = nullptr;
    DocumentPrompts::readOnlyNotice = nullptr;
    MReadOnlyGenerator::makeNoticeDialog = nullptr;
    MDocument::lengthQuery = nullptr;
    const QList<std::pair<int, QString>> expected { { QMessageBox::Warning, QStringLiteral("Corrupted File") },
        { QMessageBox::Information, QStringLiteral("Quantity Too Low") } };
    EXPECT_EQ(shown, expected);

    std::unique_ptr<QMessageBox> question(makeDocumentQuestionBox("Shared Directions", "Q"));
    EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question->defaultButton(), nullptr);
    // A null defaultButton() is not enough: in a QDialog an auto-default push button answers Enter
    // once it has the focus, so both flags must be off.
    for (QMessageBox::StandardButton which : { QMessageBox::Yes, QMessageBox::No }) {
        auto* button = qobject_cast<QPushButton*>(question->button(which));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

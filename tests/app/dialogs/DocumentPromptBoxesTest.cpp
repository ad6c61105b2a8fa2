#include "app/dialogs/DocumentPromptBoxes.h"
#include "document/DocumentPrompts.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

TEST(DocumentPromptBoxes, MessagesHaveOneOkAndQuestionsNoDefault)
{
    std::unique_ptr<QMessageBox> warning(makeDocumentMessageBox(DocumentPrompts::Warning, "Corrupted File", "Text"));
    EXPECT_EQ(warning->icon(), QMessageBox::Warning);
    EXPECT_EQ(warning->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(warning->windowTitle(), QStringLiteral("Corrupted File"));
    std::unique_ptr<QMessageBox> info(makeDocumentMessageBox(DocumentPrompts::Information, "Quantity Too Low", "T"));
    EXPECT_EQ(info->icon(), QMessageBox::Information);

    std::unique_ptr<QMessageBox> question(makeDocumentQuestionBox("Shared Directions", "Q"));
    EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question->defaultButton(), nullptr);
    for (QMessageBox::StandardButton which : { QMessageBox::Yes, QMessageBox::No }) {
        auto* button = qobject_cast<QPushButton*>(question->button(which));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

/*
 * Adds the answer-type radio pair to a topic dialog's common controls and exchanges the pair and
 * the number of questions with the dialog's fields.
 */
#include "app/options/MStandardQueryOptions.h"

#include "app/forms/ZvDataExchange.h"
#include "app/options/AnswerTypeGroup.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

MStandardQueryOptions::MStandardQueryOptions(QWidget* parent) : MQueryOptionsDialog(parent) {}

ZvNodeDecl answerTypeGroup()
{
    using namespace zvform;
    // One shared group name ties the radios together, and answerType holds the pair's single
    // value.
    const QString group = QStringLiteral("questionTypeGroup");
    return zvform::group(QStringLiteral("typeGroup"), {},
        { radio(QStringLiteral("freeResponse"), {}, group), radio(QStringLiteral("multipleChoice"), {}, group) });
}

QList<ZvNodeDecl> MStandardQueryOptions::commonGroups() const
{
    return MQueryOptionsDialog::commonGroups() + QList<ZvNodeDecl> { answerTypeGroup() };
}

void MStandardQueryOptions::doDataExchange(ZvDataExchange* dx)
{
    // The result is kept even when no button is found, so the first exchange must come after the
    // widgets are built.
    if (!m_lookedUp) {
        m_freeResponse = findChild<QRadioButton*>(QStringLiteral("freeResponse"));
        m_lookedUp = true;
    }
    exchangeLineEditInt(dx, findChild<QLineEdit*>(QStringLiteral("quantity")), &quantity);
    exchangeRadioButton(dx, m_freeResponse, &answerType);
}

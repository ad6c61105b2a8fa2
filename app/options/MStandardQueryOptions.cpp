#include "app/options/MStandardQueryOptions.h"

#include "app/forms/ZvDataExchange.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

MStandardQueryOptions::MStandardQueryOptions(QWidget* parent) : MQueryOptionsDialog(parent) {}

QList<ZvNodeDecl> MStandardQueryOptions::commonGroups() const
{
    using namespace zvform;
    const QString group = QStringLiteral("questionTypeGroup");
    return MQueryOptionsDialog::commonGroups()
        + QList<ZvNodeDecl> { zvform::group(QStringLiteral("typeGroup"), {},
            { radio(QStringLiteral("freeResponse"), {}, group), radio(QStringLiteral("multipleChoice"), {}, group) }) };
}

void MStandardQueryOptions::doDataExchange(ZvDataExchange* dx)
{
    if (!m_lookedUp) {
        m_freeResponse = findChild<QRadioButton*>(QStringLiteral("freeResponse"));
        m_lookedUp = true;
    }
    exchangeLineEditInt(dx, findChild<QLineEdit*>(QStringLiteral("quantity")), &quantity);
    exchangeRadioButton(dx, m_freeResponse, &answerType);
}

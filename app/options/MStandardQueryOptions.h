#pragma once

#include "app/options/MQueryOptionsDialog.h"

class QRadioButton;

// The options dialog of the topics whose questions are free response or multiple choice:
// the common controls plus the answer-type pair, and the exchange of the number of
// questions and the answer type.
class MStandardQueryOptions : public MQueryOptionsDialog
{
    Q_OBJECT
public:
    explicit MStandardQueryOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

protected:
    QList<ZvNodeDecl> commonGroups() const override;

private:
    QRadioButton* m_freeResponse = nullptr; // looked up on the first exchange; not owned
    bool m_lookedUp = false;
};

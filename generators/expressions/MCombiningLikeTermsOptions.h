#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the combining-like-terms topic, in the order they are stored.
struct CombiningLikeTermsFields
{
    qint32 coefficients; // 0 integers, 1 some mixed numbers, 2 some improper fractions, 3 some decimals
    qint32 operations;   // 0 addition only, 1 subtraction in the question only, 2 in both, 3 any
    qint32 numTerms;     // terms minus two: 0 (two) to 7 (nine)
    qint32 numVariables; // 0 one, 1 two, 2 three, 3 any of them
    qint32 complexity;   // 0 judge equivalence, 1 combine
};

extern const MOptionTable<CombiningLikeTermsFields> kCombiningLikeTermsTable;

class MCombiningLikeTermsOptions : public MTopicOptions<CombiningLikeTermsFields>
{
    Q_OBJECT
public:
    explicit MCombiningLikeTermsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};

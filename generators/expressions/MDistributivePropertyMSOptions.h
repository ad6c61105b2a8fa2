#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the algebraic distributive-property topic, in the order they are stored.
struct DistributivePropertyMSFields
{
    qint32 coefficients; // 0 all integer, 1 some fraction (answers mixed), 2 some fraction (answers improper), 3 some decimal
    qint32 operations;   // 0 addition only, 1 has subtraction, 2 either
    qint32 numTerms;     // terms inside the parentheses: 0 two, 1 three, 2 four, 3 any
    qint32 complexity;   // 0 equivalent or not, 1 distribute, 2 factor out the GCF
};

// Factoring out the GCF works on whole coefficients only.
void distributivePropertyMSRules(DistributivePropertyMSFields& f);

extern const MOptionTable<DistributivePropertyMSFields> kDistributivePropertyMSTable;

class MDistributivePropertyMSOptions : public MTopicOptions<DistributivePropertyMSFields>
{
    Q_OBJECT
public:
    explicit MDistributivePropertyMSOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};

#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the GCF and LCM word problems, in the order they are stored.
struct GCFLCMWordProblemsFields
{
    qint32 numberCount; // 0 two numbers, 1 three numbers
    qint32 numberSize;  // 0 smaller numbers, 1 larger numbers
    qint32 complexity;  // 0 greatest common factor, 1 least common multiple, 2 either
};

extern const MOptionTable<GCFLCMWordProblemsFields> kGCFLCMWordProblemsTable;

class MGCFLCMWordProblemsOptions : public MTopicOptions<GCFLCMWordProblemsFields>
{
    Q_OBJECT
public:
    explicit MGCFLCMWordProblemsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};

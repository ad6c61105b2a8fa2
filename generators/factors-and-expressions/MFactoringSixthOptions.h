#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the factoring topic, in the order they are stored (after the question type).
struct FactoringFields
{
    qint32 symbol;     // multiplication sign of a factorization: 0 cross, 1 dot
    qint32 complexity; // 0 list all factors, 1 prime factorization, 2 prime-power factorization
    qint32 numberSize; // slider 0..7, the largest number (factoringLargestNumber)
    qint32 usePrimes;  // 1: prime numbers may be asked (stored as a 32-bit int)
};

extern const MOptionTable<FactoringFields> kFactoringTable;

// The largest number a question may ask about for a slider position: 10 to 100, and 13 for
// a position off the scale.
int factoringLargestNumber(int numberSize);

class MFactoringSixthOptions : public MTopicOptions<FactoringFields>
{
    Q_OBJECT
public:
    explicit MFactoringSixthOptions(QWidget* parent = nullptr);

    // Besides the fields, shows the largest number beside the slider.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    // The complexity and prime switch of a preset; the slider goes back to 30.
    void setPreset(int complexity, bool primes);
};

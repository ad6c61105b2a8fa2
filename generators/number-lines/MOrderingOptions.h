#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the two ordering topics (with and without absolute values), in the order
// they are stored.
struct OrderingFields
{
    qint32 numberCountIndex; // slider 0..6: a question lists numberCountIndex + 4 numbers
    qint32 numbersIntegers;
    qint32 numbersMixedFractions;
    qint32 numbersImproperFractions;
    qint32 numbersDecimals;
    qint32 sign;      // 0 positive, 1 negative, 2 either
    qint32 allowZero; // a number written without bars may become 0 (2 percent)
    qint32 ascendingDescendingTerminology;
    qint32 complexity; // 0 least first with commas, 1 with <, 2 greatest first with commas, 3 with >
};

// At least one kind of number: none falls back to integers.
void orderingRules(OrderingFields& f);

// How many numbers a question lists: 4 to 10.
int orderingNumberCount(const OrderingFields& f);

extern const MOptionTable<OrderingFields> kOrderingTable;

// The options dialog both ordering topics share: the number count on a slider with its
// label, the "Numbers" and "Sign" groups, zero and terminology, and the four orders of the
// "Complexity" group. The topics differ only in their window title and form name.
class MOrderingOptions : public MTopicOptions<OrderingFields>
{
    Q_OBJECT
public:
    // Besides the fields, shows the number count beside the slider whichever way data goes.
    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    MOrderingOptions(const QString& className, const QString& title, QWidget* parent);

private:
    // The number count, kinds, sign, zero and complexity of a preset; the terminology stays.
    void setPreset(bool integers, bool fractions, bool decimals);
};

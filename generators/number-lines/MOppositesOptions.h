#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the opposites topic, in the order they are stored.
struct OppositesFields
{
    qint32 sizeAndOrientation; // number line: 0 small (2.25 in), 1 large (6.5 in)
    qint32 allowZero;          // a number may become 0 (2 percent)
    qint32 numbers;            // kind and range, 0 to 7
    qint32 complexity;         // 0 find the opposite, 1 simplify -(-x), 2 simplify and find the opposite
    qint32 alsoPlot;           // the student also plots the numbers on a number line
};

// Zero only for the plain opposite without a line: a double minus sign in front of 0 or
// a line with the dot on 0 would make a question without anything to find.
void oppositesRules(OppositesFields& f);

extern const MOptionTable<OppositesFields> kOppositesTable;

class MOppositesOptions : public MTopicOptions<OppositesFields>
{
    Q_OBJECT
public:
    explicit MOppositesOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;

private:
    void setPreset(int numbers, int complexity, bool alsoPlot);
};

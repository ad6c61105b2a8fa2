#pragma once

#include "generators/frame/MTopicOptions.h"

// What every decimal-division dialog shares: the dividend's digit count on a slider with its
// count beside it, the long-division strategy, the two layout switches and the complexity.
// A topic's fields name these settings alike (numDigitsDividend, strategy, dashLine,
// showRightZeros, complexity), so one base serves the topics' different records.

// The strategies: 0 partial quotients on top, 1 at the side, 2 standard, 3 any (no layout).
constexpr qint32 kDivisionNoLayout = 3;

// The rules between the shared settings, for a topic's rules function. Completing a layout
// needs a layout, and partial quotients are written with their place-value zeros.
template <class Fields> void decimalDivisionLayoutRules(Fields& f)
{
    if (f.complexity == 0 && f.strategy == kDivisionNoLayout)
        f.strategy = 0;
    if (f.strategy == 0 || f.strategy == 1)
        f.showRightZeros = 1;
}

// The number of digits the dividend shows.
template <class Fields> int dividendDigitCount(const Fields& f) { return f.numDigitsDividend + 1; }

// The shared controls, captioned in the translation context of the topic's dialog class.
namespace decimaldivision {
// "Number of digits in dividend:", the count and the slider.
ZvNodeDecl sliderRow(const char* context);
// "groupBox_2" "Strategy", its four radios in two columns, joined in the named button group.
ZvNodeDecl strategyGroup(const char* context, const QString& buttonGroup);
// "Dashed line at decimal location" and "Show right-trailing 0s".
QList<ZvNodeDecl> layoutChecks(const char* context);
// "groupBoxComplexity": complete the calculation, or find the quotient.
ZvNodeDecl complexityGroup(const char* context);
// A check box captioned in that context.
ZvNodeDecl checkIn(const char* context, const char* name, const char* text);
} // namespace decimaldivision

template <class Fields> class MDecimalDivisionOptions : public MTopicOptions<Fields>
{
public:
    // Besides the fields, shows the dividend's digit count beside the slider.
    void doDataExchange(ZvDataExchange* dx) override
    {
        MTopicOptions<Fields>::doDataExchange(dx);
        if (ZvWidget* count = this->node(QStringLiteral("rangeLabel")))
            count->setText(QString::number(dividendDigitCount(this->fields)));
    }

protected:
    MDecimalDivisionOptions(const MOptionTable<Fields>& table, QWidget* parent) : MTopicOptions<Fields>(table, parent) {}

    void updateEnabling() override
    {
        const qint32 strategy = this->fields.strategy;
        // Completing a layout needs one; without a layout neither switch has anything to draw.
        this->enableNodes({ QStringLiteral("radioButtonStrategyAny") }, this->fields.complexity != 0);
        this->enableNodes({ QStringLiteral("checkBoxDashLine") }, strategy != kDivisionNoLayout);
        this->enableNodes({ QStringLiteral("checkBoxShowRightZeros") }, strategy == 2);
    }
};

#pragma once

#include "generators/frame/MTopicOptions.h"
#include <QtCore/QCoreApplication>
#include <algorithm>

// Place codes both block-diagram topics share: a highest place H stands for 10^-H (0 the
// ones), a lowest place L for 10^-(L+1) (0 the tenths), so each operand has L - H + 2
// digits. A topic's fields struct holds regrouping(), highestPlace, lowestPlace and
// complexity; regrouping() may offer several settings that need the same two regroupings.

// How many regroupings a regrouping setting asks for: 0, 1 or 2.
inline int decimalDiagramRegroupCount(qint32 setting)
{
    return std::clamp(setting, 0, 2);
}

// The least lowest place that leaves each operand one digit more than it has regroupings.
inline int decimalDiagramLeastLowestPlace(int regroupCount, int highestPlace)
{
    return highestPlace + regroupCount - 1;
}

// The rules between the fields, shared by the dialog and the loader: two regroupings need a
// highest place above the thousandths, and the lowest place is raised to leave enough digits.
template <class Fields> void decimalDiagramRules(Fields& f)
{
    const int regroupCount = decimalDiagramRegroupCount(f.regrouping());
    if (regroupCount >= 2 && f.highestPlace == 3)
        f.highestPlace = 2;
    f.lowestPlace = std::max(f.lowestPlace, decimalDiagramLeastLowestPlace(regroupCount, f.highestPlace));
}

// The dialog of both block-diagram topics: the regrouping, highest and lowest place groups
// side by side in "Options", the four question forms in "Complexity", the same presets, and
// the places a regrouping leaves no room for disabled.
template <class Fields> class MDecimalDiagramsOptions : public MTopicOptions<Fields>
{
public:
    void setEasyOptions() override { setPreset(0, 0); }
    void setMediumOptions() override { setPreset(1, 1); }
    void setHardOptions() override { setPreset(1, 2); }

protected:
    MDecimalDiagramsOptions(const MOptionTable<Fields>& table, QWidget* parent) : MTopicOptions<Fields>(table, parent) {}

    // regroupRadios: the regrouping group's buttons; complexityTexts: the four question forms.
    void buildDiagramsDialog(const char* className, const char* title, const char* regroupTitle,
        const QList<QPair<const char*, const char*>>& regroupRadios, const char* const (&complexityTexts)[4])
    {
        using namespace zvform;
        const auto tr = [className](const char* text) { return QCoreApplication::translate(className, text); };
        const auto radios = [&tr](const QList<QPair<const char*, const char*>>& list) {
            QList<ZvNodeDecl> out;
            for (const auto& [name, text] : list)
                out << radio(QLatin1String(name), tr(text));
            return out;
        };
        const char* const complexityNames[4] = { "radioButtonComplexityUseTheDiagram",
            "radioButtonComplexityCompleteTheDiagram", "radioButtonComplexityDrawADiagram",
            "radioButtonUseTheDiagram2" };
        QList<QPair<const char*, const char*>> complexity;
        for (int i = 0; i < 4; ++i)
            complexity << qMakePair(complexityNames[i], complexityTexts[i]);
        this->buildTopic(QLatin1String(className), tr(title), QSize(992, 547),
            { row({ group(QStringLiteral("groupBox_4"), tr(regroupTitle), radios(regroupRadios)),
                group(QStringLiteral("groupBox"), tr("Highest Place Value"),
                    radios({ { "radioButtonHighestOnes", "Ones" }, { "radioButtonHighestTenths", "Tenths" },
                        { "radioButtonHighestHundredths", "Hundredths" },
                        { "radioButtonHighestThousandths", "Thousandths" } })),
                group(QStringLiteral("groupBox_2"), tr("Lowest Place Value"),
                    radios({ { "radioButtonLowestTenths", "Tenths" }, { "radioButtonLowestHundredths", "Hundredths" },
                        { "radioButtonLowestThousandths", "Thousandths" },
                        { "radioButtonLowestTenThousandths", "Ten thousandths" } })) }) },
            { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"), radios(complexity)) });
    }

    void updateEnabling() override
    {
        const int regroupCount = decimalDiagramRegroupCount(this->fields.regrouping());
        this->enableNodes({ QStringLiteral("radioButtonHighestThousandths") }, regroupCount < 2);
        const int least = decimalDiagramLeastLowestPlace(regroupCount, this->fields.highestPlace);
        const char* const lowest[4] = { "radioButtonLowestTenths", "radioButtonLowestHundredths",
            "radioButtonLowestThousandths", "radioButtonLowestTenThousandths" };
        for (int place = 0; place < 4; ++place)
            this->enableNodes({ QLatin1String(lowest[place]) }, place >= least);
    }

private:
    // Every preset asks for ones to hundredths; quantity and question type stay.
    void setPreset(qint32 regrouping, qint32 complexity)
    {
        this->fields.regrouping() = regrouping;
        this->fields.highestPlace = 0;
        this->fields.lowestPlace = 1;
        this->fields.complexity = complexity;
    }
};

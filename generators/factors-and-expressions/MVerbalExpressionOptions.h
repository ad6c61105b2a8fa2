#pragma once

#include "generators/factors-and-expressions/VerbalExpressionPhrases.h"
#include "generators/frame/MTopicOptions.h"
#include <QtCore/QCoreApplication>

// The seventeen phrase check boxes of both writing-expressions dialogs, bound to their
// fields in stored order, each on or off (kept as a 32-bit 0 or 1).
template <class Fields> QList<MOptionField<Fields>> verbalPhraseOptions()
{
    const auto on = [](const char* name, qint32 VerbalPhraseFields::*member, bool enabled) {
        return MOptionField<Fields> { name, static_cast<qint32 Fields::*>(member), enabled ? 1 : 0, 0, 1 };
    };
    using F = VerbalPhraseFields;
    return { on("IDC_SUM", &F::m_bSum, true), on("IDC_MORETHAN", &F::m_bMoreThan, false),
        on("IDC_INCREASEDBY", &F::m_bIncreasedBy, false), on("IDC_PLUS", &F::m_bPlus, false),
        on("IDC_QUOTIENT", &F::m_bQuotient, true), on("IDC_DIVIDEDBY", &F::m_bDividedBy, false),
        on("IDC_HALF", &F::m_bHalf, false), on("IDC_DIFFERENCE", &F::m_bDifference, true),
        on("IDC_LESSTHAN", &F::m_bLessThan, false), on("IDC_DECREASEDBY", &F::m_bDecreasedBy, false),
        on("IDC_MINUS", &F::m_bMinus, false), on("IDC_PRODUCT", &F::m_bProduct, true),
        on("IDC_TIMES", &F::m_bTimes, false), on("IDC_TWICE", &F::m_bTwice, false),
        on("IDC_SQUARED", &F::m_bSquared, false), on("IDC_CUBED", &F::m_bCubed, false),
        on("IDC_TOTHENTH", &F::m_bToTheNth, false) };
}

// A question needs a phrase: with every box unticked "the sum of X and Y" is ticked again,
// in the dialog and in what a file holds alike.
void verbalPhraseRules(VerbalPhraseFields& f);

template <class Fields> void verbalExpressionRules(Fields& f)
{
    verbalPhraseRules(f);
}

// The dialog of both writing-expressions topics: the vocabulary group with its four blocks
// of phrases, then the topic's own group, and the presets of the phrases.
template <class Fields> class MVerbalExpressionOptions : public MTopicOptions<Fields>
{
public:
    void setEasyOptions() override { setPhrasePreset(0); }
    void setMediumOptions() override { setPhrasePreset(1); }
    void setHardOptions() override { setPhrasePreset(2); }

protected:
    MVerbalExpressionOptions(const MOptionTable<Fields>& table, QWidget* parent) : MTopicOptions<Fields>(table, parent) {}

    // Builds the whole dialog; lastGroup is the topic's group below the vocabulary.
    void buildVerbalDialog(const char* className, const char* title, ZvNodeDecl lastGroup)
    {
        using namespace zvform;
        const auto tr = [className](const char* text) { return QCoreApplication::translate(className, text); };
        const auto c = [&tr](const char* name, const char* text) { return check(QLatin1String(name), tr(text)); };
        const auto line = [](const char* name) { return node(ZvWidget::Line, QLatin1String(name)); };
        ZvNodeDecl vocabulary = group(QStringLiteral("groupBox_Vocabulary_To_Use"), tr("Vocabulary To Use"),
            { row({ column({ c("IDC_SUM", "the sum of X and Y"), c("IDC_MORETHAN", "X more than Y"),
                        c("IDC_INCREASEDBY", "X increased by Y"), c("IDC_PLUS", "X plus Y"), line("line_2"),
                        c("IDC_DIFFERENCE", "the difference of X and Y"), c("IDC_LESSTHAN", "Y less than X"),
                        c("IDC_DECREASEDBY", "X decreased by Y"), c("IDC_MINUS", "X minus Y"), stretch() }),
                column({ c("IDC_PRODUCT", "the product of X and Y"), c("IDC_TIMES", "X times Y"),
                    c("IDC_TWICE", "twice X"), line("line_3"), c("IDC_QUOTIENT", "the quotient of X and Y"),
                    c("IDC_DIVIDEDBY", "X divided by Y"), c("IDC_HALF", "half of X"), line("line_4"),
                    c("IDC_SQUARED", "X squared"), c("IDC_CUBED", "X cubed"),
                    c("IDC_TOTHENTH", "X raised to the power of Y") }) }) });
        this->build(QLatin1String(className), tr(title), { std::move(vocabulary), std::move(lastGroup) });
        this->showTopicCaptions();
        this->resize(QSize(930, 568));
    }

    // The topic's own field a preset also sets (the variable style), or none.
    virtual void setTopicPreset() {}

private:
    // Easy: the four phrases that begin with "the"; Medium adds "plus", "minus", "times" and
    // "divided by"; Hard every phrase. Question type and quantity stay.
    void setPhrasePreset(int level)
    {
        VerbalPhraseFields& f = this->fields;
        const qint32 medium = level >= 1 ? 1 : 0;
        const qint32 hard = level >= 2 ? 1 : 0;
        f.m_bSum = f.m_bDifference = f.m_bProduct = f.m_bQuotient = 1;
        f.m_bPlus = f.m_bMinus = f.m_bTimes = f.m_bDividedBy = medium;
        f.m_bMoreThan = f.m_bIncreasedBy = f.m_bHalf = f.m_bLessThan = f.m_bDecreasedBy = f.m_bTwice = f.m_bSquared
            = f.m_bCubed = f.m_bToTheNth = hard;
        setTopicPreset();
    }
};

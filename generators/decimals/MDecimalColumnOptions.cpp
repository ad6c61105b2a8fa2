/*
 * Builds the options dialog for the column topics and holds the field table, the fallback rules
 * and the presets behind it. The constructor lays out the controls under the object names the
 * table uses, and doDataExchange then refreshes the two labels beside the sliders from the fields.
 * Topic wording comes in through DecimalColumnTexts and is translated under the topic's class
 * name.
 */
#include "generators/decimals/MDecimalColumnOptions.h"

int decimalColumnDigitCount(const DecimalColumnFields& f)
{
    // Index 0 gives 4 digits and 12 gives 16. The fallback of 5 equals the count for the table's
    // default index, 1.
    return f.digitsIndex >= 0 && f.digitsIndex <= 12 ? f.digitsIndex + 4 : 5;
}

void decimalColumnPlaceRule(DecimalColumnFields& f)
{
    if (!f.pvThousandths && !f.pvHundredths && !f.pvTenths && !f.pvOnes && !f.pvTens && !f.pvHundredsUp)
        f.pvTenths = 1;
}

QList<MOptionField<DecimalColumnFields>> decimalColumnEntries()
{
    using F = DecimalColumnFields;
    // The numbers are the default, the least and the greatest value. The order is the stored
    // order, so moving an entry changes how saved settings are read. Names must match the
    // constructor's controls letter for letter.
    return {
        { "sliderNumDigits", &F::digitsIndex, 1, 0, 12 },
        { "sliderRegroup", &F::regroupLevel, 0, 0, 4 },
        boolOption("checkBoxPVThousdandths", &F::pvThousandths, false),
        boolOption("checkBoxPVHundredths", &F::pvHundredths, false),
        boolOption("checkBoxPVTenths", &F::pvTenths, true),
        boolOption("checkBoxPVOnes", &F::pvOnes, false),
        boolOption("checkBoxPVTens", &F::pvTens, false),
        boolOption("checkBoxPVHundredsUp", &F::pvHundredsUp, false),
        { "radioButtonHighPVSame", &F::highPlaceMode, 0, 0, 3 },
        { "radioButtonLowPVSame", &F::lowPlaceMode, 0, 0, 3 },
        { "radioButtonComplexityCompleteCalculation", &F::complexity, 1, 0, 2 },
    };
}

// m_className is set before the body runs because every caption built there goes through
// topicText, which reads it. Only the pointer is kept, so the class name text must outlive the
// dialog.
MDecimalColumnOptions::MDecimalColumnOptions(
    const MOptionTable<DecimalColumnFields>& table, const DecimalColumnTexts& texts, QWidget* parent)
    : MTopicOptions(table, parent), m_className(texts.className)
{
    using namespace zvform;
    const auto t = [this](const char* text) { return topicText(text); };
    const auto radios = [&t](const char* const (&names)[4][2]) {
        QList<ZvNodeDecl> list;
        for (const auto& r : names)
            list << radio(QLatin1String(r[0]), t(r[1]));
        return list;
    };
    // The radio buttons stand in the order of their field's values, so Complete is complexity 0
    // and the horizontal form 2. The -1 is a placeholder until doDataExchange writes the digit
    // count.
    buildTopic(QLatin1String(texts.className), t(texts.title), texts.firstSize,
        { row({ column({ label(QStringLiteral("label"), t("Number of digits:")),
                    label(QStringLiteral("label_2"), t("Regrouping required:")) }),
              column({ label(QStringLiteral("rangeLabel"), t("-1")), label(QStringLiteral("regroupLabel"), t("None")) }),
              column({ slider(QStringLiteral("sliderNumDigits")), slider(QStringLiteral("sliderRegroup")) }) }),
            group(QStringLiteral("groupBox_3"), t(texts.placeValueTitle),
                { row({ column({ check(QStringLiteral("checkBoxPVThousdandths"), t("Thousandths")),
                            check(QStringLiteral("checkBoxPVHundredths"), t("Hundredths")),
                            check(QStringLiteral("checkBoxPVTenths"), t("Tenths")) }),
                    column({ check(QStringLiteral("checkBoxPVOnes"), t("Ones")),
                        check(QStringLiteral("checkBoxPVTens"), t("Tens")),
                        check(QStringLiteral("checkBoxPVHundredsUp"), t("Hundreds or higher")) }) }) }),
            row({ group(QStringLiteral("groupBox_4"), t(texts.highTitle), radios(texts.highRadios)),
                group(QStringLiteral("groupBox_2"), t(texts.lowTitle), radios(texts.lowRadios)) }) },
        { group(QStringLiteral("groupBoxComplexity"), t("Complexity"),
            { radio(QStringLiteral("radioButtonComplexityCompleteCalculation"), t("Complete the calculation")),
                radio(QStringLiteral("radioButtonComplexitySolveVertical"), t("Solve, given vertical")),
                radio(QStringLiteral("radioButtonSolveComplexityHorizontal"), t("Solve, given horizontal")) }) });
}

QString MDecimalColumnOptions::topicText(const char* text) const
{
    // The context is the topic's class name rather than this shared class, so each topic can
    // translate the same words its own way. Without a translation the source text comes back.
    return QCoreApplication::translate(m_className, text);
}

void MDecimalColumnOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange runs first so that the labels below are worked out from fields already up
    // to date.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* count = node(QStringLiteral("rangeLabel")))
        count->setText(topicText("%1").arg(decimalColumnDigitCount(fields)));
    // The trailing spaces belong to the translation keys; trimming them would make the lookup
    // miss. Level 4, or one out of range, shows the last word, Max.
    static const char* const kWords[] = { "None", "One ", "Some", "Lots" };
    const int level = fields.regroupLevel;
    if (ZvWidget* word = node(QStringLiteral("regroupLabel")))
        word->setText(topicText(level >= 0 && level < 4 ? kWords[level] : "Max "));
}

void MDecimalColumnOptions::setEasyOptions()
{
    // Every field is set here, which lets the other presets start from this one and state only
    // their differences.
    fields.digitsIndex = 1;
    fields.regroupLevel = 0;
    fields.pvThousandths = 0;
    fields.pvHundredths = 0;
    fields.pvTenths = 1;
    fields.pvOnes = 0;
    fields.pvTens = 0;
    fields.pvHundredsUp = 0;
    fields.highPlaceMode = 0;
    fields.lowPlaceMode = 0;
    fields.complexity = 1;
}

void MDecimalColumnOptions::setMediumOptions()
{
    // Tenths stays ticked from the easy preset, so numbers may begin at the hundredths, tenths or
    // ones.
    setEasyOptions();
    fields.regroupLevel = 1;
    fields.pvHundredths = 1;
    fields.pvOnes = 1;
}

void MDecimalColumnOptions::setHardOptions()
{
    // Together with the tenths set by this call, the flags below tick all six places. Index 2
    // means 6 digits, so addition's regrouping lock, which needs 4, does not apply.
    setEasyOptions();
    fields.digitsIndex = 2;
    fields.regroupLevel = 3;
    fields.pvThousandths = 1;
    fields.pvHundredths = 1;
    fields.pvOnes = 1;
    fields.pvTens = 1;
    fields.pvHundredsUp = 1;
    fields.highPlaceMode = 3;
    fields.lowPlaceMode = 3;
}

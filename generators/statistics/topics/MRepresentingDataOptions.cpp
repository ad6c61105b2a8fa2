/*
 * Lays out the one dialog that the chart-drawing topics share and writes their presets into the
 * fields. A topic's constructor passes its table and texts, and its preset slots call setPreset.
 */
#include "generators/statistics/topics/MRepresentingDataOptions.h"

#include <QtCore/QCoreApplication>

MRepresentingDataOptions::MRepresentingDataOptions(
    const MOptionTable<RepresentingDataFields>& table, const Texts& texts, bool offersIntegersOnly, QWidget* parent)
    : MTopicOptions(table, parent)
{
    using namespace zvform;
    // The class name doubles as translation context, so it must match the one in the topic's
    // QT_TRANSLATE_NOOP marks; a text not found there is shown untranslated.
    const char* context = texts.className;
    const auto t = [context](const char* text) { return QCoreApplication::translate(context, text); };
    const auto r = [&t](const char* name, const char* text) { return radio(QLatin1String(name), t(text)); };
    QList<ZvNodeDecl> checks { check(QStringLiteral("sortValues"), t("Sort the data")) };
    if (offersIntegersOnly)
        checks << check(QStringLiteral("checkBoxIntegersOnly"), t("Integers only"));
    checks << stretch();
    // Control names such as smallSize must match the table's entries. Buttons stand in the order
    // of their field's values: Small, Medium, Large for 0, 1, 2.
    buildTopic(QLatin1String(texts.className), t(texts.title), QSize(972, 588),
        { row({ group(QStringLiteral("groupBox"), t("Size of data set"),
                    { r("smallSize", "Small"), r("mediumSize", "Medium"), r("largeSize", "Large") }),
            fixedSpace(20, 10),
            group(QStringLiteral("groupBox_2"), t("Presentation"),
                { r("justNumbers", "List of numbers"), r("tabular", "Tabular"), r("either", "Either") }),
            fixedSpace(20, 10), column(checks), stretch() }) },
        { group(QStringLiteral("groupBox_Complexity"), t("Complexity"),
            { r("radioButtonComplexityComplete", texts.complete), r("radioButtonComplexityDraw", texts.draw) }) },
        QStringLiteral("groupBox_Options"));
}

// Assigns every field, so a topic passes false for a check box it lacks, which keeps that field 0.
void MRepresentingDataOptions::setPreset(int size, bool sort, bool integersOnly, int presentation, int complexity)
{
    fields.dataSetSize = size;
    fields.sortValues = sort ? 1 : 0;
    fields.integersOnly = integersOnly ? 1 : 0;
    fields.presentation = presentation;
    fields.complexity = complexity;
}

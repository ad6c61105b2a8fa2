/*
 * Declares two groups of radio buttons as form nodes for dialogs to include. The control names are
 * fixed, while the captions are looked up in the context passed by the caller.
 */
#include "generators/statistics/topics/InterpretingChartOptions.h"

#include <QtCore/QCoreApplication>

ZvNodeDecl interpretingSizeGroup(const char* context)
{
    using namespace zvform;
    // The lookup happens during the call, so the captions keep the language installed at that
    // moment and need a new declaration to change.
    const auto t = [context](const char* text) { return QCoreApplication::translate(context, text); };
    return group(QStringLiteral("groupBox"), t("Size of data set"),
        { radio(QStringLiteral("smallSize"), t("Small")), radio(QStringLiteral("mediumSize"), t("Medium")),
            radio(QStringLiteral("largeSize"), t("Large")) });
}

ZvNodeDecl interpretingComplexityGroup(const char* context)
{
    using namespace zvform;
    const auto t = [context](const char* text) { return QCoreApplication::translate(context, text); };
    return group(QStringLiteral("groupBox_Complexity"), t("Complexity"),
        { radio(QStringLiteral("radioButtonComplexityHowMany"), t("How many?")),
            radio(QStringLiteral("radioButtonComplexityWhatPercent"), t("What percent?")),
            radio(QStringLiteral("radioButtonComplexityEither"), t("Either")) });
}

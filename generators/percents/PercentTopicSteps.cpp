/*
 * Supplies the dialog groups that percent topics share, along with helpers for their wrong choices
 * and answers. The group functions return declarations whose widget names the option entries in
 * the header bind to. For wrong choices, drawPercentOffset gives a distance in steps and
 * wrongPercentFitsRange tells whether a percent is acceptable for the chosen range.
 */
#include "generators/percents/PercentTopicSteps.h"

#include "app/forms/ZvFormDecl.h"
#include "core/util/RandomHelpers.h"
#include "graphs/MMathList.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

namespace {

// One fixed translation context lets the shared texts be translated once, whichever topic's dialog
// shows them.
QString percentGroupText(const char* source) { return QCoreApplication::translate("MTopicOptions", source); }

} // namespace

ZvNodeDecl percentRangeGroup()
{
    using namespace zvform;
    return group(QStringLiteral("groupBox"), percentGroupText("Percent range"),
        { radio(QStringLiteral("radioButtonPercentLessThan1"), percentGroupText("Less than 1%")),
            radio(QStringLiteral("radioButtonPercent1To100"), percentGroupText("1% to 100%")),
            radio(QStringLiteral("radioButtonPercentGreaterThan100"), percentGroupText("Greater than 100%")) });
}

ZvNodeDecl percentScenariosGroup()
{
    using namespace zvform;
    return group(QStringLiteral("groupBox_2"), percentGroupText("Scenarios"),
        { check(QStringLiteral("checkBoxScenarioJustNumbers"), percentGroupText("Just numbers")),
            check(QStringLiteral("checkBoxScenarioMoney"), percentGroupText("Coupons")),
            check(QStringLiteral("checkBoxScenarioSurveys"), percentGroupText("Surveys")),
            check(QStringLiteral("checkBoxScenarioAttempts"), percentGroupText("Attempts")) });
}

QStringList percentWordProblemBoxes()
{
    // Just numbers is left out, because settlePercentScenarios falls back on it when no word
    // problem remains.
    return { QStringLiteral("checkBoxScenarioMoney"), QStringLiteral("checkBoxScenarioSurveys"),
        QStringLiteral("checkBoxScenarioAttempts") };
}

ZvNodeDecl percentProvideEquationGroup()
{
    using namespace zvform;
    const auto provide = [](const char* name, const QString& text) {
        return radio(QLatin1String(name), text, QStringLiteral("buttonGroupProvide"));
    };
    // The radios stand in the order of PercentEquationProvide, from 0 for no equation to 3 for the
    // full one.
    return group(QStringLiteral("groupBox_3"), percentGroupText("Provide equation"),
        { provide("radioButtonProvideNothing", percentGroupText("No")),
            provide("radioButtonProvideBlank", percentGroupText("No, but include with answer sheet")),
            provide("radioButtonProvideWorkArea", percentGroupText("Equation with blanks")),
            provide("radioButtonProvideFullRepresentation", percentGroupText("Full equation")) });
}

int drawPercentOffset()
{
    // The draw is a position from 0 to 10. The flag at position 5 is off, so after the subtraction
    // 0 can't occur and a wrong percent never equals the true one.
    return randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
}

bool wrongPercentFitsRange(const MExpression& percent, int percentRange)
{
    const MExpression hundred(100);
    // Applies to all ranges, so the last return still excludes 100 for percents above it.
    if (expressionAtMost(percent, MExpression(0)) || MExpression::isEqual(percent, hundred))
        return false;
    if (percentRange == PercentBelowOne)
        return !expressionAtLeast(percent, MExpression(1));
    // There is no lower bound of 1 here: 0.5 passes, while 150 doesn't.
    if (percentRange == PercentOneToHundred)
        return !expressionAtLeast(percent, hundred);
    return true;
}

MMathList percentProblemAnswer(bool askedPercent, const MExpression& asked, const CString& singular,
    const CString& plural, const std::function<MMathObject(const MExpression&)>& number)
{
    MMathList list;
    if (askedPercent) {
        list.append(number(asked));
        list.append(MMathObject("%"));
        return list;
    }
    // The plural word itself marks an amount of money, which is formatted without the number
    // callback.
    if (plural == "dollars") {
        list.setText(formatMoney(asked), 8640, nullptr);
        return list;
    }
    CString unit;
    pluralFor(asked, singular, plural, unit);
    list.append(number(asked));
    list.append(MMathObject(" "));
    list.append(MMathObject(unit));
    return list;
}

/*
 * Writes the word problem for a vehicle moving at constant speed, while the base class owns the
 * rest of the question. makeProblemText turns the drawn amounts into a given distance and time,
 * fills the words and letters the base receives, and then appends sentences to one text: the trip,
 * the equation to write, and the task. The scenario decides which quantity is independent, and the
 * same choice decides which amount the last sentence gives.
 */
#include "generators/rates/MRelatingQuantitiesRatesGenerator.h"

#include "core/util/TextUtils.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/tree/MExpression.h"

ZV_IMPLEMENT_SERIAL(MRelatingQuantitiesRatesGenerator, "CObject", 1)

namespace {

enum RelatingQuantitiesRatesScenario : int
{
    HowFarScenario = 1,
    HowLongScenario = 2
};

} // namespace

MRelatingQuantitiesRatesGenerator::MRelatingQuantitiesRatesGenerator()
    : MProportionalEquationGenerator(kRelatingQuantitiesRatesTable, kKindCode, "Constant Rate Equations")
{
}

// Returns false when no vehicle and units can be picked for the first trip; text is then left
// unwritten.
bool MRelatingQuantitiesRatesGenerator::makeProblemText(
    int scenario, const ProportionalAmounts& p, CString& text, ProportionalWords& w)
{
    // Both pairs are multiples of a : b, so they share one speed. With a = 3, b = 2, m = 4 and n =
    // 6 the trip is 12 in 8, and the asked pair is 18 in 12.
    const int a1 = p.a * p.m, b1 = p.b * p.m, a2 = p.a * p.n, b2 = p.b * p.n;
    CString vehicle, vehicleWithArticle;
    if (!pickTravelScenario(MExpression(a1), MExpression(b1), vehicle, vehicleWithArticle, w.firstSingular,
            w.firstPlural, w.secondSingular, w.secondPlural))
        return false;
    // These letters have to match the [d] and [t] written into the sentences below.
    w.firstLetter = "d";
    w.secondLetter = "t";
    // For "How far?" time is independent, so the first quantity, distance, is not.
    w.firstIndependent = scenario != HowFarScenario;
    const auto distance = [&w](int v) { return unitWordFor(v, w.firstSingular, w.firstPlural); };
    const auto time = [&w](int v) { return unitWordFor(v, w.secondSingular, w.secondPlural); };

    text = formatString("%s travels %s %s in %s %s at a constant speed.", capitalizeFirst(vehicleWithArticle).data(),
        amountText(a1).data(), distance(a1).data(), amountText(b1).data(), time(b1).data());
    if (scenario == HowFarScenario)
        text = formatString("%s  To determine the distance traveled ([d]) at that speed for different amounts of time "
                            "([t]), write an equation with [t] as the independent variable and [d] as the dependent "
                            "variable.",
            text.data());
    else
        text = formatString("%s  To determine the amount of time ([t]) it takes to travel different distances ([d]) "
                            "at that speed, write an equation with [d] as the independent variable and [t] as the "
                            "dependent variable.",
            text.data());

    switch (this->fields.complexity) {
    case ProportionalSolveForOneValue:
        // The sentence states one half of the second pair and asks for the other: b2 is given to
        // find a2, or a2 to find b2.
        if (scenario == HowFarScenario)
            text = formatString("%s  Then, use the equation to determine how far the %s will travel in %s %s.",
                text.data(), vehicle.data(), amountText(b2).data(), time(b2).data());
        else
            text = formatString("%s  Then, use the equation to determine how long it will take for the %s to travel "
                                "%s %s.",
                text.data(), vehicle.data(), amountText(a2).data(), distance(a2).data());
        break;
    case ProportionalCompleteTable:
        text = formatString("%s  Then, use the equation to complete the table.", text.data());
        break;
    default:
        text = formatString(
            "%s  Then, use the equation to complete the table and plot the points on the graph.", text.data());
        break;
    }
    return true;
}

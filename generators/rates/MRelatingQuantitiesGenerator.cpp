/*
 * Writes the story for two quantities in a fixed ratio, either two paints or two ingredients of a
 * recipe. The base class hands over the scenario and the amounts; makeProblemText first has the
 * words and letters picked, then builds the sentence that states the ratio, and last adds the task
 * chosen in the options. The picked words go back to the caller beside the text, and a recipe
 * without two distinct letters makes the whole attempt fail.
 */
#include "generators/rates/MRelatingQuantitiesGenerator.h"

#include "core/util/TextUtils.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/VocabularyTables.h"
#include "kit/words/WordProblemVocabulary.h"

ZV_IMPLEMENT_SERIAL(MRelatingQuantitiesGenerator, "CObject", 1)

namespace {

enum RelatingQuantitiesScenario : int
{
    PaintScenario = 1,
    RecipeScenario = 2
};

// The variable letter of each ingredient, in the order of IngredientId.
constexpr const char* kIngredientLetters[IngredientCount]
    = { "f", "w", "b", "b", "c", "v", "s", "b", "b", "e", "b", "v", "m", "c", "y", "s", "w" };

// The letter of a paint: the first letter of its colour ("can of red paint" gives r).
CString paintLetter(const CString& can)
{
    // sizeof counts the closing null, hence the minus 1: for "can of red paint" the prefix is 7
    // characters long and Mid(7, 1) gives "r". A name without the prefix gives its own first
    // letter.
    static const char kPrefix[] = "can of ";
    const int at = can.Find(kPrefix);
    return at < 0 ? can.Left(1) : can.Mid(at + int(sizeof kPrefix) - 1, 1);
}

} // namespace

MRelatingQuantitiesGenerator::MRelatingQuantitiesGenerator()
    : MProportionalEquationGenerator(kRelatingQuantitiesTable, kKindCode, "Equivalent Ratio Equations")
{
}

// The letters are read off the singular words, so the mix has to be picked first.
void MRelatingQuantitiesGenerator::pickPaint(ProportionalWords& w, CString& shade)
{
    pickPaintMix(shade, w.firstSingular, w.secondSingular, w.firstPlural, w.secondPlural);
    w.firstLetter = paintLetter(w.firstSingular);
    w.secondLetter = paintLetter(w.secondSingular);
}

void MRelatingQuantitiesGenerator::pickIngredient(
    int bakedGood, bool mainRole, bool setA, CString& singular, CString& plural, CString& letter)
{
    ::pickRecipe(bakedGood, mainRole, singular, plural, setA);
    // The draw gives back words and no index, so the letter is found by matching the singular
    // against the ingredient table. Without a match the letter stays as the caller passed it.
    const auto all = ingredients();
    for (int id = 0; id < IngredientCount; ++id) {
        if (singular == all[id].singular)
            letter = kIngredientLetters[id];
    }
}

// Fills the words only on success; when the draws run out they are left as they were.
bool MRelatingQuantitiesGenerator::pickRecipe(bool firstIsMain, ProportionalWords& w, CString& bakedGood)
{
    const int good = randomInt(0, int(bakedGoods().size()) - 1);
    bakedGood = bakedGoods()[good];
    // Set and baked good are fixed before the loop, so both ingredients come from the same set of
    // the same recipe however often they are redrawn.
    const bool setA = randomChance(50);
    CString mainSingular, mainPlural, mainLetter, otherSingular, otherPlural, otherLetter;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        pickIngredient(good, true, setA, mainSingular, mainPlural, mainLetter);
        pickIngredient(good, false, setA, otherSingular, otherPlural, otherLetter);
        // Several ingredients share a letter ("b" stands for five of them), and an equation in b
        // and b could not tell its two quantities apart.
        if (mainLetter == otherLetter)
            continue;
        w.firstSingular = firstIsMain ? mainSingular : otherSingular;
        w.firstPlural = firstIsMain ? mainPlural : otherPlural;
        w.firstLetter = firstIsMain ? mainLetter : otherLetter;
        w.secondSingular = firstIsMain ? otherSingular : mainSingular;
        w.secondPlural = firstIsMain ? otherPlural : mainPlural;
        w.secondLetter = firstIsMain ? otherLetter : mainLetter;
        return true;
    }
    return false;
}

bool MRelatingQuantitiesGenerator::makeProblemText(
    int scenario, const ProportionalAmounts& p, CString& text, ProportionalWords& w)
{
    // The text states the base pair times m and asks about the first amount times n. With a = 3, b
    // = 2, m = 2 and n = 5 it tells of 6 and 4 and asks for the partner of 15, which is 10.
    const int a1 = p.a * p.m, b1 = p.b * p.m, a2 = p.a * p.n;
    // Both helpers hold the words by reference and read them when called, so they may be defined
    // before the words are picked but used only afterwards.
    const auto unit1 = [&w](int v) { return unitWordFor(v, w.firstSingular, w.firstPlural); };
    const auto unit2 = [&w](int v) { return unitWordFor(v, w.secondSingular, w.secondPlural); };
    w.firstIndependent = true;
    CString shade;
    if (scenario == PaintScenario) {
        pickPaint(w, shade);
        text = formatString("Mixing %s %s ([%s]) with %s %s ([%s]) makes a nice shade of %s paint.  To help make the "
                            "same shade of %s with different amounts of paint, write an equation with [%s] as the "
                            "independent variable and [%s] as the dependent variable.",
            amountText(a1).data(), unit1(a1).data(), w.firstLetter.data(), amountText(b1).data(), unit2(b1).data(),
            w.secondLetter.data(), shade.data(), shade.data(), w.firstLetter.data(), w.secondLetter.data());
    } else {
        // The main ingredient measures the larger base amount.
        CString bakedGood;
        // With a = 2 and b = 5 the second quantity becomes the main ingredient; equal amounts
        // leave the first one main.
        if (!pickRecipe(p.a >= p.b, w, bakedGood))
            return false;
        text = formatString("A recipe for a batch of %s calls for %s %s ([%s]) and %s %s ([%s]).  To help make "
                            "different sized batches with the same ratio, write an equation with [%s] as the "
                            "independent variable and [%s] as the dependent variable.",
            bakedGood.data(), amountText(a1).data(), unit1(a1).data(), w.firstLetter.data(), amountText(b1).data(),
            unit2(b1).data(), w.secondLetter.data(), w.firstLetter.data(), w.secondLetter.data());
    }
    // The task sentence is added to the text built so far. The old text is read as an argument
    // before the assignment replaces it.
    switch (this->fields.complexity) {
    case ProportionalSolveForOneValue:
        if (scenario == PaintScenario)
            text = formatString("%s  Then, use the equation to determine how many %s must be mixed with %s %s to make "
                                "the same shade of %s.",
                text.data(), w.secondPlural.data(), amountText(a2).data(), unit1(a2).data(), shade.data());
        else
            text = formatString("%s  Then, use the equation to determine how many %s must be added if %s %s %s used.",
                text.data(), w.secondPlural.data(), amountText(a2).data(), unit1(a2).data(), a2 == 1 ? "is" : "are");
        break;
    case ProportionalCompleteTable:
        text = formatString("%s  Then, use the equation to complete the table.", text.data());
        break;
    default:
        text = formatString(
            "%s  Then, use the equation to complete the table.  Then, plot the points on the graph.", text.data());
        break;
    }
    return true;
}

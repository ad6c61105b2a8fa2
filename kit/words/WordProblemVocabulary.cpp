/*
 * Draws the nouns, units and names for word problems and writes them into the caller's strings.
 * Pickers that receive an amount first evaluate it to a plain number, in some cases convert it to
 * a base unit, and then choose a table row or price band that suits its size; the others draw a
 * row at random. Pickers with an extra condition, such as two words that differ or a believable
 * speed, redraw up to kMaxKitDraws times and write their outs only once a draw is accepted. The
 * word lists come from the vocabulary tables, and several loops and indexes here depend on the row
 * order of those tables.
 */
#include "kit/words/WordProblemVocabulary.h"

#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "kit/units/MUnit.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "kit/words/VocabularyTables.h"
#include "math/tree/MExpression.h"

namespace {

// An amount that can't be evaluated becomes 0, so callers that need a positive number must test
// for it themselves.
double pickerAmountValue(const MExpression& amount)
{
    double value = 0;
    return amount.evaluate(value, 0, 0.0) ? value : 0.0;
}

// The amount in the table's base unit when the text names one of the table's units (by any
// of its four texts); the amount unchanged, or nothing, otherwise.
std::optional<double> amountInBaseUnits(
    const CString& unitText, const MExpression& amount, std::span<const UnitFactor> factors)
{
    // The text may name a known unit that the given table lacks, such as a unit of length looked
    // up in the volume table. The loop then finds no match and the result is empty, just as for an
    // unknown text.
    const std::optional<UnitId> id = findUnitByText(unitText);
    if (id) {
        const MUnit& unit = unitOf(*id);
        for (const UnitFactor& factor : factors) {
            if (unit.singular == factor.unit)
                return pickerAmountValue(amount) * factor.baseUnits;
        }
    }
    return std::nullopt;
}

// The first row whose bound the value is below; the last row takes the rest.
const SizedObject& sizedObjectFor(std::span<const SizedObject> rows, double value)
{
    // The last row is left out of the loop, so its bound is never read. Bounds are exclusive: with
    // bounds 10 and 50, a value of 10 takes the second row. Rows must be sorted by rising bound,
    // and there must be at least one, because back() has no meaning on an empty span.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (value < rows[i].below)
            return rows[i];
    }
    return rows.back();
}

// The three forms come from one row, so they always belong to the same word. The index is not
// checked and must lie inside the list.
void assignForms(std::span<const WordForms> words, int index, CString& singular, CString& plural, CString& anyCount)
{
    const WordForms& w = words[index];
    singular = w.singular;
    plural = w.plural;
    anyCount = w.anyCount;
}

void pickWordForms(std::span<const WordForms> words, CString& singular, CString& plural, CString& anyCount)
{
    assignForms(words, randomInt(0, static_cast<int>(words.size()) - 1), singular, plural, anyCount);
}

bool pickTwoDifferentWords(std::span<const char* const> words, CString& first, CString& second)
{
    // The first index is drawn once and kept; only the second is redrawn. Indexes are compared,
    // not texts, so the list itself must not repeat a word. A list of one word uses up every
    // attempt and returns false.
    const int last = static_cast<int>(words.size()) - 1;
    const int a = randomInt(0, last);
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const int b = randomInt(0, last);
        if (b != a) {
            first = words[a];
            second = words[b];
            return true;
        }
    }
    return false;
}

using ItemPicker = void (*)(CString&, CString&, CString&);

// The item picker of each collection scenario, in scenario order.
constexpr ItemPicker kScenarioItemPickers[] = { pickFruit, pickNut, pickCraftSupply, pickFlower, pickAquariumFish,
    pickSportsBall, pickCandy, pickCarType, pickTree, pickPizza, pickFarmAnimal, pickShop, pickJob };

CString canOfPaint(const char* colour)
{
    return CString("can of ") + colour + " paint";
}

CString cansOfPaint(const char* colour)
{
    return CString("cans of ") + colour + " paint";
}

// Swapping exchanges the two colours before any text is built, so the singular and plural can
// texts of each colour stay paired. The mixed colour is the same either way.
void assignPaintForms(const ColorMix& mix, bool swap, CString& mixed, CString& firstCan, CString& secondCan,
    CString& firstCans, CString& secondCans)
{
    const char* first = swap ? mix.second : mix.first;
    const char* second = swap ? mix.first : mix.second;
    mixed = mix.mixed;
    firstCan = canOfPaint(first);
    secondCan = canOfPaint(second);
    firstCans = cansOfPaint(first);
    secondCans = cansOfPaint(second);
}

// Callers read this as 1 for metric, 0 for a random choice between the two systems, and anything
// else for customary units.
int unitsPreferenceValue()
{
    return theGlobalObject.preferences.Units.load();
}

} // namespace

void pickContainerForVolume(const CString& unit, const MExpression& amount, CString& article, CString& container)
{
    // A unit missing from the volume table doesn't stop the pick: the bare number is then used as
    // if it were milliliters. The length and weight pickers below fall back to their first row
    // instead.
    const double milliliters
        = amountInBaseUnits(unit, amount, millilitersPerUnit()).value_or(pickerAmountValue(amount));
    const SizedObject& row = sizedObjectFor(containersByVolume(), milliliters);
    article = row.article;
    container = row.object;
}

void pickObjectForLength(const CString& unit, const MExpression& amount, CString& article, CString& object,
    CString& adjective, CString& noun)
{
    const auto rows = objectsByLength();
    const std::optional<double> millimeters = amountInBaseUnits(unit, amount, millimetersPerUnit());
    // Without a conversion the number has no known scale, so the first row is used whatever the
    // amount.
    const SizedObject& row = millimeters ? sizedObjectFor(rows, *millimeters) : rows.front();
    article = row.article;
    object = row.object;
    adjective = row.adjective;
    noun = row.noun;
}

void pickObjectForWeight(const CString& unit, const MExpression& amount, CString& article, CString& object)
{
    const auto rows = objectsByWeight();
    const std::optional<double> milligrams = amountInBaseUnits(unit, amount, milligramsPerUnit());
    const SizedObject& row = milligrams ? sizedObjectFor(rows, *milligrams) : rows.front();
    article = row.article;
    object = row.object;
}

// Bands exclude their upper limit, so a price of exactly 5 gives a sandwich or a book. A price
// without a numeric value counts as 0 and gives candy. The article is fixed, so a new item must be
// one that takes "a".
void pickPricedItem(const MExpression& price, CString& article, CString& item)
{
    const double p = pickerAmountValue(price);
    article = "a";
    if (p < 1)
        item = "piece of candy";
    else if (p < 5)
        item = randomChance(50) ? "milkshake" : "piece of cake";
    else if (p < 10)
        item = randomChance(50) ? "sandwich" : "book";
    else if (p < 40)
        item = "pair of shoes";
    else if (p < 100)
        item = randomChance(33) ? "baseball game ticket"
            : randomChance(50)  ? "basketball game ticket"
                                : "concert ticket";
    else
        item = randomChance(33) ? "tablet" : randomChance(50) ? "computer" : "phone";
}

int pickProduceByWeight(MExpression price, MExpression weight, CString& singular, CString& plural)
{
    const double w = pickerAmountValue(weight);
    const double p = pickerAmountValue(price);
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    // This also guards the division by the weight below; the outs stay unchanged.
    if (!(w > 0) || !(p > 0))
        return -1;
    const int preference = unitsPreferenceValue();
    const bool kilograms = preference == 1 || (preference == 0 && randomChance(50));
    // The bands below are in price per pound, so a price per kilogram is scaled by the kilograms
    // in a pound. A price of 6 for a weight of 2 is 3 per pound, which draws fruit 6 to 9; read as
    // kilograms it is about 1.36 per pound, which draws fruit 1 to 5.
    const double perPound = kilograms ? p / w * 0.453592 : p / w;
    int fruit = 0;
    if (perPound < 1)
        fruit = 0;
    else if (perPound < 2.5)
        fruit = randomInt(1, 5);
    else if (perPound < 5)
        fruit = randomInt(6, 9);
    else
        fruit = randomInt(10, 12);
    // The bands refer to fruits by position, so the list must keep its thirteen entries in this
    // price order.
    const char* name = produceFruits()[fruit];
    singular = CString(kilograms ? "kilogram of " : "pound of ") + name;
    plural = CString(kilograms ? "kilograms of " : "pounds of ") + name;
    return fruit;
}

int pickTravelScenario(MExpression distance, MExpression time, CString& vehicle, CString& vehicleWithArticle,
    CString& distanceUnit, CString& distanceUnits, CString& timeUnit, CString& timeUnits)
{
    const double d = pickerAmountValue(distance);
    const double t = pickerAmountValue(time);
    if (!(d > 0) || !(t > 0))
        return 0;
    // The system of units is settled before the loop, so redraws change the units but never switch
    // between metric and customary.
    const int preference = unitsPreferenceValue();
    const bool metric = preference == 1 || (preference == 0 && randomChance(50));
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        // Starts again from the raw ratio on each attempt. Dividing by the distance units in a
        // mile and multiplying by the time units in an hour turns it into miles per hour. For 120
        // and 2 the ratio is 60: miles and hours give 60 and pass, meters and seconds give about
        // 134 and pass, feet and minutes give about 0.68 and are redrawn.
        double h = d / t;
        const char* dSingular = nullptr;
        const char* dPlural = nullptr;
        if (metric) {
            if (randomChance(50)) {
                dSingular = "kilometer", dPlural = "kilometers", h /= 1.60934;
            } else {
                dSingular = "meter", dPlural = "meters", h /= 1609.34;
            }
        } else if (randomChance(50)) {
            dSingular = "mile", dPlural = "miles";
        } else if (randomChance(33)) {
            dSingular = "yard", dPlural = "yards", h /= 1760;
        } else {
            dSingular = "foot", dPlural = "feet", h /= 5280;
        }
        const char* tSingular = nullptr;
        const char* tPlural = nullptr;
        if (randomChance(33)) {
            tSingular = "second", tPlural = "seconds", h *= 3600;
        } else if (randomChance(50)) {
            tSingular = "minute", tPlural = "minutes", h *= 60;
        } else {
            tSingular = "hour", tPlural = "hours";
        }
        if (h < 4 || h > 800)
            continue;
        const auto all = vehicles();
        // Stops at the first vehicle whose top speed reaches the drawn speed, so the table must
        // run from slowest to fastest. The size test comes first to keep the index in range, and
        // the last vehicle takes any speed above the others.
        int number = 1;
        while (number < static_cast<int>(all.size()) && h > all[number - 1].fastestMilesPerHour)
            ++number;
        vehicle = all[number - 1].name;
        vehicleWithArticle = all[number - 1].withArticle;
        distanceUnit = dSingular;
        distanceUnits = dPlural;
        timeUnit = tSingular;
        timeUnits = tPlural;
        return number;
    }
    return 0;
}

int pickCollectionScenario(CString& opening, CString& container, CString& containers, CString& pronoun, CString& verb,
    CString& verbPlural, CString& firstItem, CString& firstItems, CString& firstItemAnyCount, CString& secondItem,
    CString& secondItems, CString& secondItemAnyCount, bool containersOnly)
{
    const auto scenarios = collectionScenarios();
    // Narrowing the upper limit is all that containersOnly does, so the container scenarios must
    // come first in the table. The number also indexes kScenarioItemPickers, which must therefore
    // list its pickers in the same order.
    const int number = randomInt(0, containersOnly ? kContainerScenarioCount - 1 : int(scenarios.size()) - 1);
    const CollectionScenario& s = scenarios[number];
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        // Items are drawn into locals so that a rejected pair leaves the caller's strings
        // untouched. The scenario stays fixed while both items are redrawn.
        CString a1, a2, a3, b1, b2, b3;
        kScenarioItemPickers[number](a1, a2, a3);
        kScenarioItemPickers[number](b1, b2, b3);
        // A match in any one form is enough to reject the pair, since a sentence using that form
        // would name the same thing twice.
        if (a1 == b1 || a2 == b2 || a3 == b3)
            continue;
        opening = s.opening;
        container = s.container;
        containers = s.containerPlural;
        // The delivery worker is a person.
        pronoun = number == 9 ? (randomChance(50) ? "she" : "he") : s.pronoun;
        verb = s.verb;
        verbPlural = s.verbPlural;
        firstItem = a1, firstItems = a2, firstItemAnyCount = a3;
        secondItem = b1, secondItems = b2, secondItemAnyCount = b3;
        return number;
    }
    return -1;
}

// Here both singular items come before both plurals, unlike in pickCollectionScenario. All are
// CString references, so a mixed-up order would still compile.
int pickCollectionWords(CString& container, CString& containers, CString& pronoun, CString& verb, CString& verbPlural,
    CString& firstItem, CString& secondItem, CString& firstItems, CString& secondItems, bool containersOnly)
{
    CString opening, firstAny, secondAny;
    return pickCollectionScenario(opening, container, containers, pronoun, verb, verbPlural, firstItem, firstItems,
        firstAny, secondItem, secondItems, secondAny, containersOnly);
}

// The container, pronoun and verb words are drawn and dropped, but the returned number still
// identifies the scenario they came from.
int pickCollectionItems(CString& opening, CString& firstItem, CString& firstItems, CString& firstItemAnyCount,
    CString& secondItem, CString& secondItems, CString& secondItemAnyCount, bool containersOnly)
{
    CString container, containers, pronoun, verb, verbPlural;
    return pickCollectionScenario(opening, container, containers, pronoun, verb, verbPlural, firstItem, firstItems,
        firstItemAnyCount, secondItem, secondItems, secondItemAnyCount, containersOnly);
}

// This picker and the twelve after it share the ItemPicker signature because kScenarioItemPickers
// stores their addresses; a changed parameter list must be changed in all of them.
void pickSportsBall(CString& s, CString& p, CString& a)
{
    pickWordForms(sportsBallWords(), s, p, a);
}
void pickCandy(CString& s, CString& p, CString& a)
{
    pickWordForms(candyWords(), s, p, a);
}
void pickCraftSupply(CString& s, CString& p, CString& a)
{
    pickWordForms(craftSupplyWords(), s, p, a);
}
void pickFarmAnimal(CString& s, CString& p, CString& a)
{
    pickWordForms(farmAnimalWords(), s, p, a);
}
void pickAquariumFish(CString& s, CString& p, CString& a)
{
    pickWordForms(aquariumFishWords(), s, p, a);
}
void pickFlower(CString& s, CString& p, CString& a)
{
    pickWordForms(flowerWords(), s, p, a);
}
void pickFruit(CString& s, CString& p, CString& a)
{
    pickWordForms(fruitWords(), s, p, a);
}
void pickJob(CString& s, CString& p, CString& a)
{
    pickWordForms(jobWords(), s, p, a);
}
void pickNut(CString& s, CString& p, CString& a)
{
    pickWordForms(nutWords(), s, p, a);
}
void pickPizza(CString& s, CString& p, CString& a)
{
    pickWordForms(pizzaWords(), s, p, a);
}
void pickShop(CString& s, CString& p, CString& a)
{
    pickWordForms(shopWords(), s, p, a);
}
void pickTree(CString& s, CString& p, CString& a)
{
    pickWordForms(treeWords(), s, p, a);
}
void pickCarType(CString& s, CString& p, CString& a)
{
    pickWordForms(carTypeWords(), s, p, a);
}

bool pickJuiceFruit(CString& first, CString& second)
{
    return pickTwoDifferentWords(juiceFruits(), first, second);
}

bool pickSnackMixItem(CString& first, CString& second)
{
    return pickTwoDifferentWords(snackMixItems(), first, second);
}

void pickColorMix(CString& first, CString& second, CString& mixed)
{
    const ColorMix& mix = colorMixes()[randomInt(0, static_cast<int>(colorMixes().size()) - 1)];
    first = mix.first;
    second = mix.second;
    mixed = mix.mixed;
}

void pickPaintMix(CString& mixed, CString& firstCan, CString& secondCan, CString& firstCans, CString& secondCans)
{
    const ColorMix& mix = colorMixes()[randomInt(0, static_cast<int>(colorMixes().size()) - 1)];
    // Varies which colour is named first; pickPaintTint passes false instead, so a tint keeps the
    // order of its table row.
    const bool swap = randomChance(50);
    assignPaintForms(mix, swap, mixed, firstCan, secondCan, firstCans, secondCans);
}

void pickPaintTint(CString& tint, CString& firstCan, CString& secondCan, CString& firstCans, CString& secondCans)
{
    const ColorMix& mix = paintTints()[randomInt(0, static_cast<int>(paintTints().size()) - 1)];
    assignPaintForms(mix, false, tint, firstCan, secondCan, firstCans, secondCans);
}

void pickBakedGood(CString& bakedGood, CString& firstIngredient, CString& firstIngredients, CString& secondIngredient,
    CString& secondIngredients, bool cupsOnly)
{
    const int number = randomInt(0, static_cast<int>(bakedGoods().size()) - 1);
    bakedGood = bakedGoods()[number];
    // Decided once for both ingredients, so one recipe doesn't restrict the first to cups and
    // leave the second free.
    const bool cups = cupsOnly || randomChance(50);
    pickRecipe(number, true, firstIngredient, firstIngredients, cups);
    pickRecipe(number, false, secondIngredient, secondIngredients, cups);
}

void pickRecipe(int bakedGood, bool firstIngredient, CString& singular, CString& plural, bool cupsOnly)
{
    const auto allowed = allowedIngredients(bakedGood, firstIngredient, cupsOnly);
    // With nothing allowed there is no option to draw, so the outs keep whatever the caller had in
    // them.
    if (allowed.empty())
        return;
    // Turns the list of allowed ids into one flag per ingredient: ids 3 and 7 set only enabled[3]
    // and enabled[7]. Ids must stay within 0 to 17 and match positions in ingredients(), because
    // the drawn option is used directly as an index there. A nineteenth ingredient would need a
    // larger array and a different draw function.
    bool enabled[18] = {};
    for (IngredientId id : allowed)
        enabled[id] = true;
    const int chosen = randomEnabledOption18(enabled[0], enabled[1], enabled[2], enabled[3], enabled[4], enabled[5],
        enabled[6], enabled[7], enabled[8], enabled[9], enabled[10], enabled[11], enabled[12], enabled[13], enabled[14],
        enabled[15], enabled[16], enabled[17]);
    const Ingredient& ingredient = ingredients()[chosen];
    singular = ingredient.singular;
    plural = ingredient.plural;
}

void pickDrinkMix(CString& drink, CString& drinkAgain, CString& ingredient, CString& ingredients, CString& liquid,
    CString& liquids, CString& flavor)
{
    // One row supplies all the words, so the ingredient, liquid and flavor fit the drink.
    const DrinkMix& mix = drinkMixes()[randomInt(0, static_cast<int>(drinkMixes().size()) - 1)];
    drink = mix.drink;
    drinkAgain = mix.drink;
    ingredient = mix.ingredient;
    ingredients = mix.ingredientPlural;
    liquid = mix.liquid;
    liquids = mix.liquidPlural;
    flavor = mix.flavor;
}

char pickTwoNames(CString& first, CString& second)
{
    CString name, pronoun, possessive;
    randomPerson(name, pronoun, possessive);
    // The first person is kept and only the second is redrawn. Names starting with A and B are
    // accepted and return 'B'; two names starting with A lead to another draw.
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const CString other = randomPersonOtherThan(name);
        // An empty name ends the search at once, and must be caught before its first letter is
        // read.
        if (other.IsEmpty())
            break;
        if (other.GetAt(0) != name.GetAt(0)) {
            first = name;
            second = other;
            return other.GetAt(0);
        }
    }
    return 0;
}

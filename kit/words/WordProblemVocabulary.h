#pragma once

class CString;
class MExpression;

// Scenario words for word problems: each picker draws through the per-thread generator and
// writes ready-made English words into its outs. Unit texts are compared exactly with the
// four texts of each unit; an amount with no numeric value counts as 0. Pickers that draw
// again until their words suit stop at the kit's draw cap and then report failure as said.

void pickContainerForVolume(const CString& unit, const MExpression& amount, CString& article, CString& container);
void pickObjectForLength(const CString& unit, const MExpression& amount, CString& article, CString& object,
    CString& adjective, CString& noun);
void pickObjectForWeight(const CString& unit, const MExpression& amount, CString& article, CString& object);
void pickPricedItem(const MExpression& price, CString& article, CString& item);
// "pound of " / "pounds of " (or kilograms, by the Units preference) followed by a fruit
// whose price per pound suits; returns the fruit's number 0..12, or -1 when the weight or
// the price has no positive value.
int pickProduceByWeight(MExpression price, MExpression weight, CString& singular, CString& plural);
// Units of distance and time in which distance ÷ time is a speed of 4 to 800 miles per hour,
// and a vehicle of that speed; returns the vehicle's number 1..8, or 0 when the values have
// no positive speed or no units within the draw cap make one in that range.
int pickTravelScenario(MExpression distance, MExpression time, CString& vehicle, CString& vehicleWithArticle,
    CString& distanceUnit, CString& distanceUnits, CString& timeUnit, CString& timeUnits);

// A collection and two different kinds of item in it; returns the scenario number (0..12,
// 0..6 with containersOnly), or -1 when no two different items came within the draw cap.
int pickCollectionScenario(CString& opening, CString& container, CString& containers, CString& pronoun, CString& verb,
    CString& verbPlural, CString& firstItem, CString& firstItems, CString& firstItemAnyCount, CString& secondItem,
    CString& secondItems, CString& secondItemAnyCount, bool containersOnly);
int pickCollectionWords(CString& container, CString& containers, CString& pronoun, CString& verb, CString& verbPlural,
    CString& firstItem, CString& secondItem, CString& firstItems, CString& secondItems, bool containersOnly);
int pickCollectionItems(CString& opening, CString& firstItem, CString& firstItems, CString& firstItemAnyCount,
    CString& secondItem, CString& secondItems, CString& secondItemAnyCount, bool containersOnly);

// Singular, plural and the form for any count ("tulip(s)").
void pickSportsBall(CString& singular, CString& plural, CString& anyCount);
void pickCandy(CString& singular, CString& plural, CString& anyCount);
void pickCraftSupply(CString& singular, CString& plural, CString& anyCount);
void pickFarmAnimal(CString& singular, CString& plural, CString& anyCount);
void pickAquariumFish(CString& singular, CString& plural, CString& anyCount);
void pickFlower(CString& singular, CString& plural, CString& anyCount);
void pickFruit(CString& singular, CString& plural, CString& anyCount);
void pickJob(CString& singular, CString& plural, CString& anyCount);
void pickNut(CString& singular, CString& plural, CString& anyCount);
void pickPizza(CString& singular, CString& plural, CString& anyCount);
void pickShop(CString& singular, CString& plural, CString& anyCount);
void pickTree(CString& singular, CString& plural, CString& anyCount);
void pickCarType(CString& singular, CString& plural, CString& anyCount);

// Two different words of one list; false, the outs unchanged, at the draw cap.
bool pickJuiceFruit(CString& first, CString& second);
bool pickSnackMixItem(CString& first, CString& second);

void pickColorMix(CString& first, CString& second, CString& mixed);
// The mix and the "can of red paint" / "cans of red paint" forms of its two colours.
void pickPaintMix(CString& mixed, CString& firstCan, CString& secondCan, CString& firstCans, CString& secondCans);
void pickPaintTint(CString& tint, CString& firstCan, CString& secondCan, CString& firstCans, CString& secondCans);

// With cupsOnly clear, cup measures only is still chosen half the time.
void pickBakedGood(CString& bakedGood, CString& firstIngredient, CString& firstIngredients, CString& secondIngredient,
    CString& secondIngredients, bool cupsOnly);
void pickRecipe(int bakedGood, bool firstIngredient, CString& singular, CString& plural, bool cupsOnly);
void pickDrinkMix(CString& drink, CString& drinkAgain, CString& ingredient, CString& ingredients, CString& liquid,
    CString& liquids, CString& flavor);

// Two people whose names start with different letters; returns the second name's first
// letter, or 0 (both outs unchanged) at the draw cap.
char pickTwoNames(CString& first, CString& second);

#pragma once

#include <span>

// The fixed English words of word problems, one table per kind. They are not translated.

// The singular, the plural and the form that reads right for any count ("iris(es)").
struct WordForms
{
    const char* singular;
    const char* plural;
    const char* anyCount;
};

// An object that suits amounts below the bound (in the table's base unit); the last row of a
// table has no bound and takes everything above.
struct SizedObject
{
    double below;
    const char* article;
    const char* object;
    const char* adjective;
    const char* noun;
};

// A unit and how many of the table's base unit it holds.
struct UnitFactor
{
    const char* unit;
    double baseUnits;
};

struct CollectionScenario
{
    const char* opening;
    const char* container;
    const char* containerPlural;
    const char* pronoun;
    const char* verb;
    const char* verbPlural;
};

struct Ingredient
{
    const char* singular;
    const char* plural;
};

struct DrinkMix
{
    const char* drink;
    const char* ingredient;
    const char* ingredientPlural;
    const char* liquid;
    const char* liquidPlural;
    const char* flavor;
};

struct ColorMix
{
    const char* first;
    const char* second;
    const char* mixed;
};

struct Vehicle
{
    double fastestMilesPerHour;
    const char* name;
    const char* withArticle;
};

// Containers by volume in milliliters; objects by length in millimeters and by weight in
// milligrams ("a", or "an" before a vowel sound); the unit factors of each.
std::span<const SizedObject> containersByVolume();
std::span<const SizedObject> objectsByLength();
std::span<const SizedObject> objectsByWeight();
std::span<const UnitFactor> millilitersPerUnit();
std::span<const UnitFactor> millimetersPerUnit();
std::span<const UnitFactor> milligramsPerUnit();

// Fruit sold by weight, by number (0 bananas ... 12 blueberries).
std::span<const char* const> produceFruits();
// Vehicles by the fastest speed they suit, numbered from 1.
std::span<const Vehicle> vehicles();

// The collection scenarios, numbered from 0; the first seven are containers.
std::span<const CollectionScenario> collectionScenarios();
constexpr int kContainerScenarioCount = 7;

std::span<const WordForms> sportsBallWords();
std::span<const WordForms> candyWords();
std::span<const WordForms> craftSupplyWords();
std::span<const WordForms> farmAnimalWords();
std::span<const WordForms> aquariumFishWords();
std::span<const WordForms> flowerWords();
std::span<const WordForms> fruitWords();
std::span<const WordForms> jobWords();
std::span<const WordForms> nutWords();
std::span<const WordForms> pizzaWords();
std::span<const WordForms> shopWords();
std::span<const WordForms> treeWords();
std::span<const WordForms> carTypeWords();

std::span<const char* const> juiceFruits();
std::span<const char* const> snackMixItems();
std::span<const ColorMix> colorMixes();
// The colour and the tint it makes with white.
std::span<const ColorMix> paintTints();

std::span<const char* const> bakedGoods();
enum IngredientId : int
{
    Flour,
    WhiteSugar,
    BrownSugar,
    Butter,
    ChocolateChips,
    Vanilla,
    Salt,
    BakingSoda,
    BakingPowder,
    Egg,
    Banana,
    VegetableOil,
    Milk,
    Cocoa,
    Yeast,
    Sugar,
    Water,
    IngredientCount
};
std::span<const Ingredient> ingredients();
// The ingredients a baked good may use as its first or its second ingredient, with only
// cup measures or with any.
std::span<const IngredientId> allowedIngredients(int bakedGood, bool first, bool cupsOnly);

std::span<const DrinkMix> drinkMixes();

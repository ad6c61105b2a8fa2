/*
 * Holds the fixed vocabulary of word problems as compile-time tables and hands each one out as a
 * read-only span. Nothing is built, copied or changed at run time, so the spans and the strings
 * they lead to stay valid for the whole run. Several tables are addressed by position: the
 * ingredient rows follow IngredientId and the recipe rows follow the baked goods, so row order is
 * part of the contract. The one function with logic picks an ingredient list from a baked good's
 * number and two flags, and gives an empty span for a number outside the table.
 */
#include "kit/words/VocabularyTables.h"

#include <array>

namespace {

// Marks the last row of a size table. The other bounds are positive, so zero can't be mistaken for
// one, but a plain "amount < below" test fails on it for every positive amount. A lookup has to
// test for it or fall back to the last row.
constexpr double kNoBound = 0;

// The bounds are milliliters and rise from row to row, so the first bound above the amount is the
// tightest match: 250 is not below 225 but is below 300, which gives the vase. A new row must go
// in by its bound, or it would shadow a neighbour or never be reached. The adjective and the noun
// are empty, as a container isn't described by one dimension.
constexpr SizedObject kContainerRows[] = {
    { 5, "A", "pipette", "", "" },
    { 225, "A", "graduated cylinder", "", "" },
    { 300, "A", "vase", "", "" },
    { 2000, "A", "jug", "", "" },
    { 4000, "A", "fishbowl", "", "" },
    { 40000, "A", "fish tank", "", "" },
    { 150000, "A", "bathtub", "", "" },
    { 1900000, "A", "hot tub", "", "" },
    { 3000000, "A", "fire truck tank", "", "" },
    { 125000000, "A", "baby pool", "", "" },
    { 2600000000.0, "A", "pool", "", "" },
    { 4000000000.0, "A", "water tower tank", "", "" },
    { kNoBound, "A", "pond", "", "" },
};

// Rising bounds in millimeters. The adjective and noun belong to the object, because they name the
// dimension being measured: 2000 is below 3000 but not below 1000, so it gives a pool with "deep"
// and "depth". The articles are capitalized here and in the containers, unlike those of the
// weights, so they suit the start of a sentence.
constexpr SizedObject kLengthRows[] = {
    { 4, "A", "window pane", "thick", "thickness" },
    { 50, "A", "screw", "long", "length" },
    { 100, "A", "picture frame", "tall", "height" },
    { 500, "A", "charging cable", "long", "length" },
    { 1000, "A", "box", "wide", "width" },
    { 3000, "A", "pool", "deep", "depth" },
    { 8000, "A", "ladder", "tall", "height" },
    { 14000, "A", "flagpole", "tall", "height" },
    { 25000, "A", "tree", "tall", "height" },
    { 50000, "A", "building", "tall", "height" },
    { 200000, "A", "bridge", "long", "length" },
    { 1000000, "A", "trail", "long", "length" },
    { 4000000, "An", "airport runway", "long", "length" },
    { kNoBound, "A", "road", "long", "length" },
};

// Rising bounds in milligrams; 60000 (60 grams) is past the battery's 50000 and below 70000, so it
// gives the egg. The articles are in lower case for use inside a sentence, and a new row has to
// bring the right one, as "an egg" does.
constexpr SizedObject kWeightRows[] = {
    { 20, "a", "feather", "", "" },
    { 50, "a", "drop of water", "", "" },
    { 120, "a", "grain of rice", "", "" },
    { 400, "a", "pea", "", "" },
    { 800, "a", "paper clip", "", "" },
    { 2500, "a", "playing card", "", "" },
    { 7000, "a", "piece of paper", "", "" },
    { 20000, "a", "pen", "", "" },
    { 50000, "a", "battery", "", "" },
    { 70000, "an", "egg", "", "" },
    { 140000, "a", "bar of soap", "", "" },
    { 250000, "a", "smart phone", "", "" },
    { 600000, "a", "computer tablet", "", "" },
    { 1600000, "a", "textbook", "", "" },
    { 2200000, "a", "pineapple", "", "" },
    { 5000000, "a", "can of paint", "", "" },
    { 7000000, "a", "bowling ball", "", "" },
    { 12000000, "a", "watermelon", "", "" },
    { 15000000, "a", "car tire", "", "" },
    { 25000000, "a", "microwave oven", "", "" },
    { 50000000, "a", "toilet", "", "" },
    { 100000000, "a", "table", "", "" },
    { 140000000, "a", "refrigerator", "", "" },
    { 600000000, "a", "piano", "", "" },
    { 1500000000, "a", "small car", "", "" },
    { 3000000000.0, "a", "car", "", "" },
    { 16000000000.0, "a", "truck", "", "" },
    { 40000000000.0, "a", "passenger plane", "", "" },
    { 200000000000.0, "a", "jumbo jet", "", "" },
    { 250000000000.0, "a", "locomotive", "", "" },
    { kNoBound, "a", "boulder", "", "" },
};

// The customary factors are rounded to six digits, so conversions between them are not quite
// exact: four quarts come to 3785.412 while a gallon is 3785.41. Results should be rounded or
// compared with a tolerance. The metric factors are exact.
constexpr UnitFactor kVolumeFactors[] = {
    { "quart", 946.353 },
    { "gallon", 3785.41 },
    { "fluid ounce", 29.5735 },
    { "pint", 473.176 },
    { "cup", 236.588 },
    { "tablespoon", 14.7868 },
    { "teaspoon", 4.92892 },
    { "milliliter", 1 },
    { "centiliter", 10 },
    { "deciliter", 100 },
    { "liter", 1000 },
    { "dekaliter", 10000 },
    { "hectoliter", 100000 },
    { "kiloliter", 1000000 },
};

constexpr UnitFactor kLengthFactors[] = {
    { "yard", 914.4 },
    { "mile", 1609344 },
    { "foot", 304.8 },
    { "inch", 25.4 },
    { "millimeter", 1 },
    { "centimeter", 10 },
    { "decimeter", 100 },
    { "meter", 1000 },
    { "dekameter", 10000 },
    { "hectometer", 100000 },
    { "kilometer", 1000000 },
};

// The customary factors are rounded against the gram but fit each other: 16 ounces of 28349.5 make
// the pound's 453592, and the ton is 2000 pounds, or 907184000.
constexpr UnitFactor kWeightFactors[] = {
    { "pound", 453592 },
    { "ton", 453592.0 * 2000 },
    { "ounce", 28349.5 },
    { "milligram", 1 },
    { "centigram", 10 },
    { "decigram", 100 },
    { "gram", 1000 },
    { "dekagram", 10000 },
    { "hectogram", 100000 },
    { "kilogram", 1000000 },
};

// The position is the fruit's number, so new fruits go at the end; one put in the middle would
// renumber those after it.
constexpr const char* kProduceFruits[] = {
    "bananas",
    "grapefruits",
    "apples",
    "oranges",
    "mangoes",
    "pears",
    "avocados",
    "plums",
    "grapes",
    "strawberries",
    "blackberries",
    "raspberries",
    "blueberries",
};

// The bounds are miles per hour and rise, so 60 passes the trolley's 40 and stops at the car's 70.
// That row has index 3 but vehicle number 4, because the numbers start at 1.
constexpr Vehicle kVehicles[] = {
    { 8, "electric scooter", "an electric scooter" },
    { 25, "moped", "a moped" },
    { 40, "trolley", "a trolley" },
    { 70, "car", "a car" },
    { 100, "train", "a train" },
    { 200, "high-speed train", "a high-speed train" },
    { 500, "airplane", "an airplane" },
    { 800, "jet", "a jet" },
};

// Scenario 9's pronoun is drawn (she or he); its row holds the first.
constexpr CollectionScenario kScenarios[] = {
    { "A basket of fruit contains", "basket of fruit", "baskets", "it", "contains", "contain" },
    { "A can of nuts contains", "can of nuts", "cans", "it", "contains", "contain" },
    { "A box of craft supplies contains", "box of craft supplies", "boxes", "it", "contains", "contain" },
    { "A bouquet of flowers has", "bouquet of flowers", "bouquets", "it", "has", "have" },
    { "A fish tank contains", "fish tank", "tanks", "it", "contains", "contain" },
    { "A bag of balls contains", "bag of balls", "bags", "it", "contains", "contain" },
    { "A bag of candy contains", "bag of candy", "bags", "it", "contains", "contain" },
    { "A car dealership has", "car dealership", "dealerships", "it", "has", "have" },
    { "A tree-lined street has", "tree-lined street", "streets", "it", "has", "have" },
    { "A delivery worker has", "delivery worker", "workers", "she", "has", "have" },
    { "A farm has", "farm", "farms", "it", "has", "have" },
    { "A city has", "city", "cities", "it", "has", "have" },
    { "A company has", "company", "companies", "it", "has", "have" },
};

// The third form is stored, not built, since the bracketed ending isn't the same for all words;
// compare "iris(es)" among the flowers.
constexpr WordForms kSportsBallWords[]
    = { { "soccer ball", "soccer balls", "soccer ball(s)" }, { "football", "footballs", "football(s)" },
          { "basketball", "basketballs", "basketball(s)" }, { "volleyball", "volleyballs", "volleyball(s)" } };
// Phrases take the plural inside, not at the end: "pieces of chocolate". Adding an "s" to the
// singular would go wrong, which is why both forms are written out.
constexpr WordForms kCandyWords[] = { { "piece of chocolate", "pieces of chocolate", "piece(s) of chocolate" },
    { "mint", "mints", "mint(s)" }, { "gummy bear", "gummy bears", "gummy bear(s)" },
    { "piece of taffy", "pieces of taffy", "piece(s) of taffy" },
    { "piece of hard candy", "pieces of hard candy", "piece(s) of hard candy" } };
constexpr WordForms kCraftSupplyWords[] = { { "pipe cleaner", "pipe cleaners", "pipe cleaner(s)" },
    { "glitter pen", "glitter pens", "glitter pen(s)" }, { "pom-pom", "pom-poms", "pom-pom(s)" },
    { "feather", "feathers", "feather(s)" }, { "sequin", "sequins", "sequin(s)" },
    { "googly eye", "googly eyes", "googly eye(s)" }, { "button", "buttons", "button(s)" } };
constexpr WordForms kFarmAnimalWords[] = { { "chicken", "chickens", "chicken(s)" }, { "cow", "cows", "cow(s)" },
    { "pig", "pigs", "pig(s)" }, { "horse", "horses", "horse(s)" }, { "goat", "goats", "goat(s)" } };
// Three of these names don't change in the plural, so all their forms are equal. Code can't tell
// one from many by comparing the words.
constexpr WordForms kAquariumFishWords[]
    = { { "tetra", "tetras", "tetra(s)" }, { "zebrafish", "zebrafish", "zebrafish" },
          { "goldfish", "goldfish", "goldfish" }, { "rainbowfish", "rainbowfish", "rainbowfish" } };
// "irises" and "iris(es)" show the ending that a simple "s" rule would miss.
constexpr WordForms kFlowerWords[] = { { "carnation", "carnations", "carnation(s)" }, { "lilac", "lilacs", "lilac(s)" },
    { "rose", "roses", "rose(s)" }, { "tulip", "tulips", "tulip(s)" }, { "iris", "irises", "iris(es)" } };
// The same holds for "peaches" and "peach(es)".
constexpr WordForms kFruitWords[] = { { "banana", "bananas", "banana(s)" }, { "apple", "apples", "apple(s)" },
    { "pear", "pears", "pear(s)" }, { "plum", "plums", "plum(s)" }, { "orange", "oranges", "orange(s)" },
    { "grapefruit", "grapefruits", "grapefruit(s)" }, { "lemon", "lemons", "lemon(s)" }, { "lime", "limes", "lime(s)" },
    { "mango", "mangos", "mango(s)" }, { "peach", "peaches", "peach(es)" } };
constexpr WordForms kJobWords[] = { { "manager", "managers", "manager(s)" }, { "engineer", "engineers", "engineer(s)" },
    { "accountant", "accountants", "accountant(s)" }, { "sales associate", "sales associates", "sales associate(s)" } };
// "Brazil nut" keeps its capital inside a sentence, so these words must not be put through a
// lower-casing step.
constexpr WordForms kNutWords[] = { { "peanut", "peanuts", "peanut(s)" }, { "almond", "almonds", "almond(s)" },
    { "walnut", "walnuts", "walnut(s)" }, { "pecan", "pecans", "pecan(s)" }, { "hazelnut", "hazelnuts", "hazelnut(s)" },
    { "Brazil nut", "Brazil nuts", "Brazil nut(s)" } };
constexpr WordForms kPizzaWords[] = { { "pepperoni pizza", "pepperoni pizzas", "pepperoni pizza(s)" },
    { "sausage pizza", "sausage pizzas", "sausage pizza(s)" }, { "onion pizza", "onion pizzas", "onion pizza(s)" },
    { "mushroom pizza", "mushroom pizzas", "mushroom pizza(s)" },
    { "cheese pizza", "cheese pizzas", "cheese pizza(s)" } };
constexpr WordForms kShopWords[] = { { "coffee shop", "coffee shops", "coffee shop(s)" },
    { "ice cream shop", "ice cream shops", "ice cream shop(s)" },
    { "sandwich shop", "sandwich shops", "sandwich shop(s)" } };
constexpr WordForms kTreeWords[]
    = { { "maple", "maples", "maple(s)" }, { "oak", "oaks", "oak(s)" }, { "ginkgo", "ginkgos", "ginkgo(s)" },
          { "dogwood", "dogwoods", "dogwood(s)" }, { "sycamore", "sycamores", "sycamore(s)" } };
constexpr WordForms kCarTypeWords[] = { { "sedan", "sedans", "sedan(s)" },
    { "hatchback", "hatchbacks", "hatchback(s)" }, { "truck", "trucks", "truck(s)" },
    { "convertible", "convertibles", "convertible(s)" }, { "SUV", "SUVs", "SUV(s)" } };

// Singular, to stand before another noun, as "apple" does in "apple juice".
constexpr const char* kJuiceFruits[]
    = { "apple", "grape", "orange", "grapefruit", "mango", "cranberry", "pomegranate", "pineapple" };
// Plural, unlike the juice fruits, because the items are named as amounts of many.
constexpr const char* kSnackMixItems[]
    = { "raisins", "chocolate chips", "cashews", "almonds", "toasted oats", "dried cranberries" };

// Each pair is listed in one order only, so a search by two colors has to try both: blue with red
// is found as red with blue.
constexpr ColorMix kColorMixes[] = {
    { "red", "blue", "purple" },
    { "red", "yellow", "orange" },
    { "blue", "yellow", "green" },
};
// The second color is white in each row, so the first color and the result tell the rows apart.
constexpr ColorMix kPaintTints[] = {
    { "red", "white", "pink" },
    { "blue", "white", "light blue" },
    { "green", "white", "light green" },
    { "purple", "white", "light purple" },
    { "black", "white", "gray" },
};

// The position is the bakedGood number that allowedIngredients takes, so this list and kRecipes
// must be reordered together.
constexpr const char* kBakedGoods[] = { "chocolate chip cookies", "banana muffins", "cupcakes", "brownies", "bagels" };

// In the order of IngredientId.
constexpr Ingredient kIngredients[] = {
    { "cup of flour", "cups of flour" },
    { "cup of white sugar", "cups of white sugar" },
    { "cup of brown sugar", "cups of brown sugar" },
    { "cup of butter", "cups of butter" },
    { "cup of chocolate chips", "cups of chocolate chips" },
    { "teaspoon of vanilla extract", "teaspoons of vanilla extract" },
    { "teaspoon of salt", "teaspoons of salt" },
    { "teaspoon of baking soda", "teaspoons of baking soda" },
    { "teaspoon of baking powder", "teaspoons of baking powder" },
    { "egg", "eggs" },
    { "banana", "bananas" },
    { "tablespoon of vegetable oil", "tablespoons of vegetable oil" },
    { "cup of milk", "cups of milk" },
    { "cup of cocoa powder", "cups of cocoa powder" },
    { "teaspoon of yeast", "teaspoons of yeast" },
    { "tablespoon of sugar", "tablespoons of sugar" },
    { "cup of water", "cups of water" },
};
// Checks the number of rows, not their order. A new enumerator without a row stops the build, but
// two swapped rows would compile and give the wrong words for both.
static_assert(std::size(kIngredients) == IngredientCount);

// Per baked good: cups only first, cups only second, any first, any second.
constexpr IngredientId kCookieCupsFirst[] = { Flour, WhiteSugar, BrownSugar };
// The cups-only lists may hold only ingredients whose words in kIngredients begin with "cup".
// Butter and chocolate chips appear here and not in kCookieSecond.
constexpr IngredientId kCookieCupsSecond[] = { Butter, ChocolateChips };
// Adds the egg, which is counted and not measured, to the cups of the stricter list.
constexpr IngredientId kCookieFirst[] = { Flour, WhiteSugar, BrownSugar, Egg };
// The "any" list for the second ingredient is not a superset of the cups-only one: it holds spoon
// measures alone, so it pairs a cup or a count with a much smaller measure.
constexpr IngredientId kCookieSecond[] = { Vanilla, Salt, BakingSoda, BakingPowder };
constexpr IngredientId kMuffinCupsFirst[] = { Flour, WhiteSugar, BrownSugar };
constexpr IngredientId kMuffinCupsSecond[] = { Butter };
// Eggs and bananas are both counted, so a muffin question can set a plain count against a spoon
// measure.
constexpr IngredientId kMuffinFirst[] = { Flour, WhiteSugar, BrownSugar, Egg, Banana };
constexpr IngredientId kMuffinSecond[] = { Vanilla, Salt, BakingSoda };
constexpr IngredientId kCupcakeCupsFirst[] = { Flour, WhiteSugar };
constexpr IngredientId kCupcakeCupsSecond[] = { Butter };
// Milk is a cup measure too, but it is offered only here and not in the cups-only list.
constexpr IngredientId kCupcakeFirst[] = { Flour, WhiteSugar, Egg, Milk };
constexpr IngredientId kCupcakeSecond[] = { Vanilla, Salt, BakingPowder, VegetableOil };
constexpr IngredientId kBrownieCupsFirst[] = { Flour, WhiteSugar };
// A first and a second list used together share no ingredient. Keep it so, or two separate draws
// could give the same ingredient twice.
constexpr IngredientId kBrownieCupsSecond[] = { Butter, ChocolateChips, Cocoa };
constexpr IngredientId kBrownieFirst[] = { Flour, WhiteSugar, Egg };
constexpr IngredientId kBrownieSecond[] = { Vanilla };
// With one entry on each side, a cups-only bagel question has flour and water as its only pair.
constexpr IngredientId kBagelCupsFirst[] = { Flour };
constexpr IngredientId kBagelCupsSecond[] = { Water };
constexpr IngredientId kBagelFirst[] = { Flour };
// Sugar here is the tablespoon row, a different ingredient from WhiteSugar, which is measured in
// cups.
constexpr IngredientId kBagelSecond[] = { Salt, Yeast, Sugar };

// One baked good's four choices. The spans point at the arrays above, which live as long as the
// program, so a row owns nothing.
struct RecipeRow
{
    // All four fields have the same type, so initializers in the wrong order would still compile.
    std::span<const IngredientId> cupsFirst;
    std::span<const IngredientId> cupsSecond;
    std::span<const IngredientId> anyFirst;
    std::span<const IngredientId> anySecond;
};

// Row i belongs to kBakedGoods[i]; row 3, for example, is the brownies.
constexpr RecipeRow kRecipes[] = {
    { kCookieCupsFirst, kCookieCupsSecond, kCookieFirst, kCookieSecond },
    { kMuffinCupsFirst, kMuffinCupsSecond, kMuffinFirst, kMuffinSecond },
    { kCupcakeCupsFirst, kCupcakeCupsSecond, kCupcakeFirst, kCupcakeSecond },
    { kBrownieCupsFirst, kBrownieCupsSecond, kBrownieFirst, kBrownieSecond },
    { kBagelCupsFirst, kBagelCupsSecond, kBagelFirst, kBagelSecond },
};
// Catches a baked good without a recipe row, or the reverse, but not a different order of the two
// tables.
static_assert(std::size(kRecipes) == std::size(kBakedGoods));

// The flavor is kept apart from the ingredient because the two differ: the cocoa powder row has
// the flavor "chocolate". Lemons are counted while the other ingredients are spoon measures.
constexpr DrinkMix kDrinkMixes[] = {
    { "lemonade", "lemon", "lemons", "cup of water", "cups of water", "lemon" },
    { "orange drink", "tablespoon of orange-flavor powder", "tablespoons of orange-flavor powder", "cup of water",
        "cups of water", "orange" },
    { "chocolate milk", "tablespoon of cocoa powder", "tablespoons of cocoa powder", "cup of milk", "cups of milk",
        "chocolate" },
    { "instant coffee", "teaspoon of coffee", "teaspoons of coffee", "cup of water", "cups of water", "coffee" },
};

} // namespace

// The span takes its length from the array, so a row added to the table reaches callers without a
// change here. The same goes for the functions below.
std::span<const SizedObject> containersByVolume()
{
    return kContainerRows;
}
std::span<const SizedObject> objectsByLength()
{
    return kLengthRows;
}
std::span<const SizedObject> objectsByWeight()
{
    return kWeightRows;
}
std::span<const UnitFactor> millilitersPerUnit()
{
    return kVolumeFactors;
}
std::span<const UnitFactor> millimetersPerUnit()
{
    return kLengthFactors;
}
std::span<const UnitFactor> milligramsPerUnit()
{
    return kWeightFactors;
}
std::span<const char* const> produceFruits()
{
    return kProduceFruits;
}
// Vehicle number n is at index n - 1 of this span.
std::span<const Vehicle> vehicles()
{
    return kVehicles;
}
std::span<const CollectionScenario> collectionScenarios()
{
    return kScenarios;
}
std::span<const WordForms> sportsBallWords()
{
    return kSportsBallWords;
}
std::span<const WordForms> candyWords()
{
    return kCandyWords;
}
std::span<const WordForms> craftSupplyWords()
{
    return kCraftSupplyWords;
}
std::span<const WordForms> farmAnimalWords()
{
    return kFarmAnimalWords;
}
std::span<const WordForms> aquariumFishWords()
{
    return kAquariumFishWords;
}
std::span<const WordForms> flowerWords()
{
    return kFlowerWords;
}
std::span<const WordForms> fruitWords()
{
    return kFruitWords;
}
std::span<const WordForms> jobWords()
{
    return kJobWords;
}
std::span<const WordForms> nutWords()
{
    return kNutWords;
}
std::span<const WordForms> pizzaWords()
{
    return kPizzaWords;
}
std::span<const WordForms> shopWords()
{
    return kShopWords;
}
std::span<const WordForms> treeWords()
{
    return kTreeWords;
}
std::span<const WordForms> carTypeWords()
{
    return kCarTypeWords;
}
std::span<const char* const> juiceFruits()
{
    return kJuiceFruits;
}
std::span<const char* const> snackMixItems()
{
    return kSnackMixItems;
}
std::span<const ColorMix> colorMixes()
{
    return kColorMixes;
}
std::span<const ColorMix> paintTints()
{
    return kPaintTints;
}
std::span<const char* const> bakedGoods()
{
    return kBakedGoods;
}
// Index with an IngredientId below IngredientCount; that last enumerator is the size and has no
// row.
std::span<const Ingredient> ingredients()
{
    return kIngredients;
}
std::span<const DrinkMix> drinkMixes()
{
    return kDrinkMixes;
}

// For the brownies (3), with first false and cupsOnly true, this gives butter, chocolate chips and
// cocoa; with cupsOnly false it gives vanilla alone.
std::span<const IngredientId> allowedIngredients(int bakedGood, bool first, bool cupsOnly)
{
    // A negative number or one from 5 up gives an empty span, so a caller that draws from the
    // result has to check for that first. The cast keeps the comparison between signed values.
    if (bakedGood < 0 || bakedGood >= static_cast<int>(std::size(kRecipes)))
        return {};
    const RecipeRow& row = kRecipes[bakedGood];
    if (cupsOnly)
        return first ? row.cupsFirst : row.cupsSecond;
    return first ? row.anyFirst : row.anySecond;
}

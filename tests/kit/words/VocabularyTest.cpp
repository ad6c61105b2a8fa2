/*
 * Checks the word tables and the pickers that supply containers, objects, vehicles, names and
 * recipes for word problems. One test compares the singular, plural and any-count forms of the
 * item tables; others give the pickers amounts with a known answer. The random tests seed the
 * generator, draw repeatedly and check bounds, opening words and differences between paired
 * results. Where the chosen units matter, a UnitsPreference object holds the global setting for
 * one block and then restores it.
 */
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "kit/units/MUnit.h"
#include "kit/words/VocabularyTables.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds the global units preference at a value for as long as the object lives; below, 1 gives
// metric words and 2 imperial ones. Each object puts back what it found, so two of them must be
// nested and not overlap.
class UnitsPreference
{
public:
    explicit UnitsPreference(int value)
        : m_old(theGlobalObject.preferences.Units.load())
    {
        theGlobalObject.preferences.Units = value;
    }
    ~UnitsPreference() { theGlobalObject.preferences.Units = m_old; }

private:
    int m_old;
};

MExpression amount(double v)
{
    return MExpression(v);
}

// The size is tested first, because with a longer tail the unsigned subtraction would wrap round
// and compare would throw.
bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(Vocabulary, ItemTablesHaveConsistentForms)
{
    // The label serves the failure messages. The counts below follow the same order, so a new
    // table needs an entry in both lists at the same position.
    const std::vector<std::pair<const char*, std::span<const WordForms>>> tables
        = { { "sports balls", sportsBallWords() }, { "candy", candyWords() }, { "craft supplies", craftSupplyWords() },
              { "farm animals", farmAnimalWords() }, { "aquarium fish", aquariumFishWords() },
              { "flowers", flowerWords() }, { "fruit", fruitWords() }, { "jobs", jobWords() }, { "nuts", nutWords() },
              { "pizzas", pizzaWords() }, { "shops", shopWords() }, { "trees", treeWords() },
              { "car types", carTypeWords() } };
    const size_t counts[] = { 4, 5, 7, 5, 4, 5, 10, 4, 6, 5, 3, 5, 5 };
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(tables[t].first);
        EXPECT_EQ(tables[t].second.size(), counts[t]);
        std::set<std::string> singulars;
        for (const WordForms& w : tables[t].second) {
            const std::string s = w.singular, p = w.plural, any = w.anyCount;
            EXPECT_TRUE(singulars.insert(s).second) << s;
            EXPECT_EQ(s.find('('), std::string::npos);
            EXPECT_EQ(p.find('('), std::string::npos);
            // The any-count form is the singular with its plural ending in parentheses.
            if (p == s) {
                // A word with one form for both numbers, such as sheep, takes no ending in
                // parentheses.
                EXPECT_EQ(any, s);
            } else {
                // A phrase takes the ending on the noun before "of", so the parentheses may stand
                // in the middle, as in bag(s) of rice.
                EXPECT_TRUE(any == s + "(s)" || any == s + "(es)" || any.find("(s) of ") != std::string::npos) << any;
                // An ending at the very end lets the plural be worked out from the singular:
                // box(es) asks for boxes and ball(s) for balls.
                if (endsWith(any, "(es)")) {
                    EXPECT_EQ(p, s + "es");
                } else if (endsWith(any, "(s)")) {
                    EXPECT_EQ(p, s + "s");
                }
            }
        }
    }
}

TEST(Vocabulary, ObjectsSuitTheAmount)
{
    // The article is checked along with the object because the two must agree in sound, as in "an
    // egg" and "a feather". The volume and length pickers return it with a capital, the weight
    // picker in lower case.
    struct Case
    {
        const char* unit;
        double amount;
        const char* article;
        const char* object;
    };
    // A name that is no unit of volume still gets a container: 250 parsecs give a vase, as 225 mL
    // do.
    const Case volumes[] = {
        { "L", 1, "A", "jug" },
        { "liter", 1, "A", "jug" },
        { "mL", 225, "A", "vase" },
        { "mL", 4.99, "A", "pipette" },
        { "parsecs", 250, "A", "vase" },
        { "gal", 1, "A", "fishbowl" },
        { "kL", 5000, "A", "pond" },
    };
    for (const Case& c : volumes) {
        CString article, container;
        pickContainerForVolume(c.unit, amount(c.amount), article, container);
        EXPECT_STREQ(article.data(), c.article) << c.unit << " " << c.amount;
        EXPECT_STREQ(container.data(), c.object) << c.unit << " " << c.amount;
    }
    // A length of 4 mm gives the screw and 3.9 mm the window pane, so the change lies between
    // them. The pane also comes back for 9999 furlongs, so a large number alone does not lead to a
    // large object.
    const Case lengths[] = {
        { "mm", 4, "A", "screw" },
        { "mm", 3.9, "A", "window pane" },
        { "mile", 1, "An", "airport runway" },
        { "furlong", 9999, "A", "window pane" },
        { "km", 5, "A", "road" },
    };
    for (const Case& c : lengths) {
        CString article, object, adjective, noun;
        pickObjectForLength(c.unit, amount(c.amount), article, object, adjective, noun);
        EXPECT_STREQ(article.data(), c.article) << c.unit << " " << c.amount;
        EXPECT_STREQ(object.data(), c.object) << c.unit << " " << c.amount;
    }
    // The amount 60 gives an egg in grams but a feather in stone, so the unit stone is not read as
    // grams.
    const Case weights[] = {
        { "g", 70, "a", "bar of soap" },
        { "g", 60, "an", "egg" },
        { "stone", 60, "a", "feather" },
        { "t", 1000, "a", "boulder" },
    };
    for (const Case& c : weights) {
        CString article, object;
        pickObjectForWeight(c.unit, amount(c.amount), article, object);
        EXPECT_STREQ(article.data(), c.article) << c.unit << " " << c.amount;
        EXPECT_STREQ(object.data(), c.object) << c.unit << " " << c.amount;
    }
}

// Whatever the unit and amount, the container holds the volume: the volume lies below the
// container's bound and at or above the bound of the next smaller one.
TEST(Vocabulary, ACapacityIsNeverExceeded)
{
    zvSrand(17);
    // Rows must run from the smallest bound to the largest, because the checks take the row before
    // a container as its lower limit.
    const auto rows = containersByVolume();
    const auto factors = millilitersPerUnit();
    for (int i = 0; i < 2000; ++i) {
        const UnitFactor& unit = factors[randomInt(0, int(factors.size()) - 1)];
        // Dividing by 10.0 gives tenths from 0.1 up to 3000.0, so amounts with a decimal part are
        // tried and zero is not.
        const double value = randomInt(1, 30000) / 10.0;
        CString article, container;
        pickContainerForVolume(unit.unit, amount(value), article, container);
        // Brings the amount to the scale of the bounds: with a unit of 1000 mL, 2.5 becomes 2500.
        const double ml = value * unit.baseUnits;
        size_t k = 0;
        while (rows[k].object != std::string(container.data()))
            ++k;
        // The last container takes whatever is too large for the others, so its own bound is not
        // checked.
        if (k + 1 < rows.size()) {
            EXPECT_LT(ml, rows[k].below) << value << " " << unit.unit << " in a " << container.data();
        }
        // The smallest container has no lower limit. A volume equal to a bound belongs to the next
        // larger container, hence "at least" here and "less than" above.
        if (k > 0) {
            EXPECT_GE(ml, rows[k - 1].below) << value << " " << unit.unit << " in a " << container.data();
        }
    }
}

TEST(Vocabulary, PricesProduceAndTravel)
{
    zvSrand(2);
    std::set<std::string> priced;
    for (int i = 0; i < 100; ++i) {
        CString article, item;
        pickPricedItem(amount(100), article, item);
        priced.insert(item.data());
        EXPECT_STREQ(article.data(), "a");
    }
    // Comparing whole sets fails on a missing item as well as on an unexpected one.
    EXPECT_EQ(priced, (std::set<std::string> { "tablet", "computer", "phone" }));

    {
        // One kilogram is about 2.2046 pounds, and 2 / 2.2046 is 0.907. The words come back in
        // kilograms all the same.
        UnitsPreference metric(1);
        for (int i = 0; i < 50; ++i) {
            CString one, many;
            // 2 dollars per kilogram is about 0.91 per pound.
            EXPECT_EQ(pickProduceByWeight(amount(2), amount(1), one, many), 0);
            EXPECT_STREQ(one.data(), "kilogram of bananas");
            EXPECT_STREQ(many.data(), "kilograms of bananas");
        }
    }
    {
        UnitsPreference imperial(2);
        CString one, many;
        const int fruit = pickProduceByWeight(amount(6), amount(1), one, many);
        EXPECT_GE(fruit, 10);
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        EXPECT_TRUE(std::string(one.data()).rfind("pound of ", 0) == 0);
        // A weight of zero allows no price per unit. The answer is -1 because 0 is a valid result,
        // as the bananas above show.
        EXPECT_EQ(pickProduceByWeight(amount(6), amount(0), one, many), -1);
    }

    // The numbers carry no units; the picker has to find some that give a believable speed. For
    // instance, 26400 feet in 60 minutes is 440 feet a minute, or 5 miles per hour.
    const std::pair<double, double> trips[] = { { 60, 1 }, { 3, 0.5 }, { 500, 1 }, { 26400, 60 } };
    for (const auto& [distance, time] : trips) {
        for (int i = 0; i < 20; ++i) {
            CString vehicle, withArticle, dOne, dMany, tOne, tMany;
            const int number
                = pickTravelScenario(amount(distance), amount(time), vehicle, withArticle, dOne, dMany, tOne, tMany);
            ASSERT_GE(number, 1) << distance << " per " << time;
            ASSERT_LE(number, 8);
            // Vehicles are numbered from 1, as 0 reports failure, so the table index is one less.
            EXPECT_STREQ(vehicle.data(), vehicles()[number - 1].name);
            EXPECT_FALSE(dMany.IsEmpty());
            EXPECT_FALSE(tMany.IsEmpty());
        }
    }
    // No units make a speed of 4 to 800 miles per hour out of one foot per thousand hours.
    {
        UnitsPreference imperial(2);
        CString vehicle("unchanged"), withArticle, dOne, dMany, tOne, tMany;
        // Even one mile in 100,000 seconds is just 0.036 miles per hour, far below the 4 needed.
        EXPECT_EQ(pickTravelScenario(amount(1), amount(100000), vehicle, withArticle, dOne, dMany, tOne, tMany), 0);
        EXPECT_STREQ(vehicle.data(), "unchanged");
        EXPECT_EQ(pickTravelScenario(amount(1), amount(0), vehicle, withArticle, dOne, dMany, tOne, tMany), 0);
    }
}

TEST(Vocabulary, CollectionsAndPairs)
{
    zvSrand(9);
    for (int i = 0; i < 300; ++i) {
        CString opening, container, containers, pronoun, verb, verbs, a1, a2, a3, b1, b2, b3;
        // Even rounds ask for containers only, which limits the scenario to numbers 0 to 6; odd
        // rounds may reach 12.
        const bool containersOnly = i % 2 == 0;
        const int n = pickCollectionScenario(
            opening, container, containers, pronoun, verb, verbs, a1, a2, a3, b1, b2, b3, containersOnly);
        ASSERT_GE(n, 0);
        EXPECT_LT(n, containersOnly ? 7 : 13);
        // The a texts are three forms of one item and the b texts those of the other. All three
        // pairs must differ, or a question could name the same thing twice.
        EXPECT_NE(a1, b1);
        EXPECT_NE(a2, b2);
        EXPECT_NE(a3, b3);
        EXPECT_STREQ(opening.data(), collectionScenarios()[n].opening);
        // Scenario 9 is about a person, so its pronoun may be either of two; the others say "it".
        if (n == 9) {
            EXPECT_TRUE(pronoun == "she" || pronoun == "he");
        } else
            EXPECT_STREQ(pronoun.data(), "it");

        CString first, second;
        ASSERT_TRUE(pickJuiceFruit(first, second));
        EXPECT_NE(first, second);
        ASSERT_TRUE(pickSnackMixItem(first, second));
        EXPECT_NE(first, second);
        const char letter = pickTwoNames(first, second);
        // A result of 0 means failure. Otherwise the letter is the initial of the second name, and
        // since the initials differ it points to one person.
        ASSERT_NE(letter, 0);
        EXPECT_EQ(letter, second.GetAt(0));
        EXPECT_NE(first.GetAt(0), second.GetAt(0));
    }
}

TEST(Vocabulary, MixesAndRecipes)
{
    zvSrand(4);
    for (int i = 0; i < 50; ++i) {
        CString mixed, can1, can2, cans1, cans2;
        pickPaintMix(mixed, can1, can2, cans1, cans2);
        EXPECT_TRUE(std::string(can1.data()).rfind("can of ", 0) == 0 && endsWith(can1.data(), " paint"));
        EXPECT_TRUE(std::string(cans2.data()).rfind("cans of ", 0) == 0);
        EXPECT_NE(can1, can2);
        pickPaintTint(mixed, can1, can2, cans1, cans2);
        // A tint has white as its second paint whatever the first one is, while a mix just needs
        // two different paints.
        EXPECT_STREQ(can2.data(), "can of white paint");
        EXPECT_STREQ(cans2.data(), "cans of white paint");

        CString good, i1, i1s, i2, i2s;
        pickBakedGood(good, i1, i1s, i2, i2s, true);
        // Cup measures only: every ingredient is measured in cups.
        EXPECT_TRUE(std::string(i1.data()).rfind("cup of ", 0) == 0) << good.data() << ": " << i1.data();
        EXPECT_TRUE(std::string(i2.data()).rfind("cup of ", 0) == 0) << good.data() << ": " << i2.data();
        EXPECT_NE(i1, i2);
    }
    // Bagels with any measure: flour first, then salt, yeast or sugar.
    std::set<std::string> second;
    for (int i = 0; i < 100; ++i) {
        CString one, many;
        pickRecipe(4, false, one, many, false);
        // Stored before the next call, which writes to the same variable.
        second.insert(many.data());
        pickRecipe(4, true, one, many, false);
        EXPECT_STREQ(one.data(), "cup of flour");
    }
    // The second argument separates flour from the other ingredients, so flour must be absent from
    // this set. Spoon measures appear because the last argument does not restrict the recipe to
    // cups.
    EXPECT_EQ(second, (std::set<std::string> { "teaspoons of salt", "teaspoons of yeast", "tablespoons of sugar" }));

    CString drink, again, ing, ings, liquid, liquids, flavor;
    pickDrinkMix(drink, again, ing, ings, liquid, liquids, flavor);
    // The drink's name comes back in two outputs, which must agree so that a question speaks of
    // one drink throughout.
    EXPECT_EQ(drink, again);
}

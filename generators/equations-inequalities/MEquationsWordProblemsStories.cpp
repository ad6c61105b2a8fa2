// The stories of the equation word problems: for each scenario the numbers it draws, the
// words it picks and the text it tells; the frame (MEquationsWordProblemsGenerator.cpp)
// forms the equations from the f and g a story hands back.
#include "generators/equations-inequalities/MEquationsWordProblemsGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <utility>

namespace {

// Codes for MExpression::transform. The first is applied to each sum, difference and product
// worked out here, the second to amounts that are printed inside a story as math objects.
constexpr int kEqStoryExpandedSimplification = 600;
constexpr int kEqStoryFactoredSimplification = 601;

// Two words that belong together, in an order set by the table that holds them: dish and
// ingredient in recipeStory, plural and singular in prizesStory and itemPriceStory. They point to
// string literals, so nothing has to be freed.
struct EqStoryPair
{
    const char* first;
    const char* second;
};

// makeSum takes its result as the middle argument, between the two terms, and so does makeProduct
// below.
MExpression eqStorySum(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeSum(a, out, b);
    out.transform(kEqStoryExpandedSimplification, nullptr);
    return out;
}

// Gives a - b, so the order of the arguments matters. Both callers pass the larger amount first,
// which keeps the numbers of their stories positive.
MExpression eqStoryDifference(const MExpression& a, const MExpression& b)
{
    MExpression out;
    a.difference(out, b);
    out.transform(kEqStoryExpandedSimplification, nullptr);
    return out;
}

// Gives the totals that the multiplication stories divide again: price times count, or share times
// cost.
MExpression eqStoryProduct(const MExpression& a, const MExpression& b)
{
    MExpression out;
    MExpression::makeProduct(a, out, b);
    out.transform(kEqStoryExpandedSimplification, nullptr);
    return out;
}

// Used for the years of an age story, which are at most 20 and so stay well under the limit of 100
// passed here.
CString eqStoryWords(int n)
{
    return integerTextMaybeWords(n, 100);
}

void eqStoryAppendText(MMathList& list, const CString& text)
{
    list.append(MMathObject(text));
}

} // namespace

// For stories that are one piece of plain text. The column width is read from the document only
// for a story that will be shown.
void MEquationsWordProblemsGenerator::setStoryText(MMathList& text, const CString& story) const
{
    if (tellingWrongAnswer)
        text = story;
    else
        text.setText(story, theGlobalObject.document().columnDrawingWidth(), nullptr);
}

// The counterpart of setStoryText for stories put together from text and math objects. It lays out
// the finished list in place, so it has to run after the last piece is appended.
void MEquationsWordProblemsGenerator::wrapStory(MMathList& text) const
{
    if (!tellingWrongAnswer)
        text.wrapToWidth(theGlobalObject.document().columnDrawingWidth(), nullptr);
}

// Both amounts are drawn again on each pass, so after a false return the outputs may hold a
// rejected pair. Unequal amounts matter to recipeStory, where 4 cups needed and 4 cups put in
// would leave 0 as the answer.
bool MEquationsWordProblemsGenerator::drawUnequalAmounts(int kind, int firstLow, int secondLow, int high,
    MExpression& first, int& firstScaled, MExpression& second, int& secondScaled)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        if (!randomNumberScaled(first, firstLow, high, kind, firstScaled)
            || !randomNumberScaled(second, secondLow, high, kind, secondScaled))
            return false;
        if (MExpression::isNotEqual(first, second))
            return true;
    }
    return false;
}

// The denominator has to be at least 3, or the range 2..denominator - 1 is empty. With 10, a draw
// of 4 is refused because gcd(4, 10) = 2, while 3, 7 and 9 pass; with 3 the only draw is 2, which
// passes at once. A numerator of 1 never comes up.
bool MEquationsWordProblemsGenerator::drawCoprimeNumerator(int denominator, int& numerator)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        numerator = randomInt(2, denominator - 1);
        if (gcd(numerator, denominator) == 1)
            return true;
    }
    return false;
}

// Each story hands back numbers that fit its scenario: s = g - f in 0 to 6 (x + f = g), s = g + f
// in 7 to 9 (x - f = g), and s = f / g in 101 to 103 (g x = f). A new story has to keep to the
// rule of its group, since the equations are formed from f and g alone. Stories make their draws
// before they set any output, so after a false return text, f, g and s are unchanged. An unknown
// scenario ends like a failed draw.
bool MEquationsWordProblemsGenerator::tellStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    switch (scenario) {
    case 0:
    case 1: return moneyReceivedStory(text, f, g, s, scenario == 1);
    case 2:
    case 8: return raceStory(text, f, g, s, scenario == 8);
    case 3:
    case 9: return ageStory(text, f, g, s, scenario == 9);
    case 4:
    case 6: return recipeStory(text, f, g, s, scenario == 6);
    case 5: return prizesStory(text, f, g, s);
    case 7: return purchaseStory(text, f, g, s);
    case 101: return itemPriceStory(text, f, g, s);
    case 102: return packagesStory(text, f, g, s);
    case 103: return presentStory(text, f, g, s);
    default: return false;
    }
}

// Draws the two parts and adds them, so the amount held now always fits the story. With 12
// received and 30 before, now is 42: asking for the money received gives f = 30, g = 42, s = 12,
// and asking for the start gives f = 12, g = 42, s = 30.
bool MEquationsWordProblemsGenerator::moneyReceivedStory(
    MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool asksReceived)
{
    MExpression received, before;
    if (!randomNumber(received, 8, 20, numberKind(), true, 0, 0, 2)
        || !randomNumber(before, 4, 39, numberKind(), true, 0, 0, 2))
        return false;
    const MExpression now = eqStorySum(before, received);
    // The first entry is only a placeholder for the birthday, whose text needs the person's
    // possessive and is made below. r == 1 is handled before the table is read, so the null
    // pointer never reaches CString; r from 2 to 8 reads entries 1 to 7.
    static const char* const kReasons[] = { nullptr, "a good report card", "mowing the lawn", "washing the car",
        "babysitting", "weeding the garden", "washing the dog", "cleaning the attic" };
    const int r = randomInt(1, 8);
    const CString reason = r == 1 ? formatString("%s birthday", possessive.data()) : CString(kReasons[r - 1]);
    chooseUnitWord("dollars", "dollars");

    const CString gotten = formatMoney(received), had = formatMoney(before), has = formatMoney(now);
    if (asksReceived) {
        setStoryText(text,
            formatString("Last Friday %s had %s.  Over the weekend %s received some money for %s.  %s now has %s.  "
                         "How much money did %s receive?",
                personName.data(), had.data(), pronoun.data(), reason.data(), capitalizedPronoun.data(), has.data(),
                pronoun.data()));
        f = before;
        s = received;
    } else {
        setStoryText(text,
            randomChance(50)
                ? formatString("%s was given %s for %s.  %s now has %s.  How much money did %s start with?",
                      personName.data(), gotten.data(), reason.data(), capitalizedPronoun.data(), has.data(),
                      pronoun.data())
                : formatString("For %s %s was given %s.  Now %s has %s.  How much money did %s have before?",
                      reason.data(), personName.data(), gotten.data(), pronoun.data(), has.data(), pronoun.data()));
        f = received;
        s = before;
    }
    g = now;
    return true;
}

// The story tells the named person's distance and the difference, and asks for the other runner's
// distance. With 30 and 12 the difference is 18: "more than" tells 30 and gives f = 18, g = 30, s
// = 12, while "less than" tells 12 and gives f = 18, g = 12, s = 30. The two ranges do not meet,
// so whole numbers differ by at least 20 - 19 = 1.
bool MEquationsWordProblemsGenerator::raceStory(
    MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool lessThan)
{
    const CString other = randomPersonOtherThan(personName);
    MExpression longer, shorter;
    if (!randomNumber(longer, 20, 50, numberKind(), false, 0, 0, 1)
        || !randomNumber(shorter, 5, 19, numberKind(), false, 0, 0, 1))
        return false;
    const MExpression diff = eqStoryDifference(longer, shorter);
    const bool metric = chooseUnitSystem() == 1;
    const char* unit = metric ? "kilometers" : "miles";
    const char* oneUnit = metric ? "kilometer" : "mile";
    CString diffUnit, toldUnit;
    const MExpression& told = lessThan ? shorter : longer;
    // All four sentences take the same nine arguments in the same order, because one formatString
    // call serves them all. A reworded sentence must keep its placeholders in that order.
    const char* templates[2][2] = {
        { "%s ran %s %s more than %s last week.  %s ran %s %s.  How many %s did %s run?",
            "Last week %s ran %s %s more than %s.  %s ran %s %s.  How many %s did %s run?" },
        { "%s ran %s %s less than %s last week.  %s ran %s %s.  How many %s did %s run?",
            "Last week %s ran %s %s less than %s.  %s ran %s %s.  How many %s did %s run?" },
    };
    const char* pattern = templates[lessThan ? 1 : 0][randomInt(1, 2) - 1];
    // Each amount gets its own unit word, as the difference can be 1 when the distances are 20 and
    // 19. The closing "How many" takes the plural whatever the amounts are.
    pluralFor(diff, oneUnit, unit, diffUnit);
    pluralFor(told, oneUnit, unit, toldUnit);
    setStoryText(text,
        formatString(pattern, personName.data(), approximateValueString(diff).data(), diffUnit.data(), other.data(),
            personName.data(), approximateValueString(told).data(), toldUnit.data(), unit, other.data()));
    f = diff;
    g = told;
    s = lessThan ? longer : shorter;
    chooseUnitWord(unit, oneUnit);
    return true;
}

// Ages are whole numbers whatever number type is chosen. With age 30 and 8 years, the past story
// tells 22 and asks for 30 (f = 8, g = 22, s = 30), and the future story tells 30 and asks for 22
// (f = 8, g = 30, s = 22).
bool MEquationsWordProblemsGenerator::ageStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool past)
{
    // In the future story the age drawn is the age to come, in the past story the age now.
    const int age = randomInt(10, 90);
    // The bound age - 3 keeps the younger age at 3 or more: at age 10 the years are 4 to 7. From
    // age 23 on, the cap of 20 decides.
    const int years = randomInt(4, std::min(age - 3, 20));
    const int then = past ? age - years : age;
    const CString inWords = eqStoryWords(years);
    const int form = randomInt(1, 3);
    CString story;
    if (past) {
        switch (form) {
        case 1:
            story = formatString("%s was %i years old %s years ago.  How old is %s now?", personName.data(), then,
                inWords.data(), pronoun.data());
            break;
        case 2:
            // The capitalized words are a temporary that lives until the end of this whole
            // statement, so its data() stays valid during the call. Keeping only the pointer for a
            // later statement would leave it dangling.
            story = formatString("%s years ago, %s was %i years old.  How old is %s now?", capitalizeFirst(inWords).data(),
                personName.data(), then, pronoun.data());
            break;
        default:
            story = formatString("How old is %s if %s was %i years old %s years ago?", personName.data(), pronoun.data(),
                then, inWords.data());
            break;
        }
    } else {
        switch (form) {
        case 1:
            story = formatString("In %s years %s will be %i years old.  How old is %s now?", inWords.data(),
                personName.data(), then, pronoun.data());
            break;
        case 2:
            story = formatString("%s will be %i years old in %s years.  How old is %s now?", personName.data(), then,
                inWords.data(), pronoun.data());
            break;
        default:
            story = formatString("How old is %s if %s will be %i years old in %s years?", personName.data(),
                pronoun.data(), then, inWords.data());
            break;
        }
    }
    setStoryText(text, story);
    f = MExpression(years);
    g = MExpression(then);
    s = MExpression(past ? age : age - years);
    if (past)
        chooseUnitWord("years", "year");
    else
        chooseUnitWord("years old", "year old");
    return true;
}

// Both versions come down to x + f = g, with the smaller amount as f and the larger as g. If 5
// cups are needed and 3 are in, f = 3, g = 5 and 2 more are needed; if 3 are needed and 5 went in,
// the same numbers give 2 extra cups.
bool MEquationsWordProblemsGenerator::recipeStory(
    MMathList& text, MExpression& f, MExpression& g, MExpression& s, bool extra)
{
    static const EqStoryPair kDishes[] = { { "bread", "flour" }, { "cookies", "flour" }, { "cookies", "sugar" },
        { "a cake", "flour" }, { "a cake", "sugar" }, { "muffins", "flour" }, { "muffins", "sugar" },
        { "cupcakes", "sugar" }, { "cupcakes", "flour" }, { "a casserole", "rice" }, { "a cake", "water" } };
    const EqStoryPair& dish = kDishes[randomInt(1, 11) - 1];
    MExpression recipe, putIn;
    int recipeScaled = 0, putInScaled = 0;
    // The scaled values serve only to compare the two amounts as plain integers below.
    if (!drawUnequalAmounts(numberKind(), 3, extra ? 3 : 2, 10, recipe, recipeScaled, putIn, putInScaled))
        return false;
    // The recipe asks for more than was put in, or (extra) less.
    if (extra ? putInScaled < recipeScaled : recipeScaled < putInScaled)
        std::swap(recipe, putIn);
    // After the swap the first operand is the larger in either version, so the rest is above zero.
    MExpression rest = extra ? eqStoryDifference(putIn, recipe) : eqStoryDifference(recipe, putIn);
    // Runs after the subtraction and changes the three amounts in place, so the story, f, g and
    // the solution all carry the same form. Number type 1 turns them into mixed numbers; the other
    // types get the transform.
    for (MExpression* amount : { &recipe, &putIn, &rest }) {
        if (fields.numberType == 1)
            MExpression::toMixedNumbersRandomly(*amount, 100);
        else
            amount->transform(kEqStoryFactoredSimplification, nullptr);
    }

    // This choice has to be the same in both sentences. The baking opening names the person, so
    // the next sentence can use the pronoun; the other opening names nobody, so the next sentence
    // must give the name.
    const bool baking = randomChance(50);
    MMathList list;
    eqStoryAppendText(list,
        baking ? formatString("%s is baking %s.  The recipe calls for ", personName.data(), dish.first)
               : formatString("A recipe for %s calls for ", dish.first));
    // Amounts go in as math objects between the pieces of text, not as formatted text, which is
    // why this story is a list and is laid out by wrapStory.
    list.append(MMathObject(recipe));
    eqStoryAppendText(list,
        formatString(extra ? " %s of %s.  %s accidentally put in " : " %s of %s.  %s has already put in ",
            unitForAmount(recipe, "cup", "cups").data(), dish.second,
            baking ? capitalizedPronoun.data() : personName.data()));
    list.append(MMathObject(putIn));
    eqStoryAppendText(list,
        formatString(extra ? " %s.  How many extra cups did %s put in?" : " %s.  How many more cups does %s need to put in?",
            unitForAmount(putIn, "cup", "cups").data(), pronoun.data()));
    wrapStory(list);
    text = std::move(list);

    f = extra ? recipe : putIn;
    g = extra ? putIn : recipe;
    s = rest;
    chooseUnitWord("cups", "cup");
    return true;
}

// Whole numbers whatever number type is chosen. The student is told what was won and what is left:
// 50 won and 20 given away leave 30, so f = 30, g = 50, s = 20.
bool MEquationsWordProblemsGenerator::prizesStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    // Gives multiples of 5 from 35 to 80. As at most 31 are given away, at least 35 - 31 = 4
    // remain.
    const int won = 5 * randomInt(7, 16);
    const int given = randomInt(12, 31);
    const int left = won - given;
    static const EqStoryPair kPrizes[] = { { "lollipops", "lollipop" }, { "pieces of gum", "piece of gum" },
        { "super bouncy balls", "super bouncy ball" } };
    static const char* const kGames[] = { "hoops", "basketball", "horseshoes", "the bean bag toss" };
    const EqStoryPair& prize = kPrizes[randomInt(1, 3) - 1];
    const char* game = kGames[randomInt(1, 4) - 1];
    CString story;
    switch (randomInt(1, 3)) {
    case 1:
        story = formatString("%s won %i %s playing %s at the county fair.  At school %s gave one to every student in %s "
                             "math class.  %s only has %i remaining.  How many did %s give away?",
            personName.data(), won, prize.first, game, pronoun.data(), possessive.data(), capitalizedPronoun.data(), left,
            pronoun.data());
        break;
    case 2:
        story = formatString("%s won %i %s playing %s at %s school's game night.  Later, %s gave one to each of %s "
                             "friends.  %s only has %i remaining.  How many did %s give away?",
            personName.data(), won, prize.first, game, possessive.data(), pronoun.data(), possessive.data(),
            capitalizedPronoun.data(), left, pronoun.data());
        break;
    default:
        story = formatString("%s won %i %s playing %s.  After giving some away %s only has %i remaining.  How many did "
                             "%s give away?",
            personName.data(), won, prize.first, game, pronoun.data(), left, pronoun.data());
        break;
    }
    setStoryText(text, story);
    f = MExpression(left);
    g = MExpression(won);
    s = MExpression(given);
    chooseUnitWord(prize.first, prize.second);
    return true;
}

// Price and change are drawn and the starting amount is their sum, so the purchase can always be
// paid. With a price of 5 and 12 left, f = 5, g = 12 and s = 17, from x - 5 = 12.
bool MEquationsWordProblemsGenerator::purchaseStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    MExpression left, price;
    if (!randomNumber(left, 3, 39, numberKind(), false, 0, 0, 2) || !randomNumber(price, 2, 9, numberKind(), false, 0, 0, 2))
        return false;
    static const char* const kFoods[] = { "sandwich", "pizza", "fruit drink", "salad" };
    const char* food = kFoods[randomInt(1, 4) - 1];
    const CString paid = formatMoney(price), has = formatMoney(left);
    CString story;
    switch (randomInt(1, 4)) {
    case 1:
        story = formatString("%s paid %s for a %s.  %s now has %s.  With how much money did %s start?",
            personName.data(), paid.data(), food, capitalizedPronoun.data(), has.data(), pronoun.data());
        break;
    case 2:
        story = formatString("%s paid %s for a %s.  %s now has %s.  How much money did %s have before buying the %s?",
            personName.data(), paid.data(), food, capitalizedPronoun.data(), has.data(), pronoun.data(), food);
        break;
    case 3:
        story = formatString("After paying %s for a %s, %s has %s.  How much money did %s have before buying the %s?",
            paid.data(), food, personName.data(), has.data(), pronoun.data(), food);
        break;
    default:
        story = formatString("After paying %s for a %s, %s has %s.  With how much money did %s start?", paid.data(), food,
            personName.data(), has.data(), pronoun.data());
        break;
    }
    setStoryText(text, story);
    f = price;
    g = left;
    s = eqStorySum(left, price);
    chooseUnitWord("dollars", "dollars");
    return true;
}

// Starts from the answer and multiplies, so the total divides back to the price drawn: 3 dollars
// times 4 items makes f = 12, g = 4, s = 3. The number type applies to the price alone; the count
// is always an integer.
bool MEquationsWordProblemsGenerator::itemPriceStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    MExpression each, count;
    if (!randomNumber(each, 2, 8, numberKind(), false, 0, 0, 2) || !randomNumber(count, 3, 10, RandomInteger))
        return false;
    const MExpression total = eqStoryProduct(each, count);
    static const EqStoryPair kItems[] = { { "toy cars", "toy car" }, { "fancy pens", "pen" },
        { "colored markers", "marker" }, { "candy bars", "candy bar" } };
    const EqStoryPair& item = kItems[randomInt(1, 4) - 1];
    const CString howMany = approximateValueText(count, 100), cost = formatMoney(total);
    CString story;
    switch (randomInt(1, 3)) {
    case 1:
        story = formatString("%s bought %s %s for a total of %s.  How much did each %s cost?", personName.data(),
            howMany.data(), item.first, cost.data(), item.second);
        break;
    case 2:
        story = formatString("%s spent %s on %s %s.  How much did each %s cost?", personName.data(), cost.data(),
            howMany.data(), item.first, item.second);
        break;
    default:
        // The plural is made here by adding an s to the singular word, so an item such as "box"
        // would not fit the table. "fancy pens" becomes plain "pens" in this form.
        story = formatString("Find the price of one %s if %s %ss cost %s.", item.second, howMany.data(), item.second,
            cost.data());
        break;
    }
    setStoryText(text, story);
    f = total;
    g = count;
    s = each;
    chooseUnitWord("dollars", "dollars");
    return true;
}

// The same product as in itemPriceStory with the other factor unknown: at 3 dollars each, 18
// dollars buy 6 packages, so f = 18, g = 3, s = 6. The answer is a count and takes the package's
// word as its unit, not dollars.
bool MEquationsWordProblemsGenerator::packagesStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    MExpression price, count;
    if (!randomNumber(price, 2, 8, numberKind(), false, 0, 0, 2) || !randomNumber(count, 3, 10, RandomInteger))
        return false;
    const MExpression total = eqStoryProduct(price, count);
    // Holds the plural as a word of its own, since "boxes" cannot be made from "box" by adding an
    // s.
    struct Goods
    {
        const char* goods;
        const char* package;
        const char* packages;
    };
    static const Goods kGoods[] = { { "diapers", "package", "packages" }, { "tissues", "box", "boxes" },
        { "cereal", "box", "boxes" }, { "envelopes", "box", "boxes" }, { "batteries", "pack", "packs" } };
    const Goods& goods = kGoods[randomInt(1, 5) - 1];
    const CString spent = formatMoney(total), each = formatMoney(price);
    CString story;
    switch (randomInt(1, 3)) {
    case 1:
        story = formatString("%s spent %s on %s.  If they cost %s per %s, how many %s did %s buy?", personName.data(),
            spent.data(), goods.goods, each.data(), goods.package, goods.packages, pronoun.data());
        break;
    case 2:
        story = formatString("%s cost %s per %s.  How many %s did %s buy if %s spent %s?",
            capitalizeFirst(goods.goods).data(), each.data(), goods.package, goods.packages, personName.data(),
            pronoun.data(), spent.data());
        break;
    default:
        // This form speaks to the student and names no person, so it takes neither the name nor
        // the pronoun.
        story = formatString("How many %s of %s can you buy with %s if one %s costs %s?", goods.packages, goods.goods,
            spent.data(), goods.package, each.data());
        break;
    }
    setStoryText(text, story);
    f = total;
    g = price;
    s = count;
    chooseUnitWord(goods.packages, goods.package);
    return true;
}

// The cost equals the denominator of the share, so the money given comes to the numerator, a whole
// number: 5/8 of 8 dollars is 5, which gives f = 5, g = 5/8, s = 8. The chosen number type plays
// no part.
bool MEquationsWordProblemsGenerator::presentStory(MMathList& text, MExpression& f, MExpression& g, MExpression& s)
{
    // The giver is a relative, so the story speaks to the student.
    randomRelative(personName, pronoun, possessive);
    const int denominator = randomInt(3, 10);
    int numerator = 0;
    if (!drawCoprimeNumerator(denominator, numerator))
        return false;
    MExpression share;
    MExpression::makeQuotient(MExpression(numerator), share, MExpression(denominator));
    share.transform(kEqStoryFactoredSimplification, nullptr);
    const MExpression cost(denominator);
    const MExpression given = eqStoryProduct(share, cost);

    MMathList list;
    eqStoryAppendText(list,
        formatString("Your %s gave you %s with which to buy a present.  This covered ", personName.data(),
            formatMoney(given).data()));
    list.append(MMathObject(share));
    eqStoryAppendText(list, CString(" of the cost.  How much did the present cost?"));
    wrapStory(list);
    // The list is moved from here, so it must be complete and laid out by now and not be used
    // afterwards.
    text = std::move(list);

    f = given;
    g = share;
    s = cost;
    chooseUnitWord("dollars", "dollars");
    return true;
}

/*
 * Makes word problems whose answer is a greatest common factor or a least common multiple.
 * buildQuestion picks the kind, draws numbers until the answer is suitable, picks a story of that
 * kind and fills the story's text from its order string. It leaves the answer and unit word in
 * members that makeWrongAnswer reads, so the build must come first. Draws run on a limited budget;
 * when one is spent, or the question repeats a held one, a restart is requested and the call
 * returns at once.
 */
#include "generators/factors-and-expressions/MGCFLCMWordProblemsGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <climits>
#include <string>

ZV_IMPLEMENT_SERIAL(MGCFLCMWordProblemsGenerator, "CObject", 1)

namespace {

// One story: its code, the units it is told in (0 either, 1 metric, 2 customary), its unit
// word, the order in which the story's values fill the placeholders of its texts (N name,
// P pronoun capitalised, p pronoun, a b c the numbers; c only in the three-number text),
// and the texts for two and for three numbers.
struct GcfLcmWordStory
{
    // Codes 0 to 4 ask for a common factor and 10 to 18 for a common multiple; buildQuestion draws
    // within these ranges, so a new code outside them must be added there too. Code 12 appears
    // twice, once for each unit system.
    int code;
    int units;
    const char* unitTwo;
    const char* unitThree;
    // One string serves both texts: the two-number text skips c, and the rest must match its %s
    // and %d marks in sequence. NPabcPp therefore feeds N, P, a, b, P, p to six placeholders.
    const char* order;
    const char* two;
    const char* three;
};

const GcfLcmWordStory kGcfLcmWordStories[] = {
    { 0, 0, "kits", "kits", "NPabcPp",
        "%s is assembling first aid kits.  %s has %d bandages and %d gauze pads.  %s wants to divide the supplies "
        "evenly to assemble the greatest number of identical kits, with no leftover supplies.  How many kits can %s "
        "assemble?",
        "%s is assembling first aid kits.  %s has %d bandages, %d gauze pads, and %d ointment packets.  %s wants to "
        "divide the supplies evenly to assemble the greatest number of identical kits, with no leftover supplies.  How "
        "many kits can %s assemble?" },
    { 1, 0, "goody bags", "goody bags", "NPabcPp",
        "%s is filling goody bags.  %s has %d bouncy balls and %d tattoos.  %s wants to divide the toys evenly to make "
        "the greatest number of identical goody bags, with no leftover toys.  How many goody bags can %s fill?",
        "%s is filling goody bags.  %s has %d bouncy balls, %d tattoos, and %d noise makers.  %s wants to divide the "
        "toys evenly to make the greatest number of identical goody bags, with no leftover toys.  How many goody bags "
        "can %s fill?" },
    { 2, 0, "bouquets", "bouquets", "NPabcPp",
        "%s is making bouquets.  %s has %d tulips and %d carnations.  %s wants to divide the flowers evenly to make the "
        "greatest number of identical bouquets, with no leftover flowers.  How many bouquets can %s make?",
        "%s is making bouquets.  %s has %d tulips, %d carnations, and %d roses.  %s wants to divide the flowers evenly "
        "to make the greatest number of identical bouquets, with no leftover flowers.  How many bouquets can %s make?" },
    { 3, 0, "gift bags", "gift bags", "NPabcPp",
        "%s is making gift bags for a raffle.  %s has %d packs of candy and %d stuffed animals.  %s wants to divide the "
        "items evenly to make the greatest number of identical gift bags, with no leftover items.  How many gift bags "
        "can %s make?",
        "%s is making gift bags for a raffle.  %s has %d packs of candy, %d stuffed animals, and %d movie tickets.  %s "
        "wants to divide the items evenly to make the greatest number of identical gift bags, with no leftover items.  "
        "How many gift bags can %s make?" },
    { 4, 0, "fruit baskets", "fruit baskets", "NPabcPp",
        "%s is making fruit baskets.  %s has %d oranges and %d apples.  %s wants to divide the fruit evenly to make the "
        "greatest number of identical baskets, with no leftover fruit.  How many baskets can %s make?",
        "%s is making fruit baskets.  %s has %d oranges, %d apples, and %d pears.  %s wants to divide the fruit evenly "
        "to make the greatest number of identical baskets, with no leftover fruit.  How many baskets can %s make?" },
    { 10, 0, "cups and plates", "cups, plates, and forks", "NabcPp",
        "%s is buying cups and plates for a party.  The cups come in packs of %d and plates come in packs of %d.  %s "
        "wants to purchase the fewest cups and plates possible, but wants to have the same number of each.  How many "
        "cups and plates does %s need to buy?",
        "%s is buying cups, plates, and forks for a party.  The cups come in packs of %d, the plates come in packs of "
        "%d, and the forks come in packs of %d.  %s wants to purchase the fewest cups, plates, and forks possible, but "
        "wants to have the same number of each.  How many cups, plates, and forks does %s need to buy?" },
    { 11, 0, "days", "days", "NPabcpp",
        "%s is scheduling chores.  %s will mop the floors every %d days and dust the furniture every %d days.  If %s "
        "did both chores today, in how many days will %s do both on the same day again?",
        "%s is scheduling chores.  %s will mop the floors every %d days, dust the furniture every %d days, and clean "
        "the windows every %d days.  If %s did all three chores today, in how many days will %s do all three on the "
        "same day again?" },
    { 12, 1, "centimeters", "centimeters", "Nabc",
        "%s is stacking blocks in two stacks.  The first stack has blocks that are %d centimeters tall.  The second "
        "stack has blocks that are %d centimeters tall.  What is the shortest height at which both stacks will have "
        "the same height?",
        "%s is stacking blocks in three stacks.  The first stack has blocks that are %d centimeters tall.  The second "
        "stack has blocks that are %d centimeters tall.  The third stack has blocks that are %d centimeters tall.  "
        "What is the shortest height at which all three stacks will have the same height?" },
    { 12, 2, "inches", "inches", "Nabc",
        "%s is stacking boxes in two stacks.  The first stack has boxes that are %d inches tall.  The second stack has "
        "boxes that are %d inches tall.  What is the shortest height at which both stacks will have the same height?",
        "%s is stacking boxes in three stacks.  The first stack has boxes that are %d inches tall.  The second stack "
        "has boxes that are %d inches tall.  The third stack has boxes that are %d inches tall.  What is the shortest "
        "height at which all three stacks will have the same height?" },
    { 13, 0, "minutes", "minutes", "abc",
        "A tour company offers two tours.  A boat tour leaves every %d minutes.  A bus tour leaves every %d minutes.  "
        "If both tours just left at the same time, in how many minutes will they both leave at the same time again?",
        "A tour company offers three tours.  A boat tour leaves every %d minutes.  A bus tour leaves every %d minutes.  "
        "A walking tour leaves every %d minutes.  If all three tours just left at the same time, in how many minutes "
        "will they all leave at the same time again?" },
    { 14, 0, "school days", "school days", "abc",
        "The cafeteria offers lasagna every %d school days and chicken tenders every %d school days.  If both lasagna "
        "and chicken tenders were offered today, in how many school days will they both be offered again on the same "
        "day?",
        "The cafeteria offers lasagna every %d school days, chicken tenders every %d school days, and spaghetti every "
        "%d school days.  If all three were offered today, in how many school days will they all be offered again on "
        "the same day?" },
    { 15, 0, "days", "days", "abc",
        "The community center hosts a chess club every %d days and a science club every %d days.  If both clubs met "
        "today, in how many days will they both meet again on the same day?",
        "The community center hosts a chess club every %d days, a science club every %d days, and a math club every %d "
        "days.  If all three clubs met today, in how many days will all meet again on the same day?" },
    { 16, 0, "years", "years", "abc",
        "A hypothetical species of cicada emerges from the ground every %d years.  A different species emerges every "
        "%d years.  If both species emerged this year, in how many years will they both emerge again on the same year?",
        "A hypothetical species of cicada emerges from the ground every %d years.  A second species emerges every %d "
        "years.  The third species emerges every %d years.  If all three species emerged this year, in how many years "
        "will they all emerge again on the same year?" },
    { 17, 0, "seconds", "seconds", "abc",
        "Two digital photo frames are set next to each other.  The first is configured to change photos every %d "
        "seconds.  The second is configured to %d seconds.  If both were just turned on, in how many seconds will they "
        "both change pictures at the same time?",
        "Three digital photo frames are set next to each other.  The first is configured to change photos every %d "
        "seconds.  The second is configured to %d seconds and the third is configured to %d seconds.  If all three "
        "were just turned on, in how many seconds will they all change pictures at the same time?" },
    { 18, 0, "nuts and bolts", "nuts, bolts, and washers", "NabcPp",
        "%s is buying matching nuts and bolts from the hardware store.  The nuts come in packs of %d and the bolts "
        "come in packs of %d.  %s wants to purchase the fewest nuts and bolts possible, but wants to have the same "
        "number of each.  How many nuts and bolts does %s need to buy?",
        "%s is buying matching nuts, bolts, and washers from the hardware store.  The nuts come in packs of %d, the "
        "bolts come in packs of %d, and the washers come in packs of %d.  %s wants to purchase the fewest nuts, bolts, "
        "and washers possible, but wants to have the same number of each.  How many nuts, bolts, and washers does %s "
        "need to buy?" },
};

// The first row with the code and fitting units wins. Code 12 gives the centimeter row when metric
// is true and the inch row when it is false; for rows with units 0 the flag has no effect. Null
// for a code with no row, such as 5.
const GcfLcmWordStory* gcfLcmWordStory(int code, bool metric)
{
    for (const GcfLcmWordStory& story : kGcfLcmWordStories) {
        if (story.code == code && (story.units == 0 || story.units == (metric ? 1 : 2)))
            return &story;
    }
    return nullptr;
}

// A number of low..high other than the two given, drawn against the caller's budget of
// draws; false once the budget is spent.
bool gcfLcmWordDrawOther(int low, int high, int avoid, int avoidToo, int& draws, int& out)
{
    do {
        // Counted before the draw, rejected draws included, so the budget bounds the whole search
        // even when the range holds nothing but avoided values.
        if (++draws > kMaxKitDraws)
            return false;
        out = randomInt(low, high);
    } while (out == avoid || out == avoidToo);
    return true;
}

// The numbers a, b and (for three) c: each different from those before it.
bool gcfLcmWordDrawNumbers(int firstLow, int low, int high, bool three, int& draws,
    MGCFLCMWordProblemsGenerator::StoryNumbers& n)
{
    // Clears what a rejected set left, so a two-number question carries no old third number.
    n = {};
    // INT_MIN lies outside the drawn range and so stands for no number to avoid. The && chain
    // stops at the first spent budget, and each later draw relies on the numbers before it being
    // set.
    return gcfLcmWordDrawOther(firstLow, high, INT_MIN, INT_MIN, draws, n.a)
        && gcfLcmWordDrawOther(low, high, n.a, n.a, draws, n.b)
        && (!three || gcfLcmWordDrawOther(low, high, n.a, n.b, draws, n.c));
}

// The answer as the answer and every choice show it: the number, a space and the unit word.
MMathList gcfLcmWordAnswer(int value, const CString& unit)
{
    MMathList list { MMathObject(MExpression(value)) };
    list.append(MMathObject(" "));
    list.append(MMathObject(unit));
    return list;
}

} // namespace

MGCFLCMWordProblemsGenerator::MGCFLCMWordProblemsGenerator()
    : MTopicGenerator(kGCFLCMWordProblemsTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Redraws whole sets until the greatest common factor is at least 6 and differs from the first two
// numbers. From 10 to 40, 24 and 36 give 12 and are kept; 12 and 36 also give 12 but are refused,
// because the story would show the answer. The result is written to out only on success.
bool MGCFLCMWordProblemsGenerator::drawCommonFactorNumbers(int low, int high, bool three, StoryNumbers& out)
{
    int draws = 0;
    StoryNumbers n;
    while (gcfLcmWordDrawNumbers(low, low, high, three, draws, n)) {
        const int g = three ? gcd(gcd(n.a, n.b), n.c) : gcd(n.a, n.b);
        // A factor that is one of the first two numbers gives that number away; the third
        // may be the factor itself.
        if (g >= 6 && g != n.a && g != n.b) {
            n.answer = g;
            out = n;
            return true;
        }
    }
    return false;
}

// The first number is drawn from 4 whatever low is, while the others start at low. With low 16,
// the pair 8 and 20 can therefore come up and give 40.
bool MGCFLCMWordProblemsGenerator::drawCommonMultipleNumbers(int low, int high, bool three, StoryNumbers& out)
{
    int draws = 0;
    StoryNumbers n;
    while (gcfLcmWordDrawNumbers(4, low, high, three, draws, n)) {
        const int l = three ? lcm(lcm(n.a, n.b), n.c) : lcm(n.a, n.b);
        // 4 and 6 give 12 against a product of 24 and are kept; 4 and 9 give 36, equal to the
        // product, and are refused, as are 4 and 8, whose multiple is 8. The limit below keeps the
        // answer to two digits.
        const qint64 product = qint64(n.a) * n.b * (three ? n.c : 1);
        // A multiple that is one of the numbers or their product asks nothing of the student.
        if (l > 0 && l < 100 && l != n.a && l != n.b && (!three || l != n.c) && l != product) {
            n.answer = l;
            out = n;
            return true;
        }
    }
    return false;
}

bool MGCFLCMWordProblemsGenerator::drawWrongAnswer(int answer, int& out)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // Both number draws give answers of at least 6, so the floor of 4 still leaves values on
        // either side: for 6 they are 4, 5 and 7 to 11.
        const int value = randomInt(answer - 5, answer + 5);
        if (value != answer && value >= 4) {
            out = value;
            return true;
        }
    }
    return false;
}

// Copies the chosen text character by character, replacing each %s or %d with the next value of
// the order string. The letter after % is only a marker; the order string decides what is
// inserted. Empty when the story has no row.
CString MGCFLCMWordProblemsGenerator::storyText(
    int story, bool three, bool metric, const CString& name, const CString& pronoun, const StoryNumbers& numbers)
{
    const GcfLcmWordStory* s = gcfLcmWordStory(story, metric);
    if (!s)
        return CString();
    const char* order = s->order;
    // Keeps its place in order, captured by reference, so each call continues where the last one
    // stopped. A c is passed over for two numbers, and a used-up string gives empty text.
    const auto nextValue = [&]() -> CString {
        for (; *order; ++order) {
            const char token = *order;
            if (token == 'c' && !three)
                continue;
            ++order;
            switch (token) {
            case 'N': return name;
            case 'P': return capitalizeFirst(pronoun);
            case 'p': return pronoun;
            case 'a': return formatString("%d", numbers.a);
            case 'b': return formatString("%d", numbers.b);
            // Reached by c, the one letter of the order strings not listed above.
            default: return formatString("%d", numbers.c);
            }
        }
        return CString();
    };
    std::string text;
    for (const char* t = three ? s->three : s->two; *t; ++t) {
        if (t[0] == '%' && (t[1] == 's' || t[1] == 'd')) {
            // The temporary string lives to the end of this statement, long enough for its
            // characters to be copied. Inserted text is not scanned again, so a % in a name would
            // stay as it is.
            text += nextValue().data();
            ++t;
        } else {
            text += *t;
        }
    }
    return CString(text.c_str());
}

// Needs the same story, count and metric flag as storyText, or the unit could disagree with the
// text: story 12 would mix inches with centimeters, and story 10 names forks only for three
// numbers.
CString MGCFLCMWordProblemsGenerator::storyUnit(int story, bool three, bool metric)
{
    const GcfLcmWordStory* s = gcfLcmWordStory(story, metric);
    return s ? CString(three ? s->unitThree : s->unitTwo) : CString();
}

void MGCFLCMWordProblemsGenerator::buildQuestion(bool answerOnly)
{
    const GCFLCMWordProblemsFields& f = fields;
    // Complexity 2 picks the kind at random for each question, 0 asks for a factor and 1 for a
    // multiple.
    const bool commonMultiple = f.complexity == 2 ? randomInt(0, 1) == 1 : f.complexity != 0;
    CString name, pronoun, possessive;
    // Drawn for every question, though stories 13 to 17 have only abc in their order and show no
    // name.
    randomPerson(name, pronoun, possessive);
    const bool three = f.numberCount == 1;
    const bool larger = f.numberSize == 1;

    StoryNumbers n;
    // The size setting moves the ranges: 10 to 40 or 40 to 90 for factors, 4 to 15 or 16 to 30 for
    // multiples, whose answer must stay below 100.
    const bool drawn = commonMultiple ? drawCommonMultipleNumbers(larger ? 16 : 4, larger ? 30 : 15, three, n)
                                      : drawCommonFactorNumbers(larger ? 40 : 10, larger ? 90 : 40, three, n);
    if (!drawn) {
        requestRestart();
        return;
    }
    const int story = commonMultiple ? randomInt(10, 18) : randomInt(0, 4);
    // The numbers go in as drawn, so 24, 36 and 36, 24 give different signatures. The person and
    // the units are not part of it, so a change in those alone does not alter it.
    m_signatureInts = { story, n.a, n.b, n.c, 0, f.complexity + 1 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    // Only story 12 has unit versions, and && keeps chooseUnitSystem from being called for the
    // others. The one result goes to both storyUnit and storyText, so the unit word and the text
    // agree.
    const bool metric = story == 12 && chooseUnitSystem() == 1;

    // Kept for makeWrongAnswer, which sees neither n nor the story.
    m_answer = n.answer;
    m_unit = storyUnit(story, three, metric);
    m_answerContent = gcfLcmWordAnswer(n.answer, m_unit);
    m_questionContent.setText(storyText(story, three, metric, name, pronoun, n),
        theGlobalObject.document().columnDrawingWidth(), nullptr);

    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MGCFLCMWordProblemsGenerator::makeWrongAnswer()
{
    int wrong = 0;
    if (!drawWrongAnswer(m_answer, wrong)) {
        requestRestart();
        return {};
    }
    return gcfLcmWordAnswer(wrong, m_unit);
}

// The description follows the setting, not the kind drawn, so a mixed set keeps one title although
// each question is of a single kind. Any other complexity leaves the description as it was.
void MGCFLCMWordProblemsGenerator::setDirections()
{
    setGeneratedDirections(CString("Solve each problem."));
    switch (fields.complexity) {
    case 0: setDescription(CString("GCF Word Problems")); break;
    case 1: setDescription(CString("LCM Word Problems")); break;
    case 2: setDescription(CString("GCF and LCM Word Problems")); break;
    default: break;
    }
}

/*
 * Builds word problems in which two ingredients in a coprime ratio a : b make a whole, scaled by a
 * number of batches n. buildQuestion draws the numbers and scenario, gets matching words, writes
 * the text and key, and adds a diagram if one is chosen. It also saves the parts, batches,
 * leftovers and nouns in members, and makeWrongAnswer works from these, so a question must be
 * built before wrong answers are asked for. makeAnswerList phrases both the key and the wrong
 * answers, which keeps their form alike. A draw that can't be used ends in requestRestart.
 */
#include "generators/ratios/MRatiosPartPartWholeGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MRatiosPartPartWholeGenerator, "CObject", 1)

namespace {

// Scaled amounts stay below this, so that diagrams and graphs keep a readable size.
constexpr int kPartPartWholeAmountLimit = 30;
// Caps the draws for a question's numbers as well as those for a wrong answer, so neither loop can
// run forever.
constexpr int kPartPartWholeDraws = 1000;
// How many times the key's whole a wrong answer's whole may reach.
constexpr int kPartPartWholeWrongReach = 2;

// The values 1 to 5 also index the phrase arrays of setDirections after subtracting 1, so a new
// kind must be added there in the same position. Zero means no diagram.
enum PartPartWholeRepresentation : int
{
    PartPartWholeNone = 0,
    PartPartWholeBatch = 1,
    PartPartWholeTape = 2,
    PartPartWholeDoubleLine = 3,
    PartPartWholeTable = 4,
    PartPartWholeGraph = 5
};

// The words of one mixture: what labels the diagrams, what goes with the recipe numbers,
// with the amounts and with the total.
struct PartPartWholeWords
{
    CString nameA, nameB;             // ingredients A and B as the diagrams label them
    // Recipe words and amount words are kept apart because paint and punch count parts in the
    // recipe but cans or cups in the amounts: "2 parts" against "8 cans of" the same paint.
    CString ratioA, ratiosA;          // with the recipe number of A
    CString ratioB, ratiosB;
    CString amountA, amountsA;        // with an amount of A
    CString amountB, amountsB;
    CString whole, wholes;            // with the total
    CString mixColor;                 // paint only: the colour of the mix
    CString secondIngredient;         // the one "as much as you need" of
};

// Fills w for one scenario. False means that the scenario is unknown or its picker found no pair;
// w must not be used then, and buildQuestion restarts.
bool partPartWholeWords(int scenario, PartPartWholeWords& w)
{
    switch (scenario) {
    case MRatiosPartPartWholeGenerator::PaintScenario: {
        CString first, second;
        pickColorMix(first, second, w.mixColor);
        w.nameA = first + " paint";
        w.nameB = second + " paint";
        w.ratioA = CString("part ") + w.nameA;
        w.ratiosA = CString("parts ") + w.nameA;
        w.ratioB = CString("part ") + w.nameB;
        w.ratiosB = CString("parts ") + w.nameB;
        w.amountA = CString("can of ") + w.nameA;
        w.amountsA = CString("cans of ") + w.nameA;
        w.amountB = CString("can of ") + w.nameB;
        w.amountsB = CString("cans of ") + w.nameB;
        // The whole is named after the mixed colour, so this has to follow pickColorMix, which
        // fills mixColor along with the two ingredients.
        w.whole = CString("can of ") + w.mixColor + " paint";
        w.wholes = CString("cans of ") + w.mixColor + " paint";
        w.secondIngredient = second;
        return true;
    }
    case MRatiosPartPartWholeGenerator::FruitPunchScenario: {
        CString first, second;
        if (!pickJuiceFruit(first, second))
            return false;
        w.nameA = first + " juice";
        w.nameB = second + " juice";
        w.ratioA = CString("part ") + w.nameA;
        w.ratiosA = CString("parts ") + w.nameA;
        w.ratioB = CString("part ") + w.nameB;
        w.ratiosB = CString("parts ") + w.nameB;
        w.amountA = CString("cup of ") + w.nameA;
        w.amountsA = CString("cups of ") + w.nameA;
        w.amountB = CString("cup of ") + w.nameB;
        w.amountsB = CString("cups of ") + w.nameB;
        w.whole = CString("cup of fruit punch");
        w.wholes = CString("cups of fruit punch");
        w.secondIngredient = second;
        return true;
    }
    case MRatiosPartPartWholeGenerator::SnackMixScenario: {
        CString first, second;
        if (!pickSnackMixItem(first, second))
            return false;
        // The snack recipe counts cups from the start, so the recipe and amount words are the same
        // here, and the diagram labels carry the unit too.
        w.nameA = CString("cups of ") + first;
        w.nameB = CString("cups of ") + second;
        w.ratioA = w.amountA = CString("cup of ") + first;
        w.ratiosA = w.amountsA = CString("cups of ") + first;
        w.ratioB = w.amountB = CString("cup of ") + second;
        w.ratiosB = w.amountsB = CString("cups of ") + second;
        w.whole = CString("cup of snack mix");
        w.wholes = CString("cups of snack mix");
        w.secondIngredient = second;
        return true;
    }
    default: return false;
    }
}

CString partPartWholeNumber(int value) { return wordProblemNumberText(MExpression(value), false); }

// Picks the singular or plural form to agree with value; the number itself is not part of the
// result.
CString partPartWholeWordFor(int value, const CString& singular, const CString& plural)
{
    CString word;
    pluralFor(MExpression(value), singular, plural, word);
    return word;
}

// The question text of the scenario and complexity, marked up for MMathList::setText.
CString partPartWholeQuestionText(int scenario, int complexity, const PartPartWholeWords& w, int a, int b, int p,
    int q, int la, int lb)
{
    const CString aText = partPartWholeNumber(a);
    const CString bText = partPartWholeNumber(b);
    const CString aWord = partPartWholeWordFor(a, w.ratioA, w.ratiosA);
    const CString bWord = partPartWholeWordFor(b, w.ratioB, w.ratiosB);
    const CString pText = partPartWholeNumber(p);
    const CString pWord = partPartWholeWordFor(p, w.amountA, w.amountsA);
    // With a 2 : 3 recipe and 4 batches, p is 8, q is 12 and the total is 20. These numbers serve
    // as the example below.
    const CString tText = partPartWholeNumber(p + q);
    const CString givenA = partPartWholeNumber(p + la);
    // The noun follows p without the leftover. Since n is at least 2, p is already plural for any
    // positive a, and adding la can't change the form.
    const CString givenAWord = partPartWholeWordFor(p, w.amountA, w.amountsA);
    const CString givenB = partPartWholeNumber(q + lb);
    const CString givenBWord = partPartWholeWordFor(q, w.amountB, w.amountsB);
    const char* opening = scenario == MRatiosPartPartWholeGenerator::PaintScenario
        ? "Mixing %s %s with %s %s makes a desired %s paint.  "
        : scenario == MRatiosPartPartWholeGenerator::FruitPunchScenario
        ? "A recipe for fruit punch calls for %s %s and %s %s.  "
        : "A simple snack recipe calls for %s %s and %s %s.  ";
    CString text;
    // Only the paint opening has a fifth placeholder, for the mixed colour; in the other two
    // scenarios the last argument goes unused.
    text.Format(opening, static_cast<const char*>(aText), static_cast<const char*>(aWord),
        static_cast<const char*>(bText), static_cast<const char*>(bWord), static_cast<const char*>(w.mixColor));

    CString ask;
    const bool paint = scenario == MRatiosPartPartWholeGenerator::PaintScenario;
    const char* wholeName = paint ? "cans of this %s paint" : scenario == MRatiosPartPartWholeGenerator::FruitPunchScenario
        ? "cups of this fruit punch"
        : "cups of this snack";
    CString wholeText;
    wholeText.Format(wholeName, static_cast<const char*>(w.mixColor));
    // Each complexity hides different numbers. In the example, 0 tells the total 20 and asks for 8
    // and 12; 1 tells only the 8 of A and asks for 20; any other value tells both amounts, one
    // possibly raised by a leftover, and asks for the total and what remains.
    if (complexity == 0) {
        ask.Format(paint ? "How many %s and how many %s are needed to make %s %s?"
                         : "How many %s and how many %s do you need in order to make %s %s?",
            static_cast<const char*>(w.amountsA), static_cast<const char*>(w.amountsB), static_cast<const char*>(tText),
            static_cast<const char*>(wholeText));
    } else if (complexity == 1) {
        const char* need = paint ? "Assuming you have as much %s paint as you need, "
            : scenario == MRatiosPartPartWholeGenerator::FruitPunchScenario
            ? "Assuming you have as much %s juice as you need, "
            : "Assuming you have as many %s as you need, ";
        CString assuming;
        assuming.Format(need, static_cast<const char*>(w.secondIngredient));
        // The format begins with "%s" directly followed by "how", because the assuming phrase
        // already ends in a comma and a space.
        ask.Format("%show many %s can you make with %s %s?", static_cast<const char*>(assuming),
            static_cast<const char*>(wholeText), static_cast<const char*>(pText), static_cast<const char*>(pWord));
    } else {
        ask.Format("How many %s can you make with %s %s and %s %s?  If any %s or %s are left over, state how many.",
            static_cast<const char*>(wholeText), static_cast<const char*>(givenA), static_cast<const char*>(givenAWord),
            static_cast<const char*>(givenB), static_cast<const char*>(givenBWord),
            static_cast<const char*>(w.amountsA), static_cast<const char*>(w.amountsB));
    }
    return text + ask;
}

} // namespace

MRatiosPartPartWholeGenerator::MRatiosPartPartWholeGenerator()
    : MTopicGenerator(kRatiosPartPartWholeTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Phrases an answer from the scaled amounts p and q and the leftovers la and lb, using the nouns
// stored in the members, which must be set first. Complexity 0 lists both amounts, such as 8 and
// 12; the others give the total, 20, with its noun.
MMathList MRatiosPartPartWholeGenerator::makeAnswerList(int p, int q, int la, int lb) const
{
    const auto word = [](int value, const CString& singular, const CString& plural) {
        return MMathObject(partPartWholeWordFor(value, singular, plural));
    };
    MMathList list;
    if (fields.complexity == 0) {
        list.append(MMathObject(MExpression(p)));
        list.append(MMathObject(" "));
        list.append(word(p, singularA, pluralA));
        list.append(MMathObject(", "));
        list.append(MMathObject(MExpression(q)));
        list.append(MMathObject(" "));
        list.append(word(q, singularB, pluralB));
        return list;
    }
    list.append(MMathObject(MExpression(p + q)));
    list.append(MMathObject(" "));
    list.append(word(p + q, singularWhole, pluralWhole));
    // With both leftovers zero the phrase is dropped altogether instead of saying that 0 are left
    // over.
    if (fields.complexity == 2 && (la != 0 || lb != 0)) {
        // Relies on at most one leftover being nonzero; if both were, only that of A would be
        // told.
        const int left = la != 0 ? la : lb;
        list.append(MMathObject(", "));
        list.append(MMathObject(MExpression(left)));
        list.append(MMathObject(" "));
        list.append(la != 0 ? word(la, singularA, pluralA) : word(lb, singularB, pluralB));
        list.append(MMathObject(" left over"));
    }
    return list;
}

void MRatiosPartPartWholeGenerator::buildQuestion(bool answerOnly)
{
    const RatiosPartPartWholeFields& f = fields;
    int a = 0;
    int b = 0;
    int n = 0;
    bool drawn = false;
    // A pair and its n are drawn together and rejected together. For 3 : 7, n = 4 gives 12 and 28
    // and is kept, while n = 5 gives 35 and starts over with a new pair. Large terms thus come
    // with few batches.
    for (int attempt = 0; attempt < kPartPartWholeDraws && !drawn; ++attempt) {
        if (!pickCoprimePair(a, b, false))
            break;
        n = randomInt(2, 9);
        drawn = a * n < kPartPartWholeAmountLimit && b * n < kPartPartWholeAmountLimit;
    }
    const int scenario = randomEnabledOption4(false, f.usePaint != 0, f.useFruitPunch != 0, f.useSnackMix != 0);
    // Leaves before any member is written, so a failed draw doesn't touch the state of the
    // previous question.
    if (!drawn || scenario == NoScenario) {
        requestRestart();
        return;
    }
    const MExpression partOfA(a);
    const MExpression partOfB(b);
    const int p = a * n;
    const int q = b * n;
    // Set before repeatsHeldQuestion is called. The leftovers and ingredient names are drawn later
    // and aren't included, so the same ratio, amounts, diagram and scenario give the same
    // signature even with another leftover.
    m_signatureInts = { qint32(MExpression::hash(partOfA)), qint32(MExpression::hash(partOfB)),
        qint32(MExpression::hash(MExpression(p))), qint32(MExpression::hash(MExpression(q))), f.representation + 1,
        scenario };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    int la = 0;
    int lb = 0;
    // Only one ingredient gets a surplus, so the other one limits the batches. With 2 : 3 and 4
    // batches, 13 of A and 12 of B still make 20 and leave 5 of A. A surplus of both could be
    // enough for another batch and make the key wrong. The draw may be 0, and then nothing is left
    // over.
    if (f.complexity == 2) {
        if (randomChance(50))
            la = randomInt(0, 5);
        else
            lb = randomInt(0, 5);
    }

    PartPartWholeWords w;
    if (!partPartWholeWords(scenario, w)) {
        requestRestart();
        return;
    }
    // From here on the question is accepted. The members take what makeAnswerList and
    // makeWrongAnswer need, so this must come before the key is made.
    partA = partOfA;
    partB = partOfB;
    leftoverA = MExpression(la);
    leftoverB = MExpression(lb);
    baseMultiplier = 1;
    multiplier = n;
    singularA = w.amountA;
    singularB = w.amountB;
    pluralA = w.amountsA;
    pluralB = w.amountsB;
    singularWhole = w.whole;
    pluralWhole = w.wholes;
    // Reset for each question, so that its first wrong answer can again be the swapped leftover.
    leftoverSwapOffered = false;

    m_questionContent.setText(partPartWholeQuestionText(scenario, f.complexity, w, a, b, p, q, la, lb),
        theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = makeAnswerList(p, q, la, lb);

    // Both stay null unless a diagram builder below fills them.
    MShape* work = nullptr;
    MShape* answer = nullptr;
    switch (f.representation) {
    case PartPartWholeBatch: makeBatchDiagrams(0, f.provide, 1, n, partOfA, partOfB, w.nameA, w.nameB, work, answer); break;
    case PartPartWholeTape: {
        // Every box stands for N of its ingredient.
        const MMathList one { MMathObject(MExpression(1)) };
        const MMathList each { MMathObject(MExpression(n)) };
        makeRatioTapeDiagrams(false, false, false, false, 0, f.provide, one, each, partOfA, partOfB, w.nameA, w.nameB,
            work, answer);
        break;
    }
    case PartPartWholeDoubleLine:
        makeDoubleNumberLineDiagrams(
            f.provide, 1, n, partOfA, partOfB, w.nameA, w.nameB, false, false, false, true, true, work, answer);
        break;
    case PartPartWholeTable: makeRatioTableDiagrams(f.provide, 1, n, partOfA, partOfB, w.nameA, w.nameB, work, answer); break;
    case PartPartWholeGraph:
        makeRatioGraphDiagrams(f.provide, false, partOfA, partOfB, MExpression(p), MExpression(q), partOfA, partOfB,
            w.nameA, w.nameB, work, answer);
        break;
    default: break;
    }
    // The range matches the cases of the switch that build shapes, so whatever was built passes
    // from the raw pointers into unique_ptr here.
    if (f.representation >= PartPartWholeBatch && f.representation <= PartPartWholeGraph)
        placeRatioRepresentation(*m_current, m_questionContent, f.provide, std::unique_ptr<MShape>(work),
            std::unique_ptr<MShape>(answer));

    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// Rebuilds the key's numbers from the members and changes some of them. With leftovers in play
// only the leftover changes; otherwise the ratio or the number of batches does.
MMathList MRatiosPartPartWholeGenerator::makeWrongAnswer()
{
    int a = 0;
    int b = 0;
    partA.asInteger(a);
    partB.asInteger(b);
    int n = multiplier;
    int la = 0;
    int lb = 0;
    leftoverA.asInteger(la);
    leftoverB.asInteger(lb);
    // The leftover told of the other ingredient is the slip a student makes with the story's
    // own numbers, as the key is made of them.
    if (fields.complexity == 2 && (la != 0 || lb != 0) && !leftoverSwapOffered) {
        // Passing lb and la in reverse order moves the leftover to the other ingredient: 20 with 5
        // of A left becomes 20 with 5 of B left. Two zero leftovers are excluded above, since
        // swapping them would repeat the key.
        leftoverSwapOffered = true;
        return makeAnswerList(a * n, b * n, lb, la);
    }
    if (fields.complexity == 2) {
        // The total stands; a slip shows in the leftover.
        la = 0;
        lb = 0;
        if (randomChance(50))
            la = randomInt(0, 5);
        else
            lb = randomInt(0, 5);
        return makeAnswerList(a * n, b * n, la, lb);
    }
    // Another ratio or another number of batches, within twice the key's whole: a recipe
    // of 6 cups offers no 38. Two amounts that are both numbers of the story read as the
    // story copied out, which no working gives.
    const int whole = (a + b) * n;
    // For a 1 : 2 recipe with 2 batches the whole is 6, so 1, 2 and 6 are story numbers. A wrong
    // ratio 1 : 3 gives 2 and 6 and is rejected, though its sum 8 is within the limit of 12.
    const auto storyNumber = [a, b, whole](int v) { return v == a || v == b || v == whole; };
    for (int attempt = 0; attempt < kPartPartWholeDraws; ++attempt) {
        int wrongA = a;
        int wrongB = b;
        int wrongN = n;
        // One slip at a time: either the ratio changes and n stays, or n changes and the ratio
        // stays.
        if (randomInt(0, 1) == 0) {
            if (!pickCoprimePair(wrongA, wrongB, false))
                break;
        } else {
            wrongN = randomInt(2, 9);
        }
        const int p = wrongA * wrongN;
        const int q = wrongB * wrongN;
        // The story check applies to complexity 0 alone, where both amounts appear in the answer;
        // the other forms show just the sum.
        if (p + q > kPartPartWholeWrongReach * whole || (fields.complexity == 0 && storyNumber(p) && storyNumber(q)))
            continue;
        return makeAnswerList(p, q, 0, 0);
    }
    // Reached when the pair picker fails or the draws run out; the empty list goes back along with
    // the restart request.
    requestRestart();
    return {};
}

void MRatiosPartPartWholeGenerator::setDirections()
{
    const RatiosPartPartWholeFields& f = fields;
    static const char* const kSketch[] = { "sketch a batch diagram", "sketch a tape diagram",
        "sketch a double number line", "create a table", "plot points on a graph" };
    static const char* const kComplete[] = { "complete the batch diagram", "complete the tape diagram",
        "complete the double number line", "complete the table", "plot points on the graph" };
    static const char* const kProvided[] = { "A batch diagram", "A tape diagram", "A double number line", "A table",
        "A graph" };
    // Guards the array lookups below: a representation outside 1 to 5 would index past the
    // phrases, and gets the plain wording instead.
    const bool drawn = f.representation >= PartPartWholeBatch && f.representation <= PartPartWholeGraph;
    CString text;
    if (drawn && f.provide != ProvideFullRepresentation) {
        const int r = f.representation - 1;
        // ProvideNothing asks for a new diagram; any other setting short of the full one asks to
        // complete the diagram given.
        text = CString("For each problem, ") + (f.provide == ProvideNothing ? kSketch[r] : kComplete[r])
            + " to represent the part-part-whole ratio and then solve the ratio problem.";
    } else {
        text = "Solve each ratio problem.";
        if (drawn)
            text += CString("  ") + kProvided[f.representation - 1]
                + " representing the part-part-whole ratio is provided.";
    }
    setGeneratedDirections(text);
    setDescription("Part-part-whole Ratios");
}

/*
 * Builds introductory ratio questions about two kinds of items, told in words, shown as rows of
 * pictures or drawn as a tape diagram. buildRatioQuestion draws the ratio and the items, writes
 * the statement or question, and leaves the plural nouns, the blank's position and the ratios
 * already used in members. makeAnswerList turns a pair of terms into an answer from those members,
 * and it serves the key, the reversed key and the wrong choices. makeWrongAnswer therefore depends
 * on a finished build, whose terms it also reads back from the signature.
 */
#include "generators/ratios/MRatiosGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/assignment/MDocument.h"
#include "figures/MRatioTapeDiagram.h"
#include "figures/MShape.h"
#include "figures/pictures/MSvgElement.h"
#include "graphs/MMathList.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MRatiosGenerator, "CObject", 1)

namespace {

using PictureItem = MRatiosGenerator::PictureItem;

// Item A and item B of each pair, with their pictures.
const PictureItem kRatioPicturePairs[MRatiosGenerator::kPicturePairCount][2] = {
    { { "leaf", "leaves", "leaf/leaves", 1 }, { "grasshopper", "grasshoppers", "grasshopper(s)", 24 } },
    { { "banana", "bananas", "banana(s)", 2 }, { "apple", "apples", "apple(s)", 8 } },
    { { "parrot", "parrots", "parrot(s)", 3 }, { "duck", "ducks", "duck(s)", 18 } },
    { { "butterfly", "butterflies", "butterfly/butterflies", 4 },
        { "dragonfly", "dragonflies", "dragonfly/dragonflies", 17 } },
    { { "cat", "cats", "cat(s)", 5 }, { "dog", "dogs", "dog(s)", 6 } },
    { { "alligator", "alligators", "alligator(s)", 7 }, { "elephant", "elephants", "elephant(s)", 20 } },
    { { "spider", "spiders", "spider(s)", 43 }, { "mosquito", "mosquitoes", "mosquito(es)", 31 } },
    { { "carrot", "carrots", "carrot(s)", 10 }, { "rabbit", "rabbits", "rabbit(s)", 39 } },
    { { "cheese slice", "cheese slices", "cheese slice(s)", 11 }, { "egg", "eggs", "egg(s)", 19 } },
    { { "chicken", "chickens", "chicken(s)", 12 }, { "cow", "cows", "cow(s)", 14 } },
    { { "ear of corn", "ears of corn", "ear(s) of corn", 13 }, { "watermelon", "watermelons", "watermelon(s)", 47 } },
    { { "crab", "crabs", "crab(s)", 15 }, { "fish", "fish", "fish", 21 } },
    { { "deer", "deer", "deer", 16 }, { "owl", "owls", "owl(s)", 34 } },
    { { "bee", "bees", "bee(s)", 9 }, { "grasshopper", "grasshoppers", "grasshopper(s)", 24 } },
    { { "flamingo", "flamingos", "flamingo(s)", 22 }, { "penguin", "penguins", "penguin(s)", 35 } },
    { { "frog", "frogs", "frog(s)", 23 }, { "turtle", "turtles", "turtle(s)", 46 } },
    { { "hamburger", "hamburgers", "hamburger(s)", 25 }, { "hot dog", "hot dogs", "hot dog(s)", 27 } },
    { { "horse", "horses", "horse(s)", 26 }, { "sheep", "sheep", "sheep", 42 } },
    { { "octopus", "octopuses", "octopus(es)", 32 }, { "seahorse", "seahorses", "seahorse(s)", 41 } },
    { { "pizza slice", "pizza slices", "pizza slice(s)", 38 }, { "taco", "tacos", "taco(s)", 45 } },
    { { "orange", "oranges", "orange(s)", 33 }, { "apple", "apples", "apple(s)", 8 } },
    { { "orange", "oranges", "orange(s)", 33 }, { "bottle", "bottles", "bottle(s)", 30 } },
    { { "pig", "pigs", "pig(s)", 36 }, { "cow", "cows", "cow(s)", 14 } },
    { { "pineapple", "pineapples", "pineapple(s)", 37 }, { "watermelon", "watermelons", "watermelon(s)", 47 } },
    { { "sandwich", "sandwiches", "sandwich(es)", 40 }, { "taco", "tacos", "taco(s)", 45 } },
    { { "parrot", "parrots", "parrot(s)", 3 }, { "kangaroo", "kangaroos", "kangaroo(s)", 29 } },
    { { "starfish", "starfish", "starfish", 44 }, { "seahorse", "seahorses", "seahorse(s)", 41 } },
    { { "octopus", "octopuses", "octopus(es)", 32 }, { "whale", "whales", "whale(s)", 48 } },
    { { "bee", "bees", "bee(s)", 9 }, { "hummingbird", "hummingbirds", "hummingbird(s)", 28 } },
    { { "horse", "horses", "horse(s)", 26 }, { "cow", "cows", "cow(s)", 14 } },
};

// These two are values of the provide setting; the remaining value, 2, gives the tape diagram.
constexpr qint32 kRatiosWording = 0;
constexpr qint32 kRatiosIllustration = 1;
// From here on the values belong to the complexity setting: 0 to 4 are fixed fill-in statements, 5
// draws one of them, 6 to 8 ask for a single notation, 9 for all three and 10 for a diagram. Two
// names share the value 5 because one marks the end of the fill-in range and the other the random
// choice.
constexpr qint32 kRatiosLastFillIn = 5;
constexpr qint32 kRatiosAnyFillIn = 5;
constexpr qint32 kRatiosAllThree = 9;
constexpr qint32 kRatiosDiagram = 10;
// Pictures stand 720 twips high, a row apart, and the question under them wraps to 6 inches.
constexpr int kRatioPictureStep = 720;
// At 1440 twips to the inch, 6 inches make 8640.
constexpr int kRatioQuestionUnderFigureWidth = 8640;
// Outlines, row titles and the description of a tape; no box labels.
constexpr int kRatioTapeOutline = 1;
// There are 63 ratio values with terms to 10, and one question uses a handful; the cap only
// keeps a fault from turning into a hang.
constexpr int kRatioDrawCap = 2000;
// How many times the story's larger term a wrong ratio's terms may reach.
constexpr int kRatioWrongReach = 5;

// Wraps a number as a one-item list, the form that appendList and the tape diagram take.
MMathList ratioNumber(int n) { return MMathList(MMathObject(MExpression(n))); }

} // namespace

MRatiosGenerator::MRatiosGenerator()
    : MTopicGenerator(kRatiosTable, kKindCode, WrongAnswersFromBuilder)
{
}

// The index must lie between 0 and kPicturePairCount - 1 and which must be 0 or 1, as neither is
// checked. The reference points into the constant table and stays valid.
const MRatiosGenerator::PictureItem& MRatiosGenerator::picturePairItem(int pairIndex, int which)
{
    return kRatioPicturePairs[pairIndex][which];
}

void MRatiosGenerator::buildQuestion(bool answerOnly)
{
    buildRatioQuestion();
    // After a requested restart there is no finished question, so the rest of the signature and
    // the spacing are left alone.
    if (m_restart)
        return;
    // Slots 0 to 2 were filled by buildRatioQuestion with the two terms and the item index. The
    // kind of question is added here, so the same ratio and items asked in another way do not
    // count as the same question.
    m_signatureInts[3] = fields.complexity + 1;
    m_signatureInts[4] = 0;
    m_signatureInts[5] = 0;
    if (!answerOnly)
        setStandardSpaceAfter();
}

// Draws terms from 1 to largest whose value has not been used in this question, and records that
// value on success. A false result leaves the last rejected terms in a and b, so callers must not
// use them.
bool MRatiosGenerator::pickRatio(int& a, int& b, int largest)
{
    for (int draw = 0; draw < kRatioDrawCap; ++draw) {
        a = randomInt(1, largest);
        b = randomInt(1, largest);
        // When unsimplified ratios are not allowed, a is kept and b redrawn until the two are
        // coprime: 4:6 keeps the 4 and tries again until b is odd. This inner loop has its own
        // cap.
        for (int redraw = 0; !fields.allowUnsimplified && gcd(a, b) > 1; ++redraw) {
            if (redraw == kRatioDrawCap)
                return false;
            b = randomInt(1, largest);
        }
        // Ratios are remembered in lowest terms, so 2:4 is refused once 1:2 has been used.
        // Otherwise two choices could be written differently and still both be right.
        const int g = gcd(a, b);
        const QPair<int, int> value(a / g, b / g);
        if (!usedRatios.contains(value)) {
            usedRatios.insert(value);
            return true;
        }
    }
    return false;
}

int MRatiosGenerator::pickPictureItems(CString& aSingular, CString& aPlural, CString& aAnyCount, int& aPicture,
    CString& bSingular, CString& bPlural, CString& bAnyCount, int& bPicture)
{
    const int pair = randomInt(0, kPicturePairCount - 1);
    // Swapping lets either item of a pair become A. The returned index is that of the pair, so
    // both arrangements give the same signature entry.
    const bool swapped = randomChance(50);
    const PictureItem& first = kRatioPicturePairs[pair][swapped ? 1 : 0];
    const PictureItem& second = kRatioPicturePairs[pair][swapped ? 0 : 1];
    aSingular = first.singular;
    aPlural = first.plural;
    aAnyCount = first.anyCount;
    aPicture = first.pictureId;
    bSingular = second.singular;
    bPlural = second.plural;
    bAnyCount = second.anyCount;
    bPicture = second.pictureId;
    return pair;
}

void MRatiosGenerator::buildRatioQuestion()
{
    const RatiosFields& f = fields;
    // Used ratios are kept for one question: the key goes in first, then its reversal and the
    // wrong choices. A whichBlank of 0 means that no single term is blank, so a fill-in answer
    // lists both.
    usedRatios.clear();
    whichBlank = 0;

    int a = 1;
    int b = 1;
    if (!pickRatio(a, b)) {
        requestRestart();
        return;
    }
    // makeWrongAnswer reads these two slots again to size its terms, so they must stay the plain
    // terms a and b.
    m_signatureInts[0] = a;
    m_signatureInts[1] = b;

    CString opening;
    CString aSingular;
    CString aAnyCount;
    CString bSingular;
    CString bAnyCount;
    int aPicture = 0;
    int bPicture = 0;
    int index = 0;
    if (f.provide == kRatiosWording) {
        index = pickCollectionItems(opening, aSingular, itemAPlural, aAnyCount, bSingular, itemBPlural, bAnyCount, false);
        // A negative index is the sign that no items could be picked.
        if (index < 0) {
            requestRestart();
            return;
        }
    } else {
        // Illustration and tape share this table, though the tape uses the nouns alone and ignores
        // the picture numbers.
        index = pickPictureItems(aSingular, itemAPlural, aAnyCount, aPicture, bSingular, itemBPlural, bAnyCount, bPicture);
    }
    m_signatureInts[2] = index;

    // These nouns agree with their counts, as in 1 cat and 3 cats. Unless the is/are and (s)
    // wording is chosen, they also replace the "cat(s)" forms.
    const CString agreeA = a > 1 ? itemAPlural : aSingular;
    const CString agreeB = b > 1 ? itemBPlural : bSingular;
    if (!f.useIsAreAndS) {
        aAnyCount = agreeA;
        bAnyCount = agreeB;
    }

    // The scenario may name either kind first; the question always speaks of A first.
    const bool aFirst = f.complexity == kRatiosDiagram || randomChance(50);
    // With 2 cats as A and 3 dogs as B, the scenario may say 3 dogs and 2 cats while the question
    // still asks for cats to dogs, so the student has to mind the order. A diagram question has no
    // sentence to name the order, so there A comes first, as it does in the answer's tape.
    const int firstCount = aFirst ? a : b;
    const int secondCount = aFirst ? b : a;
    const CString& firstAgree = aFirst ? agreeA : agreeB;
    const CString& secondAgree = aFirst ? agreeB : agreeA;
    const CString& firstPlural = aFirst ? itemAPlural : itemBPlural;
    const CString& secondPlural = aFirst ? itemBPlural : itemAPlural;
    const int firstPicture = aFirst ? aPicture : bPicture;
    const int secondPicture = aFirst ? bPicture : aPicture;

    // The random choice is settled here for the wording. makeAnswerList tests the setting itself,
    // which is why its fill-in range runs up to 5.
    const int form = f.complexity == kRatiosAnyFillIn ? randomInt(0, 4) : f.complexity;
    CString sentence;
    if (form <= 4) {
        // Setting 0 means one blank, 1 means two, and 2 draws one or two for this question.
        const int blankCount = f.blanks == 2 ? randomInt(1, 2) : f.blanks + 1;
        CString numA;
        CString numB;
        numA.Format("%d", a);
        numB.Format("%d", b);
        CString verbA(a == 1 ? "is" : "are");
        CString verbB(b == 1 ? "is" : "are");
        if (blankCount == 2) {
            numA = "BOX";
            numB = "BOX";
            // With "is" or "are" the verb would tell whether the hidden count is 1, so the neutral
            // form replaces it.
            if (f.useIsAreAndS) {
                verbA = "is/are";
                verbB = "is/are";
            }
        } else if (randomChance(50)) {
            whichBlank = 1;
            numA = "BOX";
            // B's number is printed, so its noun can agree with it, and A alone keeps the neutral
            // form. One cat to three dogs gives "There is/are [BOX] cat(s) for every [3] dogs."
            bAnyCount = agreeB;
            if (f.useIsAreAndS)
                verbA = "is/are";
        } else {
            // The mirror case: A is printed and agrees with its count, while B's noun and verb
            // stay neutral.
            whichBlank = 2;
            numB = "BOX";
            aAnyCount = agreeA;
            if (f.useIsAreAndS)
                verbB = "is/are";
        }
        const char* aPluralText = itemAPlural.data();
        const char* bPluralText = itemBPlural.data();
        switch (form) {
        case 0:
            // In this form the verb belongs to B, the item after "there", so verbB is used. The
            // next form puts A there and uses verbA.
            sentence.Format("\n\nFor every [%s] %s, there %s [%s] %s.", numA.data(), aAnyCount.data(), verbB.data(),
                numB.data(), bAnyCount.data());
            break;
        case 1:
            sentence.Format("\n\nThere %s [%s] %s for every [%s] %s.", verbA.data(), numA.data(), aAnyCount.data(),
                numB.data(), bAnyCount.data());
            break;
        case 2:
            sentence.Format(numA == "BOX" ? "\n\nThe ratio of %s to %s is [%s] :[%s]."
                                          : "\n\nThe ratio of %s to %s is [%s]:[%s].",
                aPluralText, bPluralText, numA.data(), numB.data());
            break;
        case 3:
            sentence.Format("\n\nThe ratio of %s to %s is [%s] to [%s].", aPluralText, bPluralText, numA.data(),
                numB.data());
            break;
        // Unlike the other ratio forms, the fraction keeps both numbers inside one pair of
        // brackets.
        default:
            sentence.Format("\n\nThe ratio of %s to %s is  [%s/%s].", aPluralText, bPluralText, numA.data(),
                numB.data());
            break;
        }
    } else if (form != kRatiosDiagram) {
        // These forms ask for the whole ratio, so no term is blanked. A diagram question skips
        // this branch too and leaves the sentence empty.
        sentence.Format("\n\nWhat is the ratio of %s to %s?", itemAPlural.data(), itemBPlural.data());
        if (form == kRatiosAllThree)
            sentence += "  Write the ratio in three ways.";
    }

    if (f.provide == kRatiosWording) {
        CString scenario;
        scenario.Format("%s %d %s and %d %s.", opening.data(), firstCount, firstAgree.data(), secondCount,
            secondAgree.data());
        // The sentence starts with two line breaks, which set it apart from the scenario.
        m_questionContent.setText(scenario + sentence, theGlobalObject.document().pageDrawingWidth(), nullptr);
    } else {
        m_questionContent.clear();
        m_questionContent.appendShape(f.provide == kRatiosIllustration
                ? makePictureRows(firstPicture, firstCount, firstAgree, secondPicture, secondCount, secondAgree)
                : makeRatioTape(firstPlural, secondPlural, firstCount, secondCount));
        // In a diagram question the figure stands alone, since there is no sentence to put under
        // it.
        if (!sentence.IsEmpty()) {
            MMathList below;
            below.setText(sentence, kRatioQuestionUnderFigureWidth, nullptr);
            m_questionContent.appendLine(below);
        }
    }

    m_answerContent.clear();
    makeAnswerList(m_answerContent, a, b);
    // The terms the wrong way round are the mistake a student makes with the story's own
    // numbers: without them the key would be the one choice built of those numbers.
    if (a != b) {
        // The reversal goes through the same formatting as the key: for 2:3 with A blank the key
        // is 2 and this choice is 3. Equal terms are left out because their reversal is the key
        // itself.
        MMathList reversed;
        makeAnswerList(reversed, b, a);
        addCandidate(reversed);
        // No wrong ratio drawn later may equal the reversed one in value (6:3 beside 2:1).
        const int g = gcd(a, b);
        usedRatios.insert(QPair<int, int>(b / g, a / g));
    }
}

// Appends to the list without clearing it, so callers pass an empty one. The layout follows the
// current setting and whichBlank, and a diagram also takes the plural nouns of the last build.
void MRatiosGenerator::makeAnswerList(MMathList& list, int a, int b) const
{
    const int form = fields.complexity;
    if (form <= kRatiosLastFillIn) {
        if (whichBlank == 1) {
            list.appendList(ratioNumber(a));
        } else if (whichBlank == 2) {
            list.appendList(ratioNumber(b));
        } else {
            list.appendList(ratioNumber(a));
            list.append(MMathObject(", "));
            list.appendList(ratioNumber(b));
        }
    } else if (form == kRatiosAllThree) {
        // All three notations of the same ratio are listed, separated by commas.
        for (int notation = 0; notation < 3; ++notation) {
            if (notation > 0)
                list.append(MMathObject(", "));
            list.appendList(makeRatioListFromInts(a, b, notation));
        }
    } else if (form == kRatiosDiagram) {
        list.appendShape(makeRatioTape(itemAPlural, itemBPlural, a, b));
    } else {
        // Settings 6, 7 and 8 map to notations 0, 1 and 2, the same codes that the loop above runs
        // through.
        list.appendList(makeRatioListFromInts(a, b, form - 6));
    }
}

MShape* MRatiosGenerator::makeRatioTape(const CString& rowA, const CString& rowB, int countA, int countB)
{
    const MRatioTapeDiagram tape(false, rowA, rowB, countA, countB, ratioNumber(0), false, false, false);
    return tape.build(kRatioTapeOutline, false);
}

MShape* MRatiosGenerator::makePictureRows(int firstPicture, int countFirst, const CString& firstNoun, int secondPicture,
    int countSecond, const CString& secondNoun)
{
    auto* figure = new MShape(CString());
    const auto addRow = [figure](int picture, int count, int y) {
        for (int i = 0; i < count; ++i) {
            auto* element = new MSvgElement(picture, CString());
            element->setHeight(kRatioPictureStep);
            element->setPosition(MPoint(0, 0));
            // Each picture sits at the origin of a shape of its own, and that shape is moved into
            // place. Ten pictures start at 0, 720 and so on up to 6480.
            auto* cell = new MShape(element, CString());
            cell->translate(double(kRatioPictureStep * i), double(y));
            figure->addElement(cell);
        }
    };
    addRow(firstPicture, countFirst, 0);
    // The second row lies below the first, so a negative offset moves down. The description's "top
    // row" and "bottom row" depend on this order.
    addRow(secondPicture, countSecond, -kRatioPictureStep);
    // The pictures are said as the question names what they show: a drawing of a bird stands
    // for a parrot here.
    figure->descriptionText = formatString("Two rows of pictures: %i %s in the top row and %i %s in the bottom row.",
        countFirst, firstNoun.data(), countSecond, secondNoun.data());
    return figure;
}

// Runs after a build, since it needs that question's terms, blank position and used ratios. The
// size limit bites just for a story of one and one, where terms reach 5; a larger term of 2 or
// more already allows the full 10.
MMathList MRatiosGenerator::makeWrongAnswer()
{
    // Terms of about the story's size: beside one cat and one dog, 7 to 9 is no count a
    // student could make.
    const int largest = std::min(10, kRatioWrongReach * std::max(m_signatureInts[0], m_signatureInts[1]));
    int a = 1;
    int b = 1;
    MMathList wrong;
    // When no unused ratio is left to draw, the question is restarted and a list with one empty
    // text is returned in place of a choice.
    if (!pickRatio(a, b, largest)) {
        requestRestart();
        wrong.append(MMathObject(""));
        return wrong;
    }
    // pickRatio has recorded this value as used, so a later call for the same question cannot draw
    // an equal ratio.
    makeAnswerList(wrong, a, b);
    return wrong;
}

void MRatiosGenerator::setDirections()
{
    const RatiosFields& f = fields;
    // Stays empty when the scenario is told in words, so the directions then begin with the task.
    CString text;
    if (f.provide == kRatiosIllustration)
        text = "For each problem, an illustration represents a scenario with two types of items.  ";
    else if (f.provide == 2)
        text = "For each problem, a diagram represents a scenario with two types of items.  ";
    // A random number of blanks, setting 2, takes the plural wording together with two blanks,
    // because the directions cover questions of both kinds.
    if (f.complexity <= kRatiosLastFillIn)
        text += f.blanks != 0 ? "Complete each statement by determining the missing numbers."
                              : "Complete each statement by determining the missing number.";
    else if (f.complexity < kRatiosDiagram)
        text += "Determine each ratio.";
    else
        text += "Draw a diagram to represent each ratio.";
    setGeneratedDirections(text);
    setDescription("Introduction to Ratios");
}

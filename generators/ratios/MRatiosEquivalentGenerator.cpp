/*
 * Turns a coprime base ratio and two scales into an equivalent-ratios question with its answer,
 * optional diagram and wrong choices. buildQuestion draws the numbers, drops a repeat of a held
 * question, and stores base and scales in members before any text is written. questionText then
 * picks the story's nouns and leaves them in members, where answerFor and attachRepresentation
 * read them, so the text has to be made first. makeWrongAnswer works from the same members after a
 * build: it redraws either the base or the scales and formats the result with answerFor, so a
 * wrong choice is laid out like the key.
 */
#include "generators/ratios/MRatiosEquivalentGenerator.h"

#include "core/util/IntegerUtils.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MRatiosEquivalentGenerator, "CObject", 1)

namespace {

// The codes follow the argument order of the randomEnabledOption3 call in buildQuestion, whose
// result is compared with them. Reordering one without the other would tell the wrong story.
enum RatiosEquivalentScenario : qint32
{
    EquivalentPlainLanguage = 0,
    EquivalentPaint = 1,
    EquivalentRecipes = 2
};

// Every term of both ratios stays below this, so the numbers fit a sixth-grade page.
constexpr int kEquivalentTermLimit = 30;

// c / d in lowest terms: an integer when d divides c.
MExpression equivalentMultiplier(int targetScale, int givenScale)
{
    // drawScales hands out coprime scales, so the quotient is whole exactly when the given scale
    // is 1: 4 and 1 give the integer 4, 3 and 8 give 3/8. The text methods test m.isInteger() to
    // choose between "walls" and "of a wall".
    MExpression m;
    MExpression::makeQuotient(MExpression(targetScale), m, MExpression(givenScale));
    m.transform(601, nullptr);
    return m;
}

// x : y as the text markup writes it, each term as math.
CString equivalentRatioText(int x, int y) { return makeRatioListFromInts(x, y, RatioColon).toDescriptionText(); }

// This overload takes expressions so that one of the two terms can be the empty box of a
// missing-term question.
CString equivalentRatioText(const MExpression& x, const MExpression& y)
{
    return makeRatioList(x, y, RatioColon).toDescriptionText();
}

CString equivalentMultiplierText(const MExpression& m)
{
    // The conversion runs on a copy, which leaves the caller's multiplier as it was.
    MExpression copy(m);
    CString text;
    copy.toDescriptionText(text, true, 0);
    return text;
}

CString equivalentCount(int count) { return wordProblemNumberText(MExpression(count), false); }

// The empty-box placeholder that marks a missing term.
MExpression equivalentBox()
{
    constexpr unsigned char kBoxSymbol = 31;
    return MExpression(MTerm(kBoxSymbol, 1, 1));
}

} // namespace

MRatiosEquivalentGenerator::MRatiosEquivalentGenerator()
    : MTopicGenerator(kRatiosEquivalentTable, kKindCode, WrongAnswersFromBuilder)
{
}

// With a whole or a unit-fraction multiplier one scale is 1 and the other at least 2, so the first
// draw is accepted. The retries serve the whole number / whole number kind, where both scales come
// from 2 to 9.
bool MRatiosEquivalentGenerator::drawScales(int& given, int& target) const
{
    const qint32 kind = fields.multiplierKind;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const int d = kind == EquivalentWholeMultiplier ? 1 : randomInt(2, 9);
        const int c = kind == EquivalentUnitFractionMultiplier ? 1 : randomInt(2, 9);
        // Equal scales would make the second ratio a copy of the first, and a common factor would
        // let the multiplier reduce: 2 and 4 would give 1/2, which belongs to another kind. A draw
        // of 3 and 8 passes and becomes given 8, target 3, multiplier 3/8.
        if (c == d || gcd(d, c) > 1)
            continue;
        // A fraction multiplier makes the equivalent ratio the smaller one.
        given = kind == EquivalentFractionMultiplier ? std::max(c, d) : d;
        target = kind == EquivalentFractionMultiplier ? std::min(c, d) : c;
        return true;
    }
    return false;
}

// Reads the nouns that the last paintText or recipeText call left in the members. They are empty
// for a plain question, so answerFor checks the scenario before it calls this.
CString MRatiosEquivalentGenerator::measureWord(int count, bool first) const
{
    CString word;
    pluralFor(MExpression(count), first ? firstWordSingular : secondWordSingular,
        first ? firstWordPlural : secondWordPlural, word);
    return word;
}

CString MRatiosEquivalentGenerator::questionText(int a1, int b1, int a2, int b2, const MExpression& m)
{
    // The words of an earlier story are cleared first, because a plain question sets none of its
    // own and would otherwise keep them.
    firstWordSingular = secondWordSingular = firstWordPlural = secondWordPlural = CString();
    wholeCountWord = partCountWord = CString();
    if (scenario == EquivalentPaint)
        return paintText(a1, b1, a2, b2, m);
    if (scenario == EquivalentRecipes)
        return recipeText(a1, b1, a2, b2, m);

    CString text;
    switch (fields.complexity) {
    case EquivalentFindRatio:
        text.Format("Find the ratio equivalent to %s that results when both terms are multiplied by %s.",
            equivalentRatioText(a1, b1).data(), equivalentMultiplierText(m).data());
        break;
    case EquivalentFindMultiplier:
        text.Format("Find the %s that when multiplied by both terms in %s makes the equivalent ratio %s?",
            m.isInteger() ? "integer" : "fraction", equivalentRatioText(a1, b1).data(),
            equivalentRatioText(a2, b2).data());
        break;
    // The hidden term is the second one, b2, whichever way round the ratios are printed, so
    // answerFor can return b2 without knowing the order. With base 2:3 and scales 1 and 4 the text
    // shows 2:3 and 8:box, or 3:2 and box:8, and the answer is 12 both times. Both ratios have to
    // be flipped together.
    case EquivalentFindMissingTerm: {
        const MExpression box = equivalentBox();
        const bool firstTermsFirst = randomChance(50);
        const CString given = firstTermsFirst ? equivalentRatioText(a1, b1) : equivalentRatioText(b1, a1);
        const CString missing = firstTermsFirst ? equivalentRatioText(MExpression(a2), box)
                                                : equivalentRatioText(box, MExpression(a2));
        text.Format("Find the missing term that makes %s and %s equivalent ratios.", given.data(), missing.data());
        break;
    }
    // For simplifying, the options rules force a 1 / whole number multiplier, so the target scale
    // is 1 and a2 : b2 is the base itself. Base 2:3 with given scale 4 prints 8:12 and is answered
    // by 2:3.
    default:
        text.Format("Simplify the ratio %s.", equivalentRatioText(a1, b1).data());
        break;
    }
    return text;
}

CString MRatiosEquivalentGenerator::paintText(int a1, int b1, int a2, int b2, const MExpression& m)
{
    CString mixed;
    // This call has to come before the opening sentence is formatted, because measureWord reads
    // the four nouns it fills in.
    pickPaintMix(mixed, firstWordSingular, secondWordSingular, firstWordPlural, secondWordPlural);
    CString n1, n2;
    if (!pickTwoNames(n1, n2))
        requestRestart();
    const bool whole = m.isInteger();
    // The opening stops at "to make" because the cases finish it differently: two of them speak of
    // enough paint to cover a wall, which a multiplier can count, and the other two just name the
    // mixed paint.
    const CString opening = formatString("%s mixed %s %s with %s %s to make", n1.data(), equivalentCount(a1).data(),
        measureWord(a1, true).data(), equivalentCount(b1).data(), measureWord(b1, false).data());
    switch (fields.complexity) {
    case EquivalentFindRatio:
        return formatString("%s enough %s paint to cover a wall.  %s wants to paint %s %s with the same %s. "
                            "How many %s and how many %s does %s need?",
            opening.data(), mixed.data(), n2.data(), equivalentMultiplierText(m).data(),
            whole ? "identical walls" : "of an identical wall", mixed.data(), firstWordPlural.data(),
            secondWordPlural.data(), n2.data());
    case EquivalentFindMultiplier:
        // These two phrases are the units of the multiplier in the answer line. answerFor takes
        // "walls" for a whole multiplier and "of a wall" for a fraction, and it needs them for
        // this kind of question alone.
        wholeCountWord = "walls";
        partCountWord = "of a wall";
        return formatString("%s enough %s paint to cover a wall.  %s mixed %s %s with %s %s to make the same %s.  "
                            "%s can be covered with %s paint?",
            opening.data(), mixed.data(), n2.data(), equivalentCount(a2).data(), measureWord(a2, true).data(),
            equivalentCount(b2).data(), measureWord(b2, false).data(), mixed.data(),
            whole ? "How many identical walls" : "What fraction of an identical wall", makePossessive(n2).data());
    // Just the first amount of the second mixture is told. The second amount is the b2 that
    // answerFor returns, so naming it here would give the answer away.
    case EquivalentFindMissingTerm:
        return formatString("%s %s paint.  %s wants to use %s %s to make the same %s.  How many %s does %s need?",
            opening.data(), mixed.data(), n2.data(), equivalentCount(a2).data(), measureWord(a2, true).data(),
            mixed.data(), secondWordPlural.data(), n2.data());
    // "Fewest possible full cans" describes the coprime base: its terms share no factor, so no
    // smaller whole amounts keep the ratio.
    default:
        return formatString("%s %s paint.  %s wants to use the fewest possible full cans of paint to make the same "
                            "%s.  How many %s and how many %s does %s need?",
            opening.data(), mixed.data(), n2.data(), mixed.data(), firstWordPlural.data(), secondWordPlural.data(),
            n2.data());
    }
}

CString MRatiosEquivalentGenerator::recipeText(int a1, int b1, int a2, int b2, const MExpression& m)
{
    const char* pronoun = randomChance(50) ? "she" : "he";
    CString bakedGood, larger, largerPlural, smaller, smallerPlural;
    pickBakedGood(bakedGood, larger, largerPlural, smaller, smallerPlural,
        fields.representation == EquivalentTapeDiagram);
    // The recipe's first ingredient measures the larger base term.
    int a = 0, b = 0;
    // The base terms are read from the members, so buildQuestion has to store them before it asks
    // for the text. Comparing them is the same as comparing a1 and b1, since both are multiplied
    // by the same scale.
    baseFirst.asInteger(a);
    baseSecond.asInteger(b);
    // The larger measure goes with the larger term. For base 2:3 the first ingredient gets the
    // smaller measure and the second the larger one; on a tie the first gets the larger.
    if (a >= b) {
        firstWordSingular = larger;
        firstWordPlural = largerPlural;
        secondWordSingular = smaller;
        secondWordPlural = smallerPlural;
    } else {
        firstWordSingular = smaller;
        firstWordPlural = smallerPlural;
        secondWordSingular = larger;
        secondWordPlural = largerPlural;
    }
    const bool whole = m.isInteger();
    const CString opening = formatString("A recipe for a batch of %s calls for %s %s and %s %s.", bakedGood.data(),
        equivalentCount(a1).data(), measureWord(a1, true).data(), equivalentCount(b1).data(),
        measureWord(b1, false).data());
    switch (fields.complexity) {
    case EquivalentFindRatio:
        return formatString("%s  A baker wants to make %s %s.  How many %s and how many %s should %s use?",
            opening.data(), equivalentMultiplierText(m).data(), whole ? "batches" : "of a batch",
            firstWordPlural.data(), secondWordPlural.data(), pronoun);
    case EquivalentFindMultiplier:
        // As in the paint story, these are the units that answerFor puts after the multiplier.
        wholeCountWord = "batches";
        partCountWord = "of a batch";
        return formatString("%s  A baker instead uses %s %s and %s %s.  %s did %s make?", opening.data(),
            equivalentCount(a2).data(), measureWord(a2, true).data(), equivalentCount(b2).data(),
            measureWord(b2, false).data(), whole ? "How many batches" : "What fraction of a batch", pronoun);
    case EquivalentFindMissingTerm:
        // Compares the stored scales, which must therefore belong to this question already. They
        // are coprime and differ, so "smaller" and "larger" cover every case: 1 to 4 is larger, 4
        // to 1 smaller.
        return formatString("%s  A baker wants to make a %s quantity by using %s %s instead.  How many %s should %s use?",
            opening.data(), givenScale > targetScale ? "smaller" : "larger", equivalentCount(a2).data(),
            measureWord(a2, true).data(), secondWordPlural.data(), pronoun);
    default:
        return formatString("%s  A baker wants to make the smallest quantity possible, without dividing measurements "
                            "into fractions.  How many %s and how many %s should %s use?",
            opening.data(), firstWordPlural.data(), secondWordPlural.data(), pronoun);
    }
}

// Formats the key and the wrong choices alike, from the scenario, the question kind and the nouns
// of the last build. measureWord is given the count being printed, so a wrong choice gets the
// singular or plural that fits its own number.
MMathList MRatiosEquivalentGenerator::answerFor(const MExpression& m, int a2, int b2) const
{
    const bool story = scenario != EquivalentPlainLanguage;
    MMathList list;
    switch (fields.complexity) {
    case EquivalentFindMultiplier:
        list.append(MMathObject(m));
        list.append(MMathObject(" "));
        // A plain question has no unit, so an empty string takes the place of the word and the
        // list keeps its three parts.
        list.append(MMathObject(!story ? CString() : m.isInteger() ? wholeCountWord : partCountWord));
        break;
    case EquivalentFindMissingTerm:
        list.append(MMathObject(MExpression(b2)));
        list.append(MMathObject(" "));
        list.append(MMathObject(story ? measureWord(b2, false) : CString()));
        break;
    default:
        // Without a story the two terms are written as a colon ratio. With one, they become two
        // counted measures separated by a comma.
        if (!story)
            return makeRatioListFromInts(a2, b2, RatioColon);
        list.append(MMathObject(MExpression(a2)));
        list.append(MMathObject(" "));
        list.append(MMathObject(measureWord(a2, true)));
        list.append(MMathObject(", "));
        list.append(MMathObject(MExpression(b2)));
        list.append(MMathObject(" "));
        list.append(MMathObject(measureWord(b2, false)));
        break;
    }
    return list;
}

void MRatiosEquivalentGenerator::attachRepresentation(int a, int b, int d, int c)
{
    const RatiosEquivalentFields& f = fields;
    if (f.representation == EquivalentNoRepresentation)
        return;
    CString firstLabel("1st term");
    CString secondLabel("2nd term");
    if (scenario != EquivalentPlainLanguage) {
        // The diagram rows take the story's nouns, so questionText must have run for this
        // question. Bare ratios keep the neutral labels set above.
        firstLabel = firstWordPlural;
        secondLabel = secondWordPlural;
        abbreviateSpoonUnits(firstLabel);
        abbreviateSpoonUnits(secondLabel);
    }
    // The diagram builders get the unscaled base terms together with the scales, not the four
    // finished terms.
    const MExpression termA(a), termB(b);
    MShape* work = nullptr;
    MShape* answer = nullptr;
    switch (f.representation) {
    case EquivalentBatchDiagram:
        makeBatchDiagrams(f.multiplierKind, f.provideMode, d, c, termA, termB, firstLabel, secondLabel, work, answer);
        break;
    case EquivalentTapeDiagram: {
        MMathList givenLabels, targetLabels;
        givenLabels.append(MMathObject(MExpression(d)));
        targetLabels.append(MMathObject(MExpression(c)));
        makeRatioTapeDiagrams(false, false, false, false, f.multiplierKind, f.provideMode, givenLabels, targetLabels,
            termA, termB, firstLabel, secondLabel, work, answer);
        break;
    }
    case EquivalentDoubleNumberLine:
        makeDoubleNumberLineDiagrams(
            f.provideMode, d, c, termA, termB, firstLabel, secondLabel, false, false, false, true, true, work, answer);
        break;
    case EquivalentTable:
        makeRatioTableDiagrams(f.provideMode, d, c, termA, termB, firstLabel, secondLabel, work, answer);
        break;
    // The graph is given the finished terms as well as the base: base 2:3 with scales 1 and 4
    // passes 2, 3 and 8, 12.
    default:
        makeRatioGraphDiagrams(f.provideMode, false, MExpression(a * d), MExpression(b * d), MExpression(a * c),
            MExpression(b * c), termA, termB, firstLabel, secondLabel, work, answer);
        break;
    }
    // The builders return raw pointers through work and answer. Wrapping them here hands their
    // ownership to placeRatioRepresentation, so they must not be used or deleted afterwards.
    placeRatioRepresentation(*m_current, m_questionContent, f.provideMode, std::unique_ptr<MShape>(work),
        std::unique_ptr<MShape>(answer));
}

void MRatiosEquivalentGenerator::buildQuestion(bool answerOnly)
{
    int a = 0, b = 0, d = 0, c = 0;
    bool drawn = false;
    // Base and scales are redrawn together until all four terms fit. If either helper gives up,
    // the loop ends with drawn still false and the question is restarted.
    for (int attempt = 0; attempt < kMaxKitDraws && !drawn; ++attempt) {
        if (!pickCoprimePair(a, b, false) || !drawScales(d, c))
            break;
        // Base 2:5 with scales 1 and 7 is rejected because 5 * 7 = 35, while scales 1 and 5 pass
        // with 10 and 25.
        drawn = a * d < kEquivalentTermLimit && b * d < kEquivalentTermLimit && a * c < kEquivalentTermLimit
            && b * c < kEquivalentTermLimit;
    }
    if (!drawn) {
        requestRestart();
        return;
    }
    const int a1 = a * d, b1 = b * d, a2 = a * c, b2 = b * c;
    const MExpression m = equivalentMultiplier(c, d);
    scenario = randomEnabledOption3(fields.usePlainLanguage, fields.usePaint, fields.useRecipes);

    // The signature has to be complete before repeatsHeldQuestion is asked. It holds the four
    // terms, the representation and the scenario, but not the drawn names or nouns, so the same
    // numbers in the same kind of story count as a repeat even with other words.
    m_signatureInts = { qint32(MExpression::hash(MExpression(a1))), qint32(MExpression::hash(MExpression(b1))),
        qint32(MExpression::hash(MExpression(a2))), qint32(MExpression::hash(MExpression(b2))),
        fields.representation + 1, scenario };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // Stored before questionText runs: recipeText compares the base terms, and its missing-term
    // sentence compares the scales. makeWrongAnswer reads them later.
    baseFirst = MExpression(a);
    baseSecond = MExpression(b);
    givenScale = d;
    targetScale = c;
    // The order of these three steps matters. The text chooses the nouns, the answer uses them as
    // units and the diagram uses them as labels.
    m_questionContent.setText(
        questionText(a1, b1, a2, b2, m), theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = answerFor(m, a2, b2);
    attachRepresentation(a, b, d, c);

    // The space depends on the answer, so it is set after m_answerContent has been filled.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MRatiosEquivalentGenerator::makeWrongAnswer()
{
    int a = 0, b = 0, d = givenScale, c = targetScale;
    baseFirst.asInteger(a);
    baseSecond.asInteger(b);
    // One half of the key is kept and the other redrawn. From base 2:3 and scales 1 and 4, with
    // the key 8:12, a new target scale of 5 gives 10:15, and a new base 3:5 gives 12:20. At the
    // draw cap an empty list is returned.
    const bool drawn = randomInt(0, 1) == 1 ? drawScales(d, c) : pickCoprimePair(a, b, false);
    if (!drawn)
        return {};
    // A ratio whose two terms are numbers the question writes (9 cups and 3 teaspoons for a
    // recipe of 9 cups made 3 times) is the one choice a student matches to the story without
    // solving, unless the key's terms are such numbers too.
    if (fields.complexity == EquivalentFindRatio || fields.complexity == EquivalentSimplify) {
        // a and b may hold a redrawn base by now, so the question's own base is read again from
        // the members.
        int keyA = 0, keyB = 0;
        baseFirst.asInteger(keyA);
        baseSecond.asInteger(keyB);
        const auto written = [this, keyA, keyB](int term) {
            // Besides its two given terms, the question prints the multiplier as a plain whole
            // number just when it asks for the equivalent ratio and the given scale is 1.
            const bool wholeMultiplier = fields.complexity == EquivalentFindRatio && givenScale == 1;
            return term == keyA * givenScale || term == keyB * givenScale || (wholeMultiplier && term == targetScale);
        };
        // Take base 1:2 made 4 times: the question writes 1, 2 and 4, and the key is 4:8. A
        // redrawn scale of 2 gives 2:4, both of them written numbers, while the key's 8 is not, so
        // that choice is refused.
        if (written(a * c) && written(b * c) && !(written(keyA * targetScale) && written(keyB * targetScale))) {
            refuseRepeatedWrongAnswer();
            return {};
        }
    }
    return answerFor(equivalentMultiplier(c, d), a * c, b * c);
}

void MRatiosEquivalentGenerator::setDirections()
{
    // The row is the representation code less one, and the column is the provide mode, nothing or
    // a work area. A table with a work area, code 4 and mode 1, reads row 3, column 1. New
    // representations need a row here and in kProvided, in code order.
    static const char* const kPhrases[5][2] = {
        { "sketch a batch diagram to represent the equivalent ratios",
            "complete the batch diagram to represent the equivalent ratios" },
        { "sketch a tape diagram to represent the equivalent ratios",
            "complete the tape diagram to represent the equivalent ratios" },
        { "sketch a double number line to represent the equivalent ratios",
            "complete the double number line to represent the equivalent ratios" },
        { "create a table to represent the equivalent ratios", "complete the table to represent the equivalent ratios" },
        { "plot points on a graph to represent the equivalent ratios",
            "plot points on the graph to represent the equivalent ratios" },
    };
    static const char* const kProvided[5] = {
        "A batch diagram representing the equivalent ratios is provided.",
        "A tape diagram representing the equivalent ratios is provided.",
        "A double number line representing the equivalent ratios is provided.",
        "A table representing the equivalent ratios is provided.",
        "A graph representing the equivalent ratios is provided.",
    };
    const qint32 representation = fields.representation;
    const qint32 provide = fields.provideMode;
    CString text("Solve each ratio problem.");
    // The range check keeps the index within the five rows. Without a representation the general
    // sentence stands alone.
    if (representation >= EquivalentBatchDiagram && representation <= EquivalentGraph) {
        if (provide == ProvideNothing || provide == ProvideWorkArea)
            text = CString("For each problem, ") + kPhrases[representation - 1][provide]
                + " and then solve the ratio problem.";
        else
            text += CString("  ") + kProvided[representation - 1];
    }
    setGeneratedDirections(text);
    setDescription("Equivalent Ratios");
}

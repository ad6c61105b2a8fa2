/*
 * Builds questions that compare two ratios, from the random draw to the answer choices and the
 * optional figure. buildQuestion draws the outcome, the ratios and the scenario, drops a repeat,
 * and then passes one Story and one Pair through the text, the choices and the representation. The
 * outcome and the flip flag, which asks for the lesser ratio, together decide the right answer. A
 * draw that fails requests a restart and returns at once. The text has to be set before the figure
 * is attached, and the answer before the space after the question is measured.
 */
#include "generators/ratios/MRatiosCompareGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/ratios/RatioTopicSteps.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/ratios/RatioComparisons.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include "kit/words/WordProblemVocabulary.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <memory>

ZV_IMPLEMENT_SERIAL(MRatiosCompareGenerator, "CObject", 1)

namespace {

// Narrowed to 32 bits to fit the signature list, where it stands in for the term when questions
// are compared for repeats.
qint32 compareHash(const MExpression& term) { return static_cast<qint32>(MExpression::hash(term)); }

CString compareCount(const MExpression& count) { return wordProblemNumberText(count, false); }

// The unit word of a count: singular for one, else plural.
CString compareWord(const MExpression& count, const CString& singular, const CString& plural)
{
    CString word;
    pluralFor(count, singular, plural, word);
    return word;
}

// x : y as the text markup writes it, each term as math.
CString compareRatioText(const MExpression& x, const MExpression& y)
{
    return makeRatioList(x, y, RatioColon).toDescriptionText();
}

// Names one term of one side, such as "1st ratio's 2nd term" in the plain scenario, for the
// captions of the figures.
CString compareLabel(const CString& name, const CString& termWords) { return makePossessive(name) + " " + termWords; }

} // namespace

MRatiosCompareGenerator::MRatiosCompareGenerator()
    : MTopicGenerator(kRatiosCompareTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Fills only the words that the scenario's text and labels use, and leaves the rest of the story
// empty. The two names are not drawn here; buildQuestion has already set them.
bool MRatiosCompareGenerator::drawStory(int scenario, Story& s) const
{
    switch (scenario) {
    case CollectionsScenario: {
        CString containers, pronoun, verbPlural;
        // A negative result means no words were found, and this is the one scenario that can
        // return false. The plural container, the pronoun and the plural verb are required by the
        // picker but not used in the text.
        return pickCollectionWords(s.container, containers, pronoun, s.verb, verbPlural, s.firstSingular,
                   s.secondSingular, s.firstPlural, s.secondPlural, true)
            >= 0;
    }
    case PaintScenario:
        pickPaintTint(s.mixed, s.firstSingular, s.secondSingular, s.firstPlural, s.secondPlural);
        return true;
    case RecipesScenario: {
        CString drinkAgain;
        pickDrinkMix(s.drink, drinkAgain, s.firstSingular, s.firstPlural, s.secondSingular, s.secondPlural, s.flavour);
        return true;
    }
    default:
        // Bare ratios need no singular words: the labels name terms, never a count of them.
        s.firstPlural = "1st term";
        s.secondPlural = "2nd term";
        return true;
    }
}

CString MRatiosCompareGenerator::questionText(int scenario, const Story& s, const Pair& p, bool flip) const
{
    // With equivalent pairs allowed, the text first asks whether the two are the same, and that
    // wording must match the three choices makeChoices sets up.
    const bool sameAsked = fields.allowEquivalent != 0;
    const auto count = [](const MExpression& x) { return compareCount(x); };
    const auto first = [&s](const MExpression& x) { return compareWord(x, s.firstSingular, s.firstPlural); };
    const auto second = [&s](const MExpression& x) { return compareWord(x, s.secondSingular, s.secondPlural); };
    switch (scenario) {
    case CollectionsScenario:
        // The arguments must follow the order of the placeholders: seven words for each person,
        // then five for the closing question. The temporaries behind data() live until the end of
        // the full expression, so the text has to be formatted within this one call.
        return formatString("%s %s %s %s %s and %s %s.  %s %s %s %s %s and %s %s.  %s %s has the %s ratio of %s to %s?",
            makePossessive(s.name1).data(), s.container.data(), s.verb.data(), count(p.r1a).data(),
            first(p.r1a).data(), count(p.r1b).data(), second(p.r1b).data(), makePossessive(s.name2).data(),
            s.container.data(), s.verb.data(), count(p.r2a).data(), first(p.r2a).data(), count(p.r2b).data(),
            second(p.r2b).data(), sameAsked ? "Are the ratios equivalent?  If not, whose" : "Whose",
            s.container.data(), flip ? "lesser" : "greater", s.firstPlural.data(), s.secondPlural.data());
    // A greater ratio of the first paint to the second reads as darker, just as it reads as
    // stronger for recipes, so flip turns all of these words the same way.
    case PaintScenario:
        return formatString("%s mixed %s %s with %s %s to make %s.  %s also made %s by mixing %s %s with %s %s.  "
                            "%s mixture is a %s color?",
            s.name1.data(), count(p.r1a).data(), first(p.r1a).data(), count(p.r1b).data(), second(p.r1b).data(),
            s.mixed.data(), s.name2.data(), s.mixed.data(), count(p.r2a).data(), first(p.r2a).data(),
            count(p.r2b).data(), second(p.r2b).data(),
            sameAsked ? "Will the mixtures look the same?  If not, whose" : "Whose", flip ? "lighter" : "darker");
    case RecipesScenario:
        return formatString("%s %s recipe calls for %s %s and %s %s.  %s %s recipe calls for %s %s and %s %s.  "
                            "%s %s will have a %s %s flavor?",
            makePossessive(s.name1).data(), s.drink.data(), count(p.r1a).data(), first(p.r1a).data(),
            count(p.r1b).data(), second(p.r1b).data(), makePossessive(s.name2).data(), s.drink.data(),
            count(p.r2a).data(), first(p.r2a).data(), count(p.r2b).data(), second(p.r2b).data(),
            sameAsked ? "Will the recipes taste the same?  If not, whose" : "Whose", s.drink.data(),
            flip ? "weaker" : "stronger", s.flavour.data());
    default:
        return formatString("%s ratio is %s? %s or %s", sameAsked ? "Are the ratios equivalent?  If not, which" : "Which",
            flip ? "lesser" : "greater", compareRatioText(p.r1a, p.r1b).data(), compareRatioText(p.r2a, p.r2b).data());
    }
}

// Sets m_answerContent and registers the wrong choices, using the same outcome and flip as the
// question text; passing different values would mark the wrong side as correct.
void MRatiosCompareGenerator::makeChoices(int scenario, const Story& s, const Pair& p, int outcome, bool flip)
{
    const bool sameAsked = fields.allowEquivalent != 0;
    const auto subject = [&](bool firstRatio) {
        MMathList choice;
        // The prefix answers the first half of the two-part question, so a full choice reads "No,
        // " followed by the ratio or the owner.
        if (sameAsked)
            choice.append(MMathObject(CString("No, ")));
        // Bare ratios have no owner to name, so the choice shows the ratio itself.
        if (scenario == PlainScenario)
            choice.appendList(firstRatio ? makeRatioList(p.r1a, p.r1b, RatioColon) : makeRatioList(p.r2a, p.r2b, RatioColon));
        else
            choice.append(MMathObject(makePossessive(firstRatio ? s.name1 : s.name2)));
        return choice;
    };
    const MMathList yes(MMathObject(CString("Yes")));
    MMathList others[2];
    // buildQuestion lets this outcome into the draw only when allowEquivalent is set, so "Yes" is
    // the answer only where it is also offered.
    if (outcome == RatiosEquivalent) {
        m_answerContent = yes;
        others[0] = subject(true);
        others[1] = subject(false);
    } else {
        // Asking for the lesser ratio turns the greater one into the wrong choice.
        const bool firstAnswers = (outcome == FirstRatioGreater) != flip;
        // With 3 : 4 against 1 : 2 the first ratio is greater: unflipped, the test gives true and
        // the first answers; flipped, it gives false and the second does.
        m_answerContent = subject(firstAnswers);
        others[0] = subject(!firstAnswers);
        others[1] = yes;
    }
    // One candidate completes the two-choice question and two complete the three-choice one, in
    // step with m_choiceCount.
    addCandidate(others[0]);
    if (sameAsked)
        addCandidate(others[1]);
}

void MRatiosCompareGenerator::attachRepresentation(const Story& s, const Pair& p)
{
    const RatiosCompareFields& f = fields;
    if (f.representation == CompareNoRepresentation)
        return;
    const CString l1 = compareLabel(s.name1, s.firstPlural);
    const CString l2 = compareLabel(s.name1, s.secondPlural);
    const CString l3 = compareLabel(s.name2, s.firstPlural);
    const CString l4 = compareLabel(s.name2, s.secondPlural);
    // The makers hand back both figures through these raw pointers, which are wrapped in
    // unique_ptr at the end; a return added in between would have to free them.
    MShape* work = nullptr;
    MShape* answer = nullptr;
    switch (f.representation) {
    case CompareDoubleNumberLines:
        // Lines, tables and the graph step from the base terms a to d by the multipliers m1 and
        // m2, whereas the worked methods below start from the ratios as shown in the question.
        makeDoubleNumberLineComparison(f.provide, p.m1, p.m2, l1, l2, l3, l4, p.a, p.b, p.c, p.d, work, answer);
        break;
    case CompareTables:
        makeTableComparison(f.provide, p.m1, p.m2, l1, l2, l3, l4, p.a, p.b, p.c, p.d, work, answer);
        // Runs while the figures are still plain pointers, since it may rearrange both to suit the
        // page's drawing width.
        stackTableComparisonToFit(work, answer, theGlobalObject.document().pageDrawingWidth());
        break;
    case CompareGraph:
        makeGraphComparison(f.provide, p.m1, p.m2, s.name1, s.name2, s.firstPlural, s.secondPlural, p.a, p.b, p.c,
            p.d, work, answer);
        break;
    case CompareCommonDenominator:
        makeCommonDenominatorComparison(f.provide, s.name1, s.name2, s.firstPlural, s.secondPlural, l1, l2, l3, l4,
            p.r1a, p.r1b, p.r2a, p.r2b, work, answer);
        break;
    case CompareLcm:
        makeLcmComparison(f.provide, s.name1, s.name2, s.firstPlural, s.secondPlural, l1, l2, l3, l4, p.r1a, p.r1b,
            p.r2a, p.r2b, work, answer);
        break;
    default:
        makeDecimalDivisionComparison(f.provide, s.name1, s.name2, s.firstPlural, s.secondPlural, l1, l2, l3, l4,
            p.r1a, p.r1b, p.r2a, p.r2b, work, answer);
        break;
    }
    // Ownership of both figures passes on here, and the question content goes along with them,
    // which is why its text must already be in place.
    placeRatioRepresentation(
        *m_current, m_questionContent, f.provide, std::unique_ptr<MShape>(work), std::unique_ptr<MShape>(answer));
}

void MRatiosCompareGenerator::buildQuestion(bool answerOnly)
{
    const RatiosCompareFields& f = fields;
    m_choiceCount = f.allowEquivalent ? 3 : 2;

    // The middle outcome, equivalent ratios, takes part only if the option allows it; the other
    // two are always possible.
    const int outcome = randomEnabledOption3(true, f.allowEquivalent != 0, true);
    const bool flip = randomChance(50);
    Pair p;
    if (!chooseComparedRatios(outcome, p.r1a, p.r1b, p.r2a, p.r2b, p.a, p.b, p.c, p.d, p.m1, p.m2, f.complexity)) {
        requestRestart();
        return;
    }
    // At least one flag is set here because the option rules switch the plain scenario on when all
    // four are off.
    const int scenario = randomEnabledOption4(
        f.scenarioPlain != 0, f.scenarioCollections != 0, f.scenarioPaint != 0, f.scenarioRecipes != 0);

    // Neither flip nor the names enter the signature, so the same two ratios asked once for the
    // greater and once for the lesser count as a repeat.
    m_signatureInts = { compareHash(p.r1a), compareHash(p.r1b), compareHash(p.r2a), compareHash(p.r2b),
        f.representation, scenario };
    // Checked before any names or words are drawn, so a repeat is dropped without spending work on
    // a story.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    Story s;
    if (scenario == PlainScenario) {
        s.name1 = "1st ratio";
        s.name2 = "2nd ratio";
    } else if (!pickTwoNames(s.name1, s.name2)) {
        requestRestart();
        return;
    }
    if (!drawStory(scenario, s)) {
        requestRestart();
        return;
    }

    m_questionContent.setText(
        questionText(scenario, s, p, flip), theGlobalObject.document().pageDrawingWidth(), nullptr);
    makeChoices(scenario, s, p, outcome, flip);
    attachRepresentation(s, p);

    // A free response leaves room for the written answer, with or without a figure to work on.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

MMathList MRatiosCompareGenerator::makeWrongAnswer()
{
    requestRestart();
    return MMathList(MMathObject(CString()));
}

void MRatiosCompareGenerator::setDirections()
{
    // Rows follow the representation minus one, and the columns are indexed directly by provide:
    // nothing provided, then a work area. Reordering either enumeration would pick the wrong
    // sentence.
    static const char* const kTasks[3][2] = {
        { "sketch two double number lines to represent the two ratios",
            "complete the double number lines to represent the two ratios" },
        { "create two tables to represent the two ratios", "complete the tables to represent the two ratios" },
        { "plot points on a graph to represent the two ratios", "plot points on the graph to represent the two ratios" },
    };
    static const char* const kProvided[3] = {
        "Two double number lines representing the two ratios are provided.",
        "Two tables representing the two ratios are provided.",
        "A graph representing the two ratios is provided.",
    };
    const qint32 representation = fields.representation;
    const qint32 provide = fields.provide;
    CString text("Solve each ratio problem.");
    // Only lines, tables and the graph have wording here; with no representation or a worked
    // method the general sentence stands alone.
    if (representation >= CompareDoubleNumberLines && representation <= CompareGraph) {
        // Tables with a work area give "For each problem, complete the tables to represent the two
        // ratios and then solve the ratio problem." A full representation keeps the general
        // sentence and adds that the tables are provided.
        if (provide == ProvideNothing || provide == ProvideWorkArea)
            text = CString("For each problem, ") + kTasks[representation - 1][provide]
                + " and then solve the ratio problem.";
        else
            text += CString("  ") + kProvided[representation - 1];
    }
    setGeneratedDirections(text);
    setDescription("Comparing Ratios");
}

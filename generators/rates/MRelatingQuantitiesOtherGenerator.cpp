/*
 * Makes word problems on linear, inverse, squaring and exponential relationships, with the right
 * answer and wrong choices. buildQuestion draws a relationship and a story, and makeScenario turns
 * the story into text and equation while storing its letters, units, numbers and inputs in
 * members. Right and wrong answers are both rendered by makeAnswerList from those members.
 * makeWrongAnswer therefore needs a finished buildQuestion, which also starts the list of formulas
 * already offered that each accepted wrong formula joins.
 */
#include "generators/rates/MRelatingQuantitiesOtherGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/IndefiniteArticle.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/values/QuestionValues.h"
#include "kit/values/ValueForm.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/ExpressionValues.h"

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MRelatingQuantitiesOtherGenerator, "CObject", 1)

namespace {

// The word problems, by number; the relationship slot decides which may be drawn.
enum RelatingScenario : int
{
    // buildQuestion draws a story by range, so the stories of one relationship must keep
    // neighbouring numbers: 0 to 3 linear, 4 and 5 inverse, 6 and 7 squaring, 8 and 9 doubling, 10
    // the halving ball.
    DiceLinear = 0,
    CarWash = 1,
    SalePrice = 2,
    Charity = 3,
    Quilt = 4,
    ArcadeTokens = 5,
    SquareArea = 6,
    DiceSquare = 7,
    InvasiveBugs = 8,
    Basketball = 9,
    SuperBall = 10
};

// The linear screen accepts the form x + B at once for every number drawn; this only keeps a
// wrong answer from looping on settings no build makes.
constexpr int kMaxWrongFormulaDraws = 100;

// Built from two integers, so formulas carry one half as a quotient and not as a rounded decimal.
MExpression relatingHalf()
{
    return exprval::quotient(MExpression(1), MExpression(2));
}

// Six consecutive whole numbers: a first value of 7 gives 7 to 12.
RelationshipInputs relatingRun(int first)
{
    RelationshipInputs inputs;
    for (int i = 0; i < 6; ++i)
        inputs[size_t(i)] = MExpression(first + i);
    return inputs;
}

CString relatingInputText(const MExpression& value)
{
    CString text;
    value.toInputText(text);
    return text;
}

} // namespace

MRelatingQuantitiesOtherGenerator::MRelatingQuantitiesOtherGenerator()
    : MTopicGenerator(kRelatingQuantitiesOtherTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Works in three steps whose order matters. The first switch draws the numbers and fills the
// members, the second words the story around the finished equation, and the third adds the task.
// The lead of the second step breaks off at "use the equation to", so each ending has to continue
// that sentence.
CString MRelatingQuantitiesOtherGenerator::makeScenario(int scenario, MEquation& equation)
{
    CString name, pronoun, possessive;
    // Drawn for every story, though only the car wash and the charity speak of a person.
    randomPerson(name, pronoun, possessive);
    const CString pronounCapital = capitalizeFirst(pronoun);
    // These members still hold the previous question's values. The cases below set only what
    // differs from these defaults: dice scores have no unit, several stories add no constant, and
    // the inputs 1 to 6 suit most of them. The coefficient and the asked value have no default
    // here, so a new case must set both.
    unitText = CString();
    unitSingular = CString();
    constant = MExpression(0);
    tableX = relatingRun(1);
    // The story's numbers outlive the first switch because the wording in the second one needs
    // them.
    int h = 0, start = 0, total = 0;
    bool orientation = false;
    CString dieWord;
    CString lengthUnit;
    MExpression formula;
    const auto letters = [this](const char* x, const char* xWords, const char* y, const char* yWords) {
        xVariable = x;
        xLabel = xWords;
        yVariable = y;
        yLabel = yWords;
    };
    const auto units = [this](const CString& one, const CString& many) {
        unitSingular = one;
        unitText = many;
    };
    const auto inputSet = [this, &total]() {
        // Each set holds divisors of its own last entry, which is also the total, so every table
        // cell comes out whole: 36 divided by 1, 2, 4, 9, 18 and 36 gives 36, 18, 9, 4, 2 and 1.
        static const int kSets[3][6] = { { 1, 2, 4, 8, 16, 32 }, { 1, 2, 4, 9, 18, 36 }, { 1, 2, 6, 8, 24, 48 } };
        // About a third each: 33 percent for the first set, then half of the remaining 67 for each
        // of the others.
        const int set = randomChance(33) ? 0 : randomChance(50) ? 1 : 2;
        for (int i = 0; i < 6; ++i)
            tableX[size_t(i)] = MExpression(kSets[set][i]);
        total = kSets[set][5];
        coefficient = MExpression(total);
        // Never the first or last entry, so the output is a whole number of the middle four.
        xValue = tableX[size_t(randomInt(1, 4))];
    };
    switch (scenario) {
    // Doubling with 5 added turns a roll of 4 into 2 x 4 + 5 = 13. The asked roll stays within the
    // faces of a die, as does the default table.
    case DiceLinear: {
        letters("n", "number on die", "s", "score");
        h = randomInt(3, 9);
        const bool doubled = randomChance(50);
        dieWord = doubled ? "double" : "triple";
        coefficient = MExpression(doubled ? 2 : 3);
        constant = MExpression(h);
        formula = exprval::sum(exprval::product(coefficient, MExpression("n")), constant);
        xValue = MExpression(randomInt(1, 6));
        break;
    }
    case CarWash: {
        letters("c", "cars", "d", "dollars");
        units("dollar", "dollars");
        start = randomInt(10, 20);
        const int rate = randomInt(10, 20);
        coefficient = MExpression(rate);
        constant = MExpression(start);
        formula = exprval::sum(exprval::product(coefficient, MExpression("c")), constant);
        xValue = MExpression(randomInt(2, 10));
        // The inputs start at 0 cars, so the first cell shows the starting money itself.
        tableX = relatingRun(0);
        break;
    }
    // The discount is kept as a positive constant although the formula subtracts it, so the wrong
    // formulas that add the constant raise the price. Inputs begin 5 above the discount: 8 dollars
    // off gives regular prices 13 to 18 and sale prices 5 to 10.
    case SalePrice:
        letters("r", "regular price", "s", "sale price");
        units("dollar", "dollars");
        h = randomInt(2, 9);
        coefficient = MExpression(1);
        constant = MExpression(h);
        formula = exprval::difference(exprval::product(coefficient, MExpression("r")), constant);
        xValue = MExpression(randomInt(h + 5, h + 10));
        tableX = relatingRun(h + 5);
        break;
    case Charity:
        letters("w", "weeks", "d", "dollars");
        units("dollar", "dollars");
        h = randomInt(2, 5);
        // At least 5 + 6 H, so the balance stays above zero for weeks 0 to 5.
        start = randomInt(5, 25) + 6 * h;
        // The coefficient carries the sign of the change while the formula subtracts a positive
        // product. With 4 dollars a week and 30 at the start the equation is 30 - 4w, which leaves
        // 10 at week 5.
        coefficient = MExpression(-h);
        constant = MExpression(start);
        formula = exprval::difference(constant, exprval::product(MExpression(h), MExpression("w")));
        xValue = MExpression(randomInt(2, 5));
        tableX = relatingRun(0);
        break;
    case Quilt:
        // Decides which side is the input. The choice is needed again below for the wording of the
        // story and of the task.
        orientation = randomInt(0, 1) == 1;
        if (orientation)
            letters("w", "width", "l", "length");
        else
            letters("l", "length", "w", "width");
        units("foot", "feet");
        inputSet();
        // The input letter is read back from the member, so one line serves both orientations; the
        // letters must be set before it.
        formula = exprval::quotient(coefficient, MExpression(xVariable.data()));
        break;
    case ArcadeTokens:
        letters("g", "number of guests", "t", "tokens per guest");
        units("token", "tokens");
        inputSet();
        formula = exprval::quotient(coefficient, MExpression("g"));
        break;
    case SquareArea:
        letters("s", "side length", "A", "area");
        // The question names the unit of length, the answer the unit of area.
        lengthUnit = randomLengthUnit();
        units(lengthUnit + "²", lengthUnit + "²");
        coefficient = MExpression(1);
        formula = exprval::power(MExpression("s"), MExpression(2));
        xValue = MExpression(randomInt(2, 10));
        break;
    case DiceSquare:
        letters("n", "number on die", "s", "score");
        h = randomInt(3, 9);
        coefficient = MExpression(1);
        constant = MExpression(h);
        formula = exprval::sum(exprval::power(MExpression("n"), MExpression(2)), constant);
        xValue = MExpression(randomInt(1, 6));
        break;
    // Week 1 has two bugs, so the power needs no factor in front: 2 to the power 1 is 2, and week
    // 3 gives 8.
    case InvasiveBugs:
        letters("w", "week", "b", "number of bugs");
        units("bug", "bugs");
        coefficient = MExpression(1);
        formula = exprval::power(MExpression(2), MExpression("w"));
        xValue = MExpression(randomInt(2, 6));
        break;
    case Basketball:
        letters("s", "shot number", "d", "distance");
        units("foot", "feet");
        coefficient = MExpression(1);
        formula = exprval::power(MExpression(2), MExpression("s"));
        // The first shot is from 2 feet and the distance doubles, so shot number s is from 2 to
        // the power s. The asked shot stops at 5, a distance of 32 feet.
        xValue = MExpression(randomInt(2, 5));
        break;
    default: {
        letters("b", "bounce number", "h", "height");
        units("inch", "inches");
        h = randomInt(1, 3);
        // A multiple of 64 stays whole through the six bounces of the table: 192 inches gives 96,
        // 48, 24, 12, 6 and 3.
        total = 64 * h;
        coefficient = MExpression(total);
        formula = exprval::product(coefficient, exprval::power(relatingHalf(), MExpression("b")));
        xValue = MExpression(randomInt(2, 6));
        break;
    }
    }
    equation = MEquation(MExpression(yVariable.data()), formula);

    // Decides which form of the lead is used. The equation's text is passed last in either case:
    // the form that asks for an equation has no place for it, and the other ends with it. A new
    // lead has to keep that order of arguments.
    const bool provided = fields.equationProvidedIndex == RelatingEquationProvided;
    const CString stated = equation.toDescriptionText();
    // Each lead in its two forms: the equation to write, or the equation stated last.
    const auto lead = [&](const char* write, const char* given) { return provided ? given : write; };
    CString text;
    switch (scenario) {
    case DiceLinear:
    case DiceSquare: {
        const char* rule = scenario == DiceLinear ? "%s the number on the die and then add %d"
                                                  : "square the number on the die and then add %d";
        // The two rules take different arguments, a word and a number for the linear one and a
        // number alone for the square, so each has its own call.
        const CString ruleText = scenario == DiceLinear ? formatString(rule, dieWord.data(), h) : formatString(rule, h);
        text = formatString(lead("To play a dice game, you roll one die.  To determine your score, %s.  Write an "
                                 "equation to calculate the score ([s]) from the number on the die ([n]).  Then, use "
                                 "the equation to",
                                "To play a dice game, you roll one die.  To determine your score, %s.  The equation "
                                "to calculate the score ([s]) from the number on the die ([n]) is %s.  Use the "
                                "equation to"),
            ruleText.data(), stated.data());
        break;
    }
    case CarWash: {
        // The hourless rate was local to its case above, so it is read back from the coefficient.
        int rate = 0;
        coefficient.asInteger(rate);
        text = formatString(lead("%s starts with %d dollars.  %s earns %d dollars for each car %s washes.  Write an "
                                 "equation to determine how many dollars ([d]) %s will have after washing a number of "
                                 "cars ([c]).  Then, use the equation to",
                                "%s starts with %d dollars.  %s earns %d dollars for each car %s washes.  The "
                                "equation to determine how many dollars ([d]) %s will have after washing a number of "
                                "cars ([c]) is %s.  Use the equation to"),
            name.data(), start, pronounCapital.data(), rate, pronoun.data(), pronoun.data(), stated.data());
        break;
    }
    case SalePrice:
        text = formatString(lead("A store is having a one-day sale.  The sale price for all items is %d dollars less "
                                 "than the regular price.  Write an equation to determine the sale price ([s]) from "
                                 "the regular price ([r]).  Then, use the equation to",
                                "A store is having a one-day sale.  The sale price for all items is %d dollars less "
                                "than the regular price.  The equation to determine the sale price ([s]) from the "
                                "regular price ([r]) is %s.  Use the equation to"),
            h, stated.data());
        break;
    case Charity:
        text = formatString(lead("%s starts with %d dollars at week 0.  %s donates %d dollars a week to a charity.  "
                                 "Write an equation to determine how many dollars ([d]) %s will have after a number "
                                 "of weeks ([w]).  Then, use the equation to",
                                "%s starts with %d dollars at week 0.  %s donates %d dollars a week to a charity.  "
                                "The equation to determine how many dollars ([d]) %s will have after a number of "
                                "weeks ([w]) is %s.  Use the equation to"),
            name.data(), start, pronounCapital.data(), h, pronoun.data(), stated.data());
        break;
    case Quilt: {
        // The unknown side is named first, the given one second, in step with the letters chosen
        // above.
        const char* relation = orientation ? "the length ([l]) of the quilt is related to its width ([w])"
                                           : "the width ([w]) of the quilt is related to its length ([l])";
        const CString opening = formatString("You have %d square feet of material to make a rectangular quilt. You "
                                             "want to experiment with different lengths and widths.",
            total);
        text = provided ? formatString("%s The equation to show how %s is %s.  Use the equation to", opening.data(),
                   relation, stated.data())
                        : formatString("%s  Write an equation to show how %s.  Then, use the equation to",
                            opening.data(), relation);
        break;
    }
    case ArcadeTokens:
        text = formatString(lead("You are planning a party at an arcade and have a total of %d game tokens for your "
                                 "guests.  You are not yet sure how many guests will come.  You want to ensure that "
                                 "all guests get the same number of tokens.  Write an equation to determine how many "
                                 "tokens ([t]) each guest will get based on how many guests ([g]) come.  Then, use "
                                 "the equation to",
                                "You are planning a party at an arcade and have a total of %d game tokens for your "
                                "guests.  You are not yet sure how many guests will come.  You want to ensure that "
                                "all guests get the same number of tokens.  The equation to determine how many tokens "
                                "([t]) each guest will get based on how many guests ([g]) come is %s.  Use the "
                                "equation to"),
            total, stated.data());
        break;
    case SquareArea:
        text = formatString(lead("Write an equation to show how the area ([A]) of a square is related to the side "
                                 "lengths ([s]).  Then, use the equation to",
                                "The equation to show how the area ([A]) of a square is related to the side lengths "
                                "([s]) is %s.  Use the equation to"),
            stated.data());
        break;
    case InvasiveBugs:
        text = formatString(lead("A population of invasive bugs doubles every week.  There are two bugs at week 1.  "
                                 "Write an equation to determine the number of bugs ([b]) at each week ([w]).  Then, "
                                 "use the equation to",
                                "A population of invasive bugs doubles every week.  There are two bugs at week 1.  "
                                "The equation to determine the number of bugs ([b]) at each week ([w]) is %s.  Use "
                                "the equation to"),
            stated.data());
        break;
    case Basketball:
        text = formatString(lead("In a basketball shooting contest, a participant must make the first shot from two "
                                 "feet from the basket.  If they make the shot, they must take the second shot from "
                                 "twice the distance.  The distance continues to double after each made shot until "
                                 "they miss.  Write an equation to determine the distance ([d]) for each shot ([s]).  "
                                 "Then, use the equation to",
                                "In a basketball shooting contest, a participant must make the first shot from two "
                                "feet from the basket.  If they make the shot, they must take the second shot from "
                                "twice the distance.  The distance continues to double after each made shot until "
                                "they miss.  The equation to determine the distance ([d]) for each shot ([s]) is %s.  "
                                "Use the equation to"),
            stated.data());
        break;
    default:
        text = formatString(lead("A super ball is dropped from %d inches high.  After each bounce, the ball reaches "
                                 "half of its previous height.  Write an equation to determine the bounce height ([h]) "
                                 "after a number of bounces ([b]).  Then, use the equation to",
                                "A super ball is dropped from %d inches high.  After each bounce, the ball reaches "
                                "half of its previous height.  The equation to determine the bounce height ([h]) "
                                "after a number of bounces ([b]) is %s.  Use the equation to"),
            total, stated.data());
        break;
    }

    // The table tasks name no asked value, so they share one ending for all stories. Only solving
    // for one value goes on to the endings by story.
    if (fields.task == RelatingCompleteTable)
        return formatString("%s complete the table.", text.data());
    if (fields.task == RelatingCompleteTableAndPlot)
        return formatString("%s complete the table.  Then, plot the points on the graph.", text.data());
    const CString value = relatingInputText(xValue);
    switch (scenario) {
    case DiceLinear:
    case DiceSquare:
        return formatString(
            "%s determine your score if you roll %s %s.", text.data(), indefiniteArticleFor(value).data(), value.data());
    case CarWash:
        return formatString("%s determine how many dollars %s will have after washing %s %s.", text.data(),
            pronoun.data(), value.data(), "cars");
    case SalePrice:
        return formatString(
            "%s determine the sale price of an item with a regular price of %s dollars.", text.data(), value.data());
    case Charity:
        return formatString("%s determine how many dollars %s will have after %s %s.", text.data(), pronoun.data(),
            value.data(), "weeks");
    case Quilt:
        return formatString(orientation ? "%s determine the length of a quilt with a width of %s feet."
                                        : "%s determine the width of a quilt with a length of %s feet.",
            text.data(), value.data());
    case ArcadeTokens:
        return formatString(
            "%s determine how many tokens each guest will get if %s guests show up.", text.data(), value.data());
    // Side lengths take the plain unit, while the stored unit of the answer is the squared one.
    case SquareArea:
        return formatString("%s determine the area of a square with side lengths of %s %s.", text.data(), value.data(),
            lengthUnit.data());
    case InvasiveBugs:
        return formatString("%s determine the number of bugs at week %s.", text.data(), value.data());
    case Basketball:
        return formatString("%s determine distance for shot number %s.", text.data(), value.data());
    default:
        return formatString("%s determine the bounce height after bounce number %s.", text.data(), value.data());
    }
}

// Renders an equation as an answer, right or wrong alike: inputs, letters and units come from the
// members and only the equation differs between choices.
MMathList MRelatingQuantitiesOtherGenerator::makeAnswerList(const MEquation& equation) const
{
    MMathList list;
    if (fields.task != RelatingSolveForOneValue) {
        // A table answer is one figure, filled by running the stored inputs through this equation.
        // The figure is released from its owning pointer as it goes into the list.
        list.appendShape(makeRelationshipAnswerFigure(
            fields.task, fields.equationProvidedIndex, equation, tableX, xVariable, yVariable)
                             .release());
        return list;
    }
    // Wrong formulas reach other amounts than the answer's: each choice takes its own number.
    const MExpression output = relationshipOutput(equation.right, xValue);
    MMathList value;
    value.append(MMathObject(output));
    value.append(MMathObject(" "));
    value.append(MMathObject(unitForAmount(output, unitSingular, unitText)));
    // A student who had to write the equation is shown it on a line above the value. One who was
    // given it gets the value alone, since repeating the equation would add nothing.
    if (fields.equationProvidedIndex == RelatingEquationNotProvided) {
        list.append(MMathObject(equation));
        list.appendLine(value);
        return list;
    }
    return value;
}

// Members are filled in a fixed order: makeScenario sets the inputs and numbers, the signature is
// taken from them, and only a question that is kept goes on to figures and to what the wrong
// answers need.
void MRelatingQuantitiesOtherGenerator::buildQuestion(bool answerOnly)
{
    const RelatingQuantitiesOtherFields& f = fields;
    // The exponential setting fills two slots, one for the doubling stories and one for the ball.
    // The ball has a slot of its own because its wrong formulas differ from the doubling ones.
    relationship = randomEnabledOption5(f.useLinear, f.useInverse, f.useQuadratic, f.useExponential, f.useExponential);
    // The ball is the starting value because its relationship reaches the default case, which
    // changes nothing.
    int scenario = SuperBall;
    switch (relationship) {
    case Linear:
        scenario = randomInt(DiceLinear, Charity);
        break;
    case Inverse:
        scenario = randomInt(Quilt, ArcadeTokens);
        break;
    case Quadratic:
        scenario = randomInt(SquareArea, DiceSquare);
        break;
    case Exponential:
        scenario = randomInt(InvasiveBugs, Basketball);
        break;
    default:
        break;
    }
    MEquation equation;
    const CString text = makeScenario(scenario, equation);

    const bool table = f.task != RelatingSolveForOneValue;
    // A table is represented by its first and last input, which is enough: the inputs are either a
    // consecutive run or one of three sets ending in 32, 36 and 48. The scenario number separates
    // stories with like formulas, such as the doubling bugs and the doubling distance, and the
    // hash of the right side brings in the drawn numbers.
    m_signatureInts = { qint32(MExpression::hash(table ? tableX.front() : xValue)),
        table ? qint32(MExpression::hash(tableX.back())) : 0, scenario, f.equationProvidedIndex,
        qint32(MExpression::hash(equation.right)), 0 };
    // A question the set holds already is refused anyway: skip its figures.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    m_questionContent.setText(text, theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = makeAnswerList(equation);
    // Starts the list anew with the right formula, which drops those of the previous question and
    // keeps the right one from being offered as wrong.
    offeredFormulas.assign(1, equation.right);
    // Both results are kept for judging wrong formulas later: the output when one value is asked,
    // the whole-number mark when a table is.
    answerOutput = relationshipOutput(equation.right, xValue);
    keyTableWhole = std::all_of(tableX.begin(), tableX.end(),
        [&equation](const MExpression& x) { return valueForm(relationshipOutput(equation.right, x)) == ValueForm::Whole; });
    if (table) {
        RelationshipFigurePair shapes = makeQuestionShapes(
            f.task, f.equationProvidedIndex, equation, tableX, xLabel, yLabel, xVariable, yVariable);
        // The figures are released from their owning pointers when they are passed to the current
        // question. Solving for one value needs none.
        m_current->setWorkShape(shapes.work.release());
        m_current->setAnswerShape(shapes.answer.release());
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

// Keeps linear mistakes plausible. A single output must be above 1, and every output of a table
// above -1. In the charity story with 4 dollars a week, the formula -4w gives -4 at week 1 and is
// refused.
bool MRelatingQuantitiesOtherGenerator::passesLinearScreen(const MExpression& formula) const
{
    if (fields.task == RelatingSolveForOneValue)
        return !expressionAtMost(relationshipOutput(formula, xValue), MExpression(1));
    for (const MExpression& x : tableX) {
        if (expressionAtMost(relationshipOutput(formula, x), MExpression(-1)))
            return false;
    }
    return true;
}

// Draws one typical mistake for the relationship and leaves it to makeWrongAnswer to judge
// duplicates and accidental hits on the answer. Only the linear branch can return false, after its
// cap of refused draws; the others accept their first draw.
bool MRelatingQuantitiesOtherGenerator::drawWrongFormula(MExpression& formula) const
{
    const MExpression x(xVariable.data());
    const MExpression& a = coefficient;
    const MExpression& b = constant;
    // Takes a tenth of the input away from the coefficient: 36 with an input of 4 gives 35.6.
    const auto aLessTenth = [&] { return exprval::difference(a, exprval::quotient(x, MExpression(10))); };
    switch (relationship) {
    case Linear:
        for (int draw = 0; draw < kMaxWrongFormulaDraws; ++draw) {
            // With a = 2, b = 5 and x = 4 the right value is 13, and the eight forms give 8, 9, 4,
            // 5, 20, 6, 22 and 11: a term left out, the two numbers exchanged, or both added to
            // the input.
            switch (randomInt(0, 7)) {
            case 0:
                formula = exprval::product(a, x);
                break;
            case 1:
                formula = exprval::sum(x, b);
                break;
            case 2:
                formula = x;
                break;
            case 3:
                formula = b;
                break;
            case 4:
                formula = exprval::product(b, x);
                break;
            case 5:
                formula = exprval::sum(x, a);
                break;
            case 6:
                formula = exprval::sum(exprval::product(b, x), a);
                break;
            default: {
                MExpression sum = exprval::sum(b, a);
                sum.transform(601, nullptr);
                formula = exprval::sum(x, sum);
                break;
            }
            }
            if (passesLinearScreen(formula))
                return true;
        }
        return false;
    case Inverse:
        // For 36 shared by 4 the right value is 9. The forms give 144, one ninth, 36, 40, 32 and
        // 35.6.
        switch (randomInt(0, 5)) {
        case 0:
            formula = exprval::product(a, x);
            break;
        case 1:
            formula = exprval::product(exprval::quotient(MExpression(1), a), x);
            break;
        case 2:
            formula = a;
            break;
        case 3:
            formula = exprval::sum(a, x);
            break;
        case 4:
            formula = exprval::difference(a, x);
            break;
        default:
            formula = aLessTenth();
            break;
        }
        return true;
    case Quadratic:
    case Exponential: {
        // An input of 5 gives 5, 10, 2.5, then 32 for the squaring relationship or 25 for the
        // doubling one, and 125. Squaring and doubling agree at 2 and 4, where both give 4 and 16;
        // makeWrongAnswer refuses such a hit when one value is asked.
        const int form = randomInt(0, 4);
        switch (form) {
        case 0:
            formula = x;
            break;
        case 1:
            formula = exprval::product(MExpression(2), x);
            break;
        case 2:
            formula = exprval::product(relatingHalf(), x);
            break;
        default:
            // The squaring relationship's wrong guess doubles; the doubling one's squares.
            if (form == 3 && relationship == Quadratic)
                formula = exprval::power(MExpression(2), x);
            else
                formula = exprval::power(x, MExpression(form == 3 ? 2 : 3));
            break;
        }
        return true;
    }
    default:
        // Dropped from 64 inches, the ball rises 8 after bounce 3. The forms give 3, 63.7, 1.5, 16
        // and 9.
        switch (randomInt(0, 4)) {
        case 0:
            formula = x;
            break;
        case 1:
            formula = aLessTenth();
            break;
        case 2:
            formula = exprval::product(relatingHalf(), x);
            break;
        case 3:
            // The bounces counted from the first: one halving too few.
            formula = exprval::product(a, exprval::power(relatingHalf(), exprval::difference(x, MExpression(1))));
            break;
        default:
            formula = exprval::power(x, MExpression(2));
            break;
        }
        return true;
    }
}

std::vector<MExpression> MRelatingQuantitiesOtherGenerator::spareWrongFormulas() const
{
    if (relationship != Quadratic)
        return {};
    // A square's four sides taken for its area, and the power's 2 added: the drawn mistakes
    // of a cube and a doubling reach far past a square of a long side (729 for a side of 9).
    const MExpression x(xVariable.data());
    // A side of 9 gets 36 and 11 beside the true 81. For a side of 4 the first formula gives 16,
    // the area itself, and for a side of 2 the second gives 4; the caller's test drops these.
    return { exprval::product(MExpression(4), x), exprval::sum(x, MExpression(2)) };
}

// Tells whether a wrong formula's results look like the key's, so that the kind of number does not
// give the right choice away. The flag adds the stricter demand on tables and has no effect when
// one value is asked.
bool MRelatingQuantitiesOtherGenerator::inAnswersForm(const MExpression& formula, bool keyWholeTable) const
{
    if (fields.task == RelatingSolveForOneValue)
        return inFormOf(relationshipOutput(formula, xValue), answerOutput);
    // A table's cells are many values of which some are fractions already; a root or an
    // unworked power among them is what stands out, and so does a fraction or a decimal in
    // a wrong table where the key's cells are all whole.
    for (const MExpression& x : tableX) {
        // A cell of the remaining form fails under either setting. A cell that is merely not whole
        // fails only when the caller asks for whole tables and the key's cells are whole.
        const ValueForm form = valueForm(relationshipOutput(formula, x));
        if (form == ValueForm::Other || (keyWholeTable && keyTableWhole && form != ValueForm::Whole))
            return false;
    }
    return true;
}

// Measures a wrong value against the numbers the student has seen. In the example below the
// largest of them is 16, so the limit is 80 and 128 lies past it. Table tasks are not judged here.
bool MRelatingQuantitiesOtherGenerator::pastTheStory(const MExpression& formula) const
{
    if (fields.task != RelatingSolveForOneValue)
        return false;
    // A value more than five times every number of the story (a sale price of 128 dollars
    // for an item of 16 dollars sold 8 dollars off) is dropped on sight.
    double output = 0;
    // A value that cannot be evaluated is not held to be past the story; the other tests still
    // apply to it.
    if (!relationshipOutput(formula, xValue).evaluate(output, 'x', 0))
        return false;
    double largest = 0;
    // Sizes are compared without sign, so the charity's -4 counts as 4. The right output is
    // included, which keeps a large right answer from making its neighbours look too large.
    for (const MExpression* told : { &xValue, &coefficient, &constant, &answerOutput }) {
        double value = 0;
        if (told->evaluate(value, 'x', 0))
            largest = std::max(largest, std::abs(value));
    }
    return std::abs(output) > 5 * largest;
}

// Goes through two rounds of kWrongAnswerAttempts draws, a strict one and a looser one, with the
// spare formulas tried between them. An accepted formula is recorded before its answer is built,
// so the next call cannot offer it again.
MMathList MRelatingQuantitiesOtherGenerator::makeWrongAnswer()
{
    // A formula offered already makes the same figure, which the choices would refuse: it is
    // drawn again before the figure is built, and the question is made again when the
    // relationship has no other wrong formula left.
    MExpression formula;
    // A wrong equation that comes to the asked value would be a second right choice. A value
    // past the story, or a table of fractions beside the key's whole one, is taken only when
    // the relationship has no other wrong formula left, rather than making the question anew.
    const auto takes = [this](const MExpression& candidate, bool strict) {
        // Compares the formulas themselves, not their values. The list begins with the right
        // formula, so this also keeps that one out.
        const auto same = [&candidate](const MExpression& offered) { return MExpression::isIdentical(offered, candidate); };
        // Only a single asked value is compared here. With a side of 4, 2 to the power 4 is 16
        // just as 4 squared is, so that formula is refused.
        const bool reachesTheAnswer = fields.task == RelatingSolveForOneValue
            && !MExpression::isNotEqual(relationshipOutput(candidate, xValue), answerOutput);
        // In the looser round a value past the story passes, and so do fractions in a table beside
        // a whole key. The form test, the clash with the answer and the test for repeats stay in
        // force.
        return !reachesTheAnswer && !(strict && pastTheStory(candidate)) && inAnswersForm(candidate, strict)
            && std::none_of(offeredFormulas.begin(), offeredFormulas.end(), same);
    };
    for (int draw = 0; draw < 2 * kWrongAnswerAttempts; ++draw) {
        const bool strict = draw < kWrongAnswerAttempts;
        // Before a value past the story, the relationship's rarer mistakes.
        if (draw == kWrongAnswerAttempts) {
            for (const MExpression& spare : spareWrongFormulas()) {
                // Spares are held to the strict rules, as they come ahead of the looser round. If
                // none is taken, drawing goes on with this same turn of the loop.
                if (takes(spare, true)) {
                    offeredFormulas.push_back(spare);
                    return makeAnswerList(MEquation(MExpression(yVariable.data()), spare));
                }
            }
        }
        if (!drawWrongFormula(formula))
            return {};
        if (takes(formula, strict)) {
            offeredFormulas.push_back(formula);
            return makeAnswerList(MEquation(MExpression(yVariable.data()), formula));
        }
    }
    // Both rounds found nothing to offer, so the question is made again and the empty list stands
    // in for an answer.
    requestRestart();
    return {};
}

void MRelatingQuantitiesOtherGenerator::setDirections()
{
    // One general line is enough, because the text of each question already spells out its task.
    setGeneratedDirections("Solve each problem.");
    setDescription("Equations for Other Relationships");
}

#include "generators/fraction-division/MFractionDivisionAlgorithmicGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/fraction-division/FractionDivisionWordSteps.h"
#include "kit/words/FractionDivisionChoosers.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>

ZV_IMPLEMENT_SERIAL(MFractionDivisionAlgorithmicGenerator, "CObject", 1)

namespace {

// The expanded normal form: one integer, or one fraction in lowest terms.
constexpr int kFdAlgExpanded = 600;
// Answers and the equation are laid out at this width, whatever the page.
constexpr int kFdAlgAnswerWidth = 8640;
// Red, as the answer parts of figures are drawn.
constexpr int kFdAlgAnswerColor = 255;
// How many times the exercise's largest value a mistake with its numbers may reach, and the
// fresh exercises drawn for a wrong answer that fits beside the key before the best of them
// is taken: a few kinds give few such.
constexpr double kFdAlgWrongReach = 3;
constexpr int kFdAlgFittingDraws = 48;

MMathList fdAlgNumberList(const MExpression& value, bool keepImproper)
{
    MMathList list;
    list.setText(wordProblemNumberText(value, keepImproper), kFdAlgAnswerWidth, nullptr);
    return list;
}

} // namespace

MFractionDivisionAlgorithmicGenerator::MFractionDivisionAlgorithmicGenerator()
    : MTopicGenerator(kFractionDivisionAlgorithmicTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MFractionDivisionAlgorithmicGenerator::largestNumber(int numberSize)
{
    if (numberSize == 0)
        return 9;
    if (numberSize >= 1 && numberSize <= 9)
        return 5 * (numberSize + 1);
    return 5;
}

bool MFractionDivisionAlgorithmicGenerator::drawOperands(const FractionDivisionAlgorithmicFields& f,
    MExpression& divisor, MExpression& quotient, MExpression& dividend)
{
    // Kinds the rules never leave have no numbers at all: not worth the kit's whole search.
    if (!fractionDivisionQuotientOffered(f.dividendKind, f.divisorKind, f.quotientKind))
        return false;
    // The kit's kinds are the topic's own: its first number is the divisor, its second the
    // quotient and its product rule the dividend's kind; "any denominators" or "different".
    return chooseFractionDivisionOperands(largestNumber(f.numberSize), f.divisorKind, f.quotientKind, f.dividendKind,
        f.allowCommonDenominators ? 1 : 0, divisor, quotient, dividend);
}

void MFractionDivisionAlgorithmicGenerator::buildQuestion(bool answerOnly)
{
    MExpression divisor;
    MExpression quotient;
    MExpression dividend;
    if (!drawOperands(fields, divisor, quotient, dividend)) {
        requestRestart();
        return;
    }
    // The same divisor and quotient make the same exercise.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(divisor)), static_cast<qint32>(MExpression::hash(quotient)),
        0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    m_dividend = dividend;
    m_divisor = divisor;
    m_quotient = quotient;
    m_slipsMade = 0;
    m_storyWrongMade = false;
    m_takenValues.clear();
    double keyValue = 0;
    if (quotient.evaluate(keyValue, 'x', 0))
        m_takenValues << keyValue;

    const bool improper = fields.fractionForm == 1;
    m_questionContent.clear();
    m_questionContent.setText(formatString("%s \u00F7 %s", wordProblemNumberText(dividend, improper).data(),
                                  wordProblemNumberText(divisor, improper).data()),
        theGlobalObject.document().pageDrawingWidth(), nullptr);
    m_answerContent = fdAlgNumberList(quotient, improper);

    if (fields.multiplicationEquation && !answerOnly) {
        MExpression reciprocal;
        MExpression::makeQuotient(MExpression(1), reciprocal, divisor);
        reciprocal.transform(kFdAlgExpanded, nullptr);
        // The equation shows the working, so every number in it stays an improper fraction.
        MMathList equation;
        equation.setText(formatString("%s \u00D7 %s = %s", wordProblemNumberText(dividend, true).data(),
                             wordProblemNumberText(reciprocal, true).data(), wordProblemNumberText(quotient, true).data()),
            kFdAlgAnswerWidth, nullptr);
        auto answer = std::make_unique<MShape>(CString());
        answer->addElement(new MLabel(equation, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString()));
        MShape::setColorRecursive(answer.get(), kFdAlgAnswerColor, nullptr, 1);
        m_current->setWorkShape(new MShape(CString()));
        m_current->setAnswerShape(answer.release());
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }

    // The equation is drawn in the figure's place, so the space after follows the answer
    // alone, figure or not.
    if (!answerOnly)
        setSpaceAfter(standardSpaceAfter(answerType() != 0, nullptr, m_answerContent));
}

// First the mistakes a student makes with the exercise's own numbers (the division the wrong
// way round, the multiplication in its place) where they keep the key's form; then the
// quotients of fresh exercises of the same kinds, now and then a small number of the answer's
// kind instead, in the key's form. A key written with two of the exercise's numbers
// (3/2 ÷ 5/8 = 2 2/5) gets a wrong choice that is too, the first that can: the shown choices
// are the first ones made.
MMathList MFractionDivisionAlgorithmicGenerator::makeWrongAnswer()
{
    const bool improper = fields.fractionForm == 1;
    double reach = 0;
    for (const MExpression* value : { &m_quotient, &m_divisor, &m_dividend }) {
        double v = 0;
        if (value->evaluate(v, 'x', 0))
            reach = std::max(reach, kFdAlgWrongReach * v);
    }
    const QList<qint64> exercise
        = fractionDivisionWrittenParts(m_dividend, improper) + fractionDivisionWrittenParts(m_divisor, improper);
    const auto made = [&](const MExpression& wrong, bool writtenImproper) {
        if (fractionDivisionSharedParts(m_quotient, improper, exercise, true) >= 2
            && fractionDivisionMadeOfStoryAsKey(wrong, writtenImproper, m_quotient, improper, exercise))
            m_storyWrongMade = true;
        double value = 0;
        if (wrong.evaluate(value, 'x', 0))
            m_takenValues << value;
        return fdAlgNumberList(wrong, writtenImproper);
    };
    while (m_slipsMade < 2) {
        const int slip = m_slipsMade++;
        // Directions that ask for the answer's form leave no improper wrong way round.
        if (slip == 0 && fields.quotientKind == 2)
            continue;
        MExpression wrong;
        bool writtenImproper = improper;
        if (fractionDivisionSlip(slip, m_dividend, m_divisor, m_quotient, improper, reach, wrong, writtenImproper))
            return made(wrong, writtenImproper);
    }
    const bool wantStory
        = !m_storyWrongMade && fractionDivisionSharedParts(m_quotient, improper, exercise, true) >= 2;
    // The best of the draws stands in when none fits (or a later draw finds the kit's cap
    // run out): first one that fits but for the exercise's numbers, then one that is no
    // choice yet, then the first drawn.
    std::optional<MExpression> standIn;
    int standInRank = -1;
    for (int draw = 0; draw < kFdAlgFittingDraws; ++draw) {
        MExpression divisor;
        MExpression quotient;
        MExpression dividend;
        if (!drawOperands(fields, divisor, quotient, dividend))
            break;
        if (randomChance(5)) {
            if (quotient.isInteger())
                quotient = MExpression(randomInt(2, 9));
            else
                MExpression::makeQuotient(MExpression(1), quotient, MExpression(randomInt(2, 9)));
            quotient.transform(kFdAlgExpanded, nullptr);
        }
        const int rank = fractionDivisionFreshWrongRank(quotient, m_quotient, improper, exercise, m_takenValues, wantStory);
        if (rank == 3)
            return made(quotient, improper);
        if (rank > standInRank) {
            standIn = quotient;
            standInRank = rank;
        }
    }
    if (standIn)
        return made(*standIn, improper);
    requestRestart();
    return {};
}

QString MFractionDivisionAlgorithmicGenerator::widerChoiceSetting() const
{
    // The divisor and the quotient make the exercise, each no larger than the size allows.
    if (fields.numberSize >= 9)
        return QString();
    return QCoreApplication::translate("MFractionDivisionAlgorithmicGenerator", "choose a larger \"Size of numbers\"");
}

void MFractionDivisionAlgorithmicGenerator::setDirections()
{
    setDescription("Dividing Fractions");
    CString text("Find each quotient.");
    if (fields.quotientKind == 2)
        text = text
            + (fields.fractionForm == 1 ? "  Express your answer as an improper fraction."
                                        : "  Express your answer as a mixed number.");
    setGeneratedDirections(text);
}

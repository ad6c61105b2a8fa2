#include "generators/fraction-division/MFractionDivisionAlgorithmicGenerator.h"

#include "core/util/MGlobalObject.h"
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

    m_wrongChoices.start(dividend, divisor, quotient, fields.fractionForm == 1, kFdAlgWrongReach);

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
    MExpression wrong;
    bool writtenImproper = false;
    // Directions that ask for the answer's form leave no improper wrong way round.
    if (m_wrongChoices.nextSlip(fields.quotientKind == 2, wrong, writtenImproper))
        return fdAlgNumberList(wrong, writtenImproper);
    const std::optional<MExpression> fresh = m_wrongChoices.freshAnswer(
        kFdAlgFittingDraws, kFdAlgFittingDraws, false, [this]() -> std::optional<MExpression> {
            MExpression divisor;
            MExpression quotient;
            MExpression dividend;
            if (!drawOperands(fields, divisor, quotient, dividend))
                return std::nullopt;
            FractionDivisionWrongChoices::nowAndThenSmall(quotient, kFdAlgExpanded);
            return quotient;
        });
    if (fresh)
        return fdAlgNumberList(*fresh, fields.fractionForm == 1);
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

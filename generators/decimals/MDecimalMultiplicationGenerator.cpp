#include "generators/decimals/MDecimalMultiplicationGenerator.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/decimals/DecimalProductSteps.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <memory>

ZV_IMPLEMENT_SERIAL(MDecimalMultiplicationGenerator, "CObject", 1)

namespace {

// count digits, first drawn last: the two ends from 1..9, inner digits from 0..9 when
// zeros are allowed.
CString decimalMultiplicandDigits(int count, bool zeros)
{
    CString digits;
    for (int i = 0; i < count; ++i) {
        const bool end = i == 0 || i == count - 1;
        digits.Insert(0, char('0' + randomInt(end || !zeros ? 1 : 0, 9)));
    }
    return digits;
}

// places digits after the point; all of them makes a number below one.
void placeDecimalMultiplicandPoint(CString& digits, int places)
{
    const int count = digits.GetLength();
    if (places >= count)
        digits.Insert(0, "0.");
    else if (places > 0)
        digits.Insert(count - places, '.');
}

// One digit one up or one down, kept in 1..9.
char decimalMultiplicationNeighbourDigit(char digit)
{
    const int v = digit - '0';
    int changed = v + (randomEnabledOption3(true, false, true) == 0 ? -1 : 1);
    if (changed < 1 || changed > 9)
        changed = 2 * v - changed;
    return char('0' + changed);
}

} // namespace

MDecimalMultiplicationGenerator::MDecimalMultiplicationGenerator()
    : MTopicGenerator(kDecimalMultiplicationTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MDecimalMultiplicationGenerator::totalDigits() const { return decimalMultiplicationTotalDigits(fields.numDigits); }

void MDecimalMultiplicationGenerator::makeMultiplicands(CString& first, CString& second) const
{
    const int t = totalDigits();
    const int c = t == 3 ? 1 : randomInt(2, t / 2);
    const int d = t - c;
    first = decimalMultiplicandDigits(d, fields.allowZeroDigits != 0);
    second = decimalMultiplicandDigits(c, fields.allowZeroDigits != 0);

    // A multiplicand below one gives all its digits to decimals; without those, one digit
    // stays in front of the point (a one-digit second multiplicand has no such choice).
    const bool belowOne = fields.allowMultiplicandsLessThanOne != 0;
    const auto places = [belowOne](int digits) { return randomInt(1, belowOne ? digits : digits - 1); };
    int p1 = 0;
    int p2 = 0;
    if (fields.allowIntegerMultiplicands && randomChance(25)) {
        if (randomChance(50))
            p2 = places(c);
        else
            p1 = places(d);
    } else {
        p1 = places(d);
        p2 = places(c);
    }
    placeDecimalMultiplicandPoint(first, p1);
    placeDecimalMultiplicandPoint(second, p2);
}

void MDecimalMultiplicationGenerator::buildQuestion(bool answerOnly)
{
    buildProblem();
    if (!answerOnly && !restartRequested())
        setSpaceAfter(decimalProductSpaceAfter(answerType() != 0, m_answerContent));
}

void MDecimalMultiplicationGenerator::buildProblem()
{
    const DecimalMultiplicationFields& f = fields;
    CString first;
    CString second;
    makeMultiplicands(first, second);
    m_signatureInts = { static_cast<qint32>(MExpression::hash(MExpression(first))),
        static_cast<qint32>(MExpression::hash(MExpression(second))), 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    CString product;
    const bool withLayout = f.complexity != 0 && f.strategy != 4;
    std::unique_ptr<MShape> layout;
    if (withLayout)
        layout.reset(decimalMultiplicationLayout(first, second, f.strategy >= 2, product));
    else
        MDiagramMaker::multiplyDigitStrings(first, second, product);
    // Converted to integers, the layout is whole-number multiplication: no point anywhere.
    if (withLayout && (f.strategy == 1 || f.strategy == 3))
        layout->moveElementsNamed<MLabel>(CString("Decimal"), 0, nullptr);

    CString asked = decimalProductText(first, second, f.multiplicationSign != 0);
    // The " = " that follows brings its own blank; two would print a wide gap.
    if (f.complexity != 0)
        asked += " ";
    m_questionContent = MMathList(MMathObject(asked));
    if (f.complexity == 0) {
        CString digits = product;
        digits.Remove('.');
        m_questionContent.append(MMathObject(CString(" = ")));
        m_questionContent.append(MMathObject(digits));
    }

    if (withLayout) {
        auto spare = std::make_unique<MShape>(CString());
        if (f.complexity == 1) {
            for (const char* part : { "Last Partial Product", "Product Digit" })
                layout->moveElementsNamed<MLabel>(CString(part), 1, spare.get());
            // Only the product's own point: the partial products' points ("Partial Product
            // Decimal") are given with their digits.
            for (MLabel* label : layout->labelList()) {
                if (label->name == "Product Decimal")
                    spare->addElement(layout->removeElement(label));
            }
            MDiagramMaker::describeWrittenDigits(*spare, CString("last partial product and the product"));
            showDecimalProductFigures(*m_current, layout.release(), spare.release());
        } else {
            showDecimalProductFigures(*m_current, spare.release(), layout.release());
        }
    }

    m_answerContent = MMathList(MMathObject(product));
    productText = product;
}

MMathList MDecimalMultiplicationGenerator::makeWrongAnswer()
{
    const CString& p = productText;
    CString w = p;
    const int length = p.GetLength();
    if (fields.complexity == 0) {
        // The product's digits with the point somewhere else.
        w.Remove('.');
        if (length <= 6 && randomChance(20))
            w += ".0";
        else if (length <= 6 && randomChance(20))
            w.Insert(0, "0.");
        else if (length <= 5 && randomChance(20))
            w.Insert(0, "0.0");
        else if (length <= 4 && randomChance(20))
            w.Insert(0, "0.00");
        else if (length <= 3 && randomChance(20))
            w.Insert(0, "0.000");
        else
            w.Insert(randomInt(1, length - 2), '.');
        return MMathList(MMathObject(w));
    }
    // One or two digits one off; zeros and the point stay, so a wrong product keeps the
    // answer's length and point.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = randomInt(0, 4); i < length; ++i) {
            const char c = p.GetAt(i);
            if (c != '.' && c != '0') {
                w.SetAt(i, decimalMultiplicationNeighbourDigit(c));
                break;
            }
        }
    }
    return MMathList(MMathObject(w));
}

void MDecimalMultiplicationGenerator::setDirections()
{
    setDescription("Decimal Multiplication");
    const char* text = nullptr;
    switch (fields.complexity) {
    case 0: text = "For each problem, place the decimal point in the correct location to complete the product."; break;
    case 1:
        text = fields.strategy == 1 || fields.strategy == 3
            ? "For each problem, find the product by completing the integer multiplication and placing the decimal point."
            : "For each problem, complete the work to find the product.";
        break;
    case 2: text = "Find each product."; break;
    default: break;
    }
    if (text)
        setGeneratedDirections(CString(text));
}

/*
 * Covers the shared steps of decimal multiplication questions, from the product's text and column
 * layout to its figures and spacing. The layout step also yields the product text, and the
 * finished work and answer figures are then handed to the question together.
 */
#include "generators/decimals/DecimalProductSteps.h"

#include "core/model/CString.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MShape.h"
#include "generators/frame/TopicSpacing.h"
#include "kit/diagrams/MDiagramMaker.h"

namespace {

// Red as figures pack colours (0xBBGGRR).
constexpr int kDecimalProductAnswerColor = 255;

} // namespace

CString decimalProductText(const CString& first, const CString& second, bool dotSign)
{
    CString text;
    // The byte escapes are the UTF-8 middle dot and multiplication sign. The results read like
    // (2.5) · (0.4) or 2.5 × 0.4.
    text.Format(dotSign ? "(%s) \xC2\xB7 (%s)" : "%s \xC3\x97 %s", first.data(), second.data());
    return text;
}

MFixedCharacterGrid* decimalMultiplicationLayout(
    const CString& first, const CString& second, bool condensed, CString& product)
{
    const MDiagramMaker maker;
    // The maker adds to product, so pass an empty string to receive the product alone.
    return condensed ? maker.condensedMultiplicationLayout(first, second, product)
                     : maker.expandedMultiplicationLayout(first, second, product);
}

void showDecimalProductFigures(MExpQuestion& question, MShape* work, MShape* answer)
{
    // The whole answer figure is coloured before the question takes ownership of it.
    MShape::setColorRecursive(answer, kDecimalProductAnswerColor, nullptr, 1);
    question.setWorkShape(work);
    question.setAnswerShape(answer);
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

int decimalProductSpaceAfter(bool multipleChoice, MMathList& answer)
{
    return standardSpaceAfter(multipleChoice, nullptr, answer);
}

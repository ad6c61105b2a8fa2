#pragma once

#include <functional>
#include <memory>

class CString;
class MExpression;

// The reader takes a minus before a group, -(...), as the factor -1, and products are
// flattened: -(-(3)) is stored as the product of -1, -1 and 3, and 2(-(x)) as that of 2, -1
// and x. The printers find these negations again, so that they write the signs the teacher
// typed and never a literal 1.

// The leaf whose sign the printed form opens with, reached through products, quotients and
// power bases printed without brackets; null when the form opens with anything else.
const MExpression* leadingPrintedLeaf(const MExpression& e);
bool printsLeadingMinus(const MExpression& e);

// A negative number, fraction or term typed in brackets (5 + (-3), 5 + (-1/2), 3 + (-2x)): the
// reader marks the leaf or the quotient, and a sum writes it after a plus sign in its brackets
// rather than as a subtraction of another number.
bool isBracketedNegative(const MExpression& e);
// Such a quotient draws its own brackets wherever it stands, as such a leaf does; its printer
// asks this with the caller's sign and fraction state.
bool bracketsItselfAsTyped(const MExpression& e, bool signOmitted, bool inFraction);

// The linear text of a product (input language, descriptions): "(" + the factors joined by
// " * " + ")", where -1 factors that negate a negation, or follow another factor, become
// minus signs, each before its own group: -(-(3)), 2 * -(x). The parser reads that text back
// to the same flattened product.
CString linearProductText(const MExpression& product, const std::function<CString(MExpression&)>& factorText);

// For the drawn and LaTeX/AsciiMath forms: a copy of the product in which -1 factors that
// stand for a negation of the factors after them (two or more in a row, or one after
// another factor) are nested as -1 times the rest, so that the printer writes a bare minus
// sign before the rest; null when the product holds none.
std::unique_ptr<MExpression> nestedNegations(const MExpression& product);

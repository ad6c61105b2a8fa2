#pragma once

#include "core/model/CString.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MExpression.h"
#include "tests/math/TermDump.h"

#include <numeric>
#include <string>

namespace zvtest {

// The tree's input-language text, "" when the writer gives none.
inline std::string text(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.data() ? out.data() : "";
}

// "sum(product(2, power(x, 2)), -3 x, 1)": kinds by name and leaves by their factors, so a
// table row shows the whole tree the parser built.
inline std::string shape(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return dump(e.term);
    if (e.kind == MExpression::Illegal)
        return "ILLEGAL";
    std::string name;
    switch (e.kind) {
    case MExpression::Sum:
        name = "sum";
        break;
    case MExpression::Product:
        name = "product";
        break;
    case MExpression::Quotient:
        name = "quotient";
        break;
    case MExpression::Power:
        name = "power";
        break;
    default:
        name = "k" + std::to_string(e.kind);
        break;
    }
    name += "(";
    for (int i = 0; i < e.childCount(); ++i) {
        if (i)
            name += ", ";
        name += shape(*e.childAt(i));
    }
    return name + ")";
}

inline std::string shape(const char* text)
{
    return shape(MExpression(text));
}

// What keeps a result of exact input from reading as a teacher writes it: a decimal
// number, a root of an index past 64 (a fraction exponent reads better), or a root or a
// fraction exponent whose index and power are not the reduced fraction. "" when none.
inline std::string exactFormFault(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return e.term.coefficient().kind == MNumber::Decimal ? "a decimal" : "";
    const auto integerOf = [](const MExpression& leaf, qint64& value) {
        MNumber n = leaf.term.coefficient();
        return leaf.kind == MExpression::Leaf && leaf.term.variables().count() == 0 && n.toInteger(value);
    };
    qint64 index = 0, power = 0;
    if (e.kind == MExpression::Root && e.childCount() == 2 && integerOf(*e.childAt(0), index)) {
        if (index > 64)
            return "a root of index " + std::to_string(index);
        const MExpression& radicand = *e.childAt(1);
        if (radicand.kind == MExpression::Power && radicand.childCount() == 2 && integerOf(*radicand.childAt(1), power)
            && std::gcd(power, index) != 1)
            return "root(" + std::to_string(index) + ", x^" + std::to_string(power) + ")";
    }
    if (e.kind == MExpression::Power && e.childCount() == 2 && e.childAt(1)->kind == MExpression::Quotient
        && e.childAt(1)->childCount() == 2 && integerOf(*e.childAt(1)->childAt(0), power)
        && integerOf(*e.childAt(1)->childAt(1), index) && (std::gcd(power, index) != 1 || index == 1))
        return "the exponent " + std::to_string(power) + "/" + std::to_string(index);
    for (const MExpression* c : e.children) {
        const std::string fault = exactFormFault(*c);
        if (!fault.empty())
            return fault;
    }
    return "";
}

} // namespace zvtest

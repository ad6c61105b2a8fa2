#pragma once

#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "tests/math/TermDump.h"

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

} // namespace zvtest

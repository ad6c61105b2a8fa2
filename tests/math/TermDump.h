#pragma once

#include "core/model/CString.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"

#include <string>

namespace zvtest {

// "-3 x^2 y": the coefficient's plain text, then the factors as they stand, so tests can
// see order, repeats and subscripts that the linear text would hide.
inline std::string dump(const MTerm& t)
{
    std::string out = t.coefficient().toPlainText().data();
    if (out.empty() || out == "-")
        out += "1";
    const MVariableList& l = t.variables();
    for (int i = 0; i < l.count(); ++i) {
        out += ' ';
        const char s = l[i].symbol;
        out += s >= 32 ? std::string(1, s) : "#" + std::to_string(s);
        if (l[i].attached)
            out += "_" + std::string(l[i].attached->toInputText().data());
        if (l[i].exponent != 1)
            out += "^" + std::to_string(l[i].exponent);
    }
    return out;
}

inline MTerm normalized(MTerm t)
{
    t.normalize(MTerm::kShortestForm);
    return t;
}

} // namespace zvtest

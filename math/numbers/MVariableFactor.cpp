/*
 * Implements one factor of a term: a symbol with an integer exponent and an optional subscript
 * object that the factor owns and deletes. The symbol is a single char, either a plain character
 * or a code from 1 to 31 that selects a row of the special symbol table for its names and glyph.
 * Two families of text come from it: math text in LaTeX or AsciiMath, where canWriteText is to be
 * asked before toMathText, and input text in the language the term parser reads. The archive
 * operators store the same three parts, and reading can recurse, because a subscript may hold an
 * expression with factors of its own.
 */
#include "math/numbers/MVariableFactor.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/printing/MathText.h"

#include <string_view>
#include <utility>

namespace {

// One row of names per special symbol. The row order has to agree with the codes in the parser's
// keyword table, where pi is 1 and box is 31. The codes are also what the archive stores, so
// moving a row would change the meaning of existing files.
struct SpecialSymbol
{
    const char* keyword;
    const char* latex;
    const char* asciiMath;
    const char* glyph; // UTF-8
};

// Indexed by code - 1.
constexpr SpecialSymbol kSpecialSymbols[31] = {
    { "PI", "\\pi", "pi", "\xCF\x80" },
    { "THETA", "\\theta", "theta", "\xCE\xB8" },
    { "INFINITY", "\\infty", "oo", "\xE2\x88\x9E" },
    { "ALPHA", "\\alpha", "alpha", "\xCE\xB1" },
    { "BETA", "\\beta", "beta", "\xCE\xB2" },
    { "GAMMA", "\\gamma", "gamma", "\xCE\xB3" },
    { "DELTA", "\\delta", "delta", "\xCE\xB4" },
    { "EPSILON", "\\epsilon", "epsilon", "\xCE\xB5" },
    { "ZETA", "\\zeta", "zeta", "\xCE\xB6" },
    { "ETA", "\\eta", "eta", "\xCE\xB7" },
    { "IOTA", "\\iota", "iota", "\xCE\xB9" },
    { "KAPPA", "\\kappa", "kappa", "\xCE\xBA" },
    { "LAMBDA", "\\lambda", "lambda", "\xCE\xBB" },
    { "MU", "\\mu", "mu", "\xCE\xBC" },
    { "NU", "\\nu", "nu", "\xCE\xBD" },
    { "XI", "\\xi", "xi", "\xCE\xBE" },
    { "OMICRON", "o", "o", "\xCE\xBF" },
    { "RHO", "\\rho", "rho", "\xCF\x81" },
    { "SIGMA", "\\sigma", "sigma", "\xCF\x83" },
    { "TAU", "\\tau", "tau", "\xCF\x84" },
    { "UPSILON", "\\upsilon", "upsilon", "\xCF\x85" },
    { "PHI", "\\phi", "phi", "\xCF\x86" },
    { "CHI", "\\chi", "chi", "\xCF\x87" },
    { "PSI", "\\psi", "psi", "\xCF\x88" },
    { "OMEGA", "\\omega", "omega", "\xCF\x89" },
    { "BLANK", "\\_\\_", "text(__)", "__" },
    { "DEGREES", "\xC2\xB0", "\xC2\xB0", "\xC2\xB0" },
    { "ELLIPSIS", "\\ldots", "...", "\xE2\x80\xA6" },
    { "RAISEDELLIPSIS", "\\cdots", "cdots", "\xE2\x80\xA6" },
    { "CAPDELTA", "\\Delta", "Delta", "\xCE\x94" },
    { "BOX", "\\square", "square", "?" },
};

// Written at the start of each factor; the reader refuses a higher number before it reads the
// other fields.
constexpr qint32 kFactorVersion = 1;

// A subscript holds a whole expression whose leaves may hold subscripts again, and each
// expression read counts its own depth from zero; so the nesting of subscripts is capped
// here, before a crafted file can exhaust the stack.
constexpr int kMaxSubscriptNesting = 32;
// Kept per thread, so that loads running at the same time do not add to each other's depth.
thread_local int t_subscriptNesting = 0;

struct SubscriptNestingGuard
{
    SubscriptNestingGuard()
    {
        // The check comes before the increment. A constructor that throws gets no destructor call,
        // so counting first would leave the depth one too high for later loads on this thread.
        if (t_subscriptNesting >= kMaxSubscriptNesting)
            MArchiveCorruptData().raise();
        ++t_subscriptNesting;
    }
    ~SubscriptNestingGuard() { --t_subscriptNesting; }
    SubscriptNestingGuard(const SubscriptNestingGuard&) = delete;
    SubscriptNestingGuard& operator=(const SubscriptNestingGuard&) = delete;
};

} // namespace

bool isSpecialSymbolCode(unsigned char code)
{
    // Zero is no code, so the terminator of an empty string does not pass for a special symbol.
    return code >= 1 && code <= 31;
}

bool isSpecialSymbolCode(const char* symbol)
{
    // Only the first byte is looked at, and symbol must not be null.
    return isSpecialSymbolCode(static_cast<unsigned char>(*symbol));
}

const char* specialSymbolKeyword(int code)
{
    // An unknown code gives "?", so the result is never null, unlike that of
    // specialSymbolMathText.
    return code >= 1 && code <= 31 ? kSpecialSymbols[code - 1].keyword : "?";
}

const char* specialSymbolMathText(int code, int notation)
{
    // Null tells the caller that the symbol is no special one; symbolText then writes the
    // character itself.
    if (code < 1 || code > 31)
        return nullptr;
    // Notation 1 is AsciiMath; every other value gives LaTeX.
    return notation == 1 ? kSpecialSymbols[code - 1].asciiMath : kSpecialSymbols[code - 1].latex;
}

CString variableSymbolGlyph(const MVariableFactor& factor)
{
    const auto code = static_cast<unsigned char>(factor.symbol);
    if (isSpecialSymbolCode(code))
        return CString(kSpecialSymbols[code - 1].glyph);
    return CString(factor.symbol);
}

// Takes ownership of attached, which must come from new and have no other owner. The symbol is an
// int so that callers can pass a letter or a code alike, as the parser does.
MVariableFactor::MVariableFactor(int symbol, int exponent, MMathObject* attached)
    : symbol(static_cast<char>(symbol))
    , exponent(exponent)
    , attached(attached)
{
}

// The subscript is cloned, because each factor deletes its own.
MVariableFactor::MVariableFactor(const MVariableFactor& other)
    : symbol(other.symbol)
    , exponent(other.exponent)
    , attached(other.attached ? new MMathObject(*other.attached) : nullptr)
{
}

// The source is left without a subscript, so only the new factor deletes the object.
MVariableFactor::MVariableFactor(MVariableFactor&& other) noexcept
    : symbol(other.symbol)
    , exponent(other.exponent)
    , attached(std::exchange(other.attached, nullptr))
{
}

MVariableFactor& MVariableFactor::operator=(const MVariableFactor& other)
{
    if (this != &other) {
        // Copy first: the source's object may live inside the one being replaced.
        MMathObject* copy = other.attached ? new MMathObject(*other.attached) : nullptr;
        delete attached;
        attached = copy;
        symbol = other.symbol;
        exponent = other.exponent;
    }
    return *this;
}

MVariableFactor& MVariableFactor::operator=(MVariableFactor&& other) noexcept
{
    if (this != &other) {
        delete attached;
        attached = std::exchange(other.attached, nullptr);
        symbol = other.symbol;
        exponent = other.exponent;
    }
    return *this;
}

MVariableFactor::~MVariableFactor()
{
    delete attached;
}

void MVariableFactor::setAttached(MMathObject* object)
{
    // Setting the object already held must do nothing: deleting it first would leave the factor
    // pointing at freed memory. Any other object is taken over, and null just removes the
    // subscript.
    if (object == attached)
        return;
    delete attached;
    attached = object;
}

// The exponent is not compared, so x_1 and x_1^2 count as the same variable. The subscript is: x
// and x_1 differ, and two subscripts are compared by content, not by address.
bool MVariableFactor::isSameVariable(const MVariableFactor& other) const
{
    if (symbol != other.symbol)
        return false;
    if (!attached || !other.attached)
        return !attached && !other.attached;
    return *attached == *other.attached;
}

bool MVariableFactor::containsKind(int kind) const
{
    return attached && attached->containsKind(kind);
}

// Flat means no taller than a line of plain text. An exponent other than 1 rules that out at once;
// after that the subscript decides.
bool MVariableFactor::isFlat() const
{
    if (exponent != 1)
        return false;
    if (!attached)
        return true;
    if (const MExpression* e = attached->expression())
        return e->isFlat();
    // Descenders, brackets and slashes make a text subscript taller than a line.
    if (const CString* text = attached->text())
        return text->FindOneOf("gjpqyQ()/\\|#") < 0;
    return true;
}

CString MVariableFactor::symbolText(int notation) const
{
    if (const char* special = specialSymbolMathText(static_cast<unsigned char>(symbol), notation))
        return CString(special);
    return CString(symbol);
}

CString MVariableFactor::subscriptText(int notation) const
{
    if (!attached)
        return CString();
    if (const MExpression* e = attached->expression()) {
        // The payload's own text: the holder's text is withheld once layout gave it a size.
        if (canWriteText(notation)) {
            const CString t = e->text(notation);
            // AsciiMath needs parentheses around a subscript that is not a single atom, so that
            // all of it stays in the subscript.
            if (notation == 1)
                return isAtomicAsciiMath(t, false, false) ? "_" + t : "_(" + t + ")";
            return "_" + bracedLatex(t);
        }
    } else if (const CString* text = attached->text()) {
        // Text gets the same treatment as an expression, after wrapMathText has prepared the words
        // for the notation.
        if (!text->IsEmpty() && hasNoMathGrouping(notation, *text)) {
            const CString words = wrapMathText(notation == 1, *text);
            if (notation == 1)
                return isAtomicAsciiMath(words, false, false) ? "_" + words : "_(" + words + ")";
            return "_" + bracedLatex(words);
        }
    }
    // Callers ask canWriteText first; this marks a subscript that has no text form.
    return CString("ERROR");
}

CString MVariableFactor::toMathText(int notation) const
{
    CString out = symbolText(notation) + subscriptText(notation);
    if (exponent != 1) {
        CString e;
        // In LaTeX an unbraced ^ takes only the next character, so 2 gives ^2, but 12 and -1 need
        // ^{12} and ^{-1}. AsciiMath gets the number without braces.
        e.Format(notation == 1 || (exponent >= 1 && exponent <= 9) ? "^%i" : "^{%i}", exponent);
        out += e;
    }
    return out;
}

bool MVariableFactor::canWriteText(int notation) const
{
    if (!attached)
        return true;
    if (const MExpression* e = attached->expression()) {
        // AsciiMath output is refused for a subscript with an integral or a sum anywhere in it,
        // whatever the expression itself would answer.
        if (notation == 1 && (e->containsKind(MExpression::Integral) || e->containsKind(MExpression::Summation)))
            return false;
        return e->canWriteText(notation);
    }
    if (const CString* text = attached->text())
        return hasNoMathGrouping(notation, *text);
    // A subscript that is neither an expression nor text has no math text.
    return false;
}

CString MVariableFactor::toInputText() const
{
    CString out = isSpecialSymbolCode(static_cast<unsigned char>(symbol)) ? CString(specialSymbolKeyword(symbol))
                                                                          : CString(symbol);
    if (attached)
        out += "_" + attached->toInputText();
    if (exponent != 1) {
        CString e;
        e.Format("^%i", exponent);
        out += e;
    }
    return out;
}

// Chooses a form that readSubscript in the term parser takes back: bare digits, an underscore with
// plain text, brackets or quotes. The result brings its own underscore where one is needed, so the
// caller adds none.
CString MVariableFactor::subscriptInputText() const
{
    if (!attached)
        return CString();
    if (const MExpression* e = attached->expression()) {
        // A bare digit run reads back as a digit subscript; a text free of operators and
        // brackets as an underscore subscript. Anything else takes the bracketed form below.
        qint64 value = 0;
        // The integer 12 gives "12", which makes x12. A negative value cannot use this form, as
        // the parser accepts only digits directly after the symbol.
        if (e->asInteger(value) && value >= 0) {
            CString digits;
            digits.Format("%lld", static_cast<long long>(value));
            return digits;
        }
        CString input;
        e->toInputText(input);
        if (!input.IsEmpty() && input.FindOneOf(" +-/^*()[]") < 0) {
            // After "_" a number ends at the first letter (x_2k is x_2 times k), so a
            // subscript that starts with a number and goes on is bracketed.
            const std::string_view plain(input.data(), size_t(input.GetLength()));
            // Digits and points are the characters the parser collects after "_" when a number
            // starts there. So 1.5 can be written as _1.5, while 2k becomes _[2k].
            const bool number = plain.find_first_not_of("0123456789.") == std::string_view::npos;
            if ((plain[0] >= '0' && plain[0] <= '9') || plain[0] == '.')
                return number ? "_" + input : "_[" + input + "]";
            return "_" + input;
        }
    }
    // The parser ends a quoted subscript at the next double quote, and it has no escape for one
    // inside.
    if (const CString* text = attached->text()) {
        // Quotes inside would end the quoted subscript early; such text falls through.
        if (text->Find('"') < 0 && text->Find('\'') < 0)
            return "_\"" + *text + "\"";
        return "_\"" + attached->toInputText() + "\"";
    }
    if (attached->hasDescriptionText())
        return "_" + attached->toDescriptionText();
    return CString();
}

CArchive& operator<<(CArchive& ar, const MVariableFactor& factor)
{
    // The order is version, symbol, exponent, a flag for the subscript, then the subscript itself.
    // operator>> reads in exactly this order.
    ar << kFactorVersion << factor.symbol << factor.exponent << qint32(factor.attached ? 1 : 0);
    if (factor.attached)
        factor.attached->Serialize(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, MVariableFactor& factor)
{
    // The old subscript goes first, so a record without one leaves none behind, and a load that
    // throws leaves no stale object.
    factor.setAttached(nullptr);
    qint32 version = 0;
    ar >> version;
    if (version > kFactorVersion)
        throwLoadingFutureVersion();
    qint32 hasObject = 0;
    ar >> factor.symbol >> factor.exponent >> hasObject;
    if (hasObject != 0) {
        // The factor builds the object itself, so it is never shared with another owner.
        const SubscriptNestingGuard nesting;
        // The unique_ptr frees the object if Serialize throws; the factor takes it over only once
        // it is fully read.
        auto object = std::make_unique<MMathObject>();
        object->Serialize(ar);
        factor.setAttached(object.release());
    }
    return ar;
}

// Passes the request on to an expression subscript and returns 1 if that reports a change,
// otherwise 0. Text subscripts and factors without a subscript give 0.
int MVariableFactor::foldNegativeFactors()
{
    MExpression* e = attached ? attached->expression() : nullptr;
    return e && e->foldNegativeFactors() ? 1 : 0;
}

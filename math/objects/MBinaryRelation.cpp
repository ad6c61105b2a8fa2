/*
 * Relations between two expressions: a base holds both sides and passes queries, transforms and
 * drawing on to them, while the equation, approximation and inequality forms add the sign,
 * parsing, hashing and archiving. The inequality signs live in one table that serves drawing, text
 * and validity checks. Constructors from text cut the string at its sign and then transform the
 * sides. The truth tests work on left - right, reduced and evaluated as a number. Archive records
 * start with a schema number, and the sides are decoded into temporaries before they replace the
 * old ones.
 */
#include "math/objects/MBinaryRelation.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/ArchiveChecks.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>

#include <algorithm>
#include <string>

namespace {

// Written at the front of the records here and the highest number readSchema accepts, so a change
// of record layout must raise it together with the reading code.
constexpr qint32 kNewestSchema = 1;

constexpr int kEqualsGlyph = 13;
constexpr int kApproxGlyph = 49;

// The description sign is bare and gets its blanks from the caller; the input sign carries its
// own.
struct RelationRow
{
    int code;
    int glyph;
    const char* description;
    const char* input;
};

// Unknown has no row, which is what makes isRelationCode refuse it.
const RelationRow kRelations[] = {
    { MInequality::Less, 15, "<", " < " },
    { MInequality::Greater, 14, ">", " > " },
    { MInequality::LessOrEqual, 3, "<=", " <= " },
    { MInequality::GreaterOrEqual, 4, ">=", " >= " },
    { MInequality::NotEqual, 78, "<>", " <> " },
};

const RelationRow* relationRow(int code)
{
    for (const RelationRow& r : kRelations) {
        if (r.code == code)
            return &r;
    }
    return nullptr;
}

bool isRelationCode(int code)
{
    return relationRow(code) != nullptr;
}

// The sign that keeps the statement true when the sides trade places: a <= b is b >= a. NotEqual
// is its own mirror and comes back through the default, as does Unknown.
int mirroredRelation(int code)
{
    switch (code) {
    case MInequality::Less:
        return MInequality::Greater;
    case MInequality::Greater:
        return MInequality::Less;
    case MInequality::LessOrEqual:
        return MInequality::GreaterOrEqual;
    case MInequality::GreaterOrEqual:
        return MInequality::LessOrEqual;
    default:
        return code;
    }
}

CString descriptionOf(const MExpression& side)
{
    // The description writer rewrites the tree it walks; the relation keeps its own side.
    MExpression copy(side);
    CString out;
    copy.toDescriptionText(out, false, 0);
    return out;
}

CString inputOf(const MExpression& side)
{
    CString out;
    side.toInputText(out);
    return out;
}

// Consumes the schema number, so it must run exactly once for each number written. A newer schema
// is refused before any side is decoded.
void readSchema(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 schema = 0;
    ar >> schema;
    if (schema > kNewestSchema)
        throwLoadingFutureVersion();
}

void readSides(CArchive& ar, MExpression& left, MExpression& right)
{
    readSchema(ar);
    ar >> left >> right;
}

// The value of left - right in expanded form, with the variable bound when one is given.
bool differenceValue(const MExpression& left, const MExpression& right, const MExpression* value,
    const MExpression* variable, double& out)
{
    MExpression d;
    left.difference(d, right);
    d.transform(600, nullptr);
    // With either pointer null, the difference is evaluated as it stands.
    if (value && variable) {
        // The substitution leaves constants that are not yet combined, hence the second transform:
        // for x < 5 at 3, x - 5 turns into 3 - 5 and then -2.
        d.replaceAll(*variable, *value);
        d.transform(600, nullptr);
    }
    return d.evaluate(out, 0, 0);
}

} // namespace

// A code without a row gives "?", so a relation whose sign is Unknown can still be drawn.
QString relationGlyph(int code)
{
    const RelationRow* row = relationRow(code);
    return row ? symbolToUnicode(row->glyph) : QStringLiteral("?");
}

CString relationText(int code)
{
    const RelationRow* row = relationRow(code);
    return row ? CString(row->description) : CString("?");
}

// ---------------------------------------------------------------- MBinaryRelation

MBinaryRelation::MBinaryRelation(const MBinaryRelation& other)
    : MPrintable(other)
    , left(other.left)
    , right(other.right)
{
}

MBinaryRelation::MBinaryRelation(const MExpression& leftSide, const MExpression& rightSide)
    : left(leftSide)
    , right(rightSide)
{
}

// Assigns the two sides only; the MPrintable part is left alone, unlike in the copy constructor.
MBinaryRelation& MBinaryRelation::operator=(const MBinaryRelation& other)
{
    if (this != &other) {
        MExpression::copyFrom(left, other.left);
        MExpression::copyFrom(right, other.right);
    }
    return *this;
}

MBinaryRelation::~MBinaryRelation() = default;

bool MBinaryRelation::canWriteText(int notation) const
{
    return left.canWriteText(notation) && right.canWriteText(notation);
}

// The pointers lead into this object: the caller must not delete them, and they last no longer
// than the relation. The const_cast lets a caller change the sides even through a const relation.
QList<MPrintable*> MBinaryRelation::subItems() const
{
    return { const_cast<MExpression*>(&left), const_cast<MExpression*>(&right) };
}

int MBinaryRelation::maxDecimalPlaces() const
{
    return std::max(left.maxDecimalPlaces(), right.maxDecimalPlaces());
}

bool MBinaryRelation::isFlat() const
{
    return left.isFlat() && right.isFlat();
}

// Asks isWellFormed, not isValid, and ignores the sign, so it is not the opposite of
// MInequality::isValid.
bool MBinaryRelation::isInvalid() const
{
    return !(left.isWellFormed() && right.isWellFormed());
}

bool MBinaryRelation::containsKind(int kind) const
{
    return left.containsKind(kind) || right.containsKind(kind);
}

// Adding the counts of the two sides would count a shared variable twice, such as x in x + 1 = x +
// y, so the sides are first joined into one sum.
int MBinaryRelation::countVariables(bool leaveOutE, bool leaveOutPi) const
{
    MExpression sum;
    MExpression::makeSum(left, sum, right);
    return sum.countVariables(leaveOutE, leaveOutPi);
}

// Built from the same sum as countVariables, so the two agree when given the same flags. The
// caller owns the array and takes its length from count.
std::unique_ptr<char[]> MBinaryRelation::listVariables(int& count, bool leaveOutE, bool leaveOutPi) const
{
    MExpression sum;
    MExpression::makeSum(left, sum, right);
    return sum.listVariables(count, leaveOutE, leaveOutPi);
}

// Both sides must yield a magnitude; otherwise out keeps its old value, because the results are
// gathered in locals first.
bool MBinaryRelation::largestMagnitude(double& out) const
{
    double a = 0, b = 0;
    if (!left.largestMagnitude(a) || !right.largestMagnitude(b))
        return false;
    out = std::max(a, b);
    return true;
}

void MBinaryRelation::clearLayoutCache()
{
    left.clearLayoutCache();
    right.clearLayoutCache();
}

void MBinaryRelation::transform(int mode, MTransformOptions* options)
{
    left.transform(mode, options);
    right.transform(mode, options);
}

// The three parts share one pen and must run in reading order: left, sign, right. The sides come
// in as parameters rather than being taken from the members, so that a caller can have copies
// drawn instead, as MApproximation does.
MLayoutBox MBinaryRelation::drawRelation(MDrawContext& context, MIntPoint& pen, const QFont& font, const QString& sign,
    bool measureOnly, MExpression& leftSide, MExpression& rightSide)
{
    MLayoutBox box;
    MLayoutBox part;
    leftSide.draw(part, context, pen, font, false, false, false, measureOnly, false);
    box += part;
    // The blanks belong to the sign's text, so they count towards its box both when measuring and
    // when drawing. This local hides the function relationText within the method.
    const QString relationText = QLatin1Char(' ') + sign + QLatin1Char(' ');
    box += layoutText(context, symbolFont(font, QFont::StyleNormal), relationText, pen, measureOnly);
    MLayoutBox rightPart;
    rightSide.draw(rightPart, context, pen, font, false, false, false, measureOnly, false);
    box += rightPart;
    return box;
}

// The sign must bring its own blanks: " = " gives the form [left = right].
CString MBinaryRelation::describe(const char* sign) const
{
    return "[" + descriptionOf(left) + sign + descriptionOf(right) + "]";
}

CString MBinaryRelation::inputText(const char* sign) const
{
    return inputOf(left) + sign + inputOf(right);
}

// ---------------------------------------------------------------- MEquation

MEquation::MEquation(const MExpression& leftSide, const MExpression& rightSide)
    : MBinaryRelation(leftSide, rightSide)
{
}

MEquation::MEquation(const char* text)
{
    setFromText(text);
}

MEquation::~MEquation() = default;

// Splits at the one '=' that stands outside quotes, parentheses and brackets: in f(a=1)=2 the
// first '=' is at depth 1, so the cut falls at index 6 and the sides are f(a=1) and 2. With no
// such sign, or with several as in a=b=c, both sides become zero. Null text counts as empty.
void MEquation::setFromText(const char* text)
{
    const std::string s = text ? text : "";
    bool quoted = false;
    int parentheses = 0, brackets = 0, found = 0;
    size_t at = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        switch (s[i]) {
        case '"':
            quoted = !quoted;
            break;
        case '(':
            ++parentheses;
            break;
        case ')':
            --parentheses;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case '=':
            if (!quoted && parentheses == 0 && brackets == 0) {
                // The position is overwritten at each hit, so it may be used only when found ends
                // at 1.
                ++found;
                at = i;
            }
            break;
        default:
            break;
        }
    }
    if (found == 1) {
        left = MExpression(s.substr(0, at).c_str());
        right = MExpression(s.substr(at + 1).c_str());
    } else {
        reset();
    }
    left.transform(605, nullptr);
    right.transform(605, nullptr);
}

void MEquation::reset()
{
    left = MExpression::zero();
    right = MExpression::zero();
}

// Sensitive to order: x = 1 and 1 = x are different here, although hash gives them the same value.
bool MEquation::operator==(const MEquation& other) const
{
    return MExpression::isEqual(left, other.left) && MExpression::isEqual(right, other.right);
}

// With any of the three pointers null nothing is drawn, and result comes back as it was passed.
MLayoutBox* MEquation::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (result && context && position)
        *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

MLayoutBox MEquation::draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    return drawRelation(context, pen, font, symbolToUnicode(kEqualsGlyph), measureOnly, left, right);
}

CString MEquation::text(int notation) const
{
    return joinMathText3(notation, left.text(notation), "=", right.text(notation));
}

CString MEquation::toDescriptionText() const
{
    return describe(" = ");
}

CString MEquation::toInputText() const
{
    return inputText(" = ");
}

// Independent of the order of the sides: the smaller hash always takes the factor. Side hashes 5
// and 3 are swapped to 3 and 5 and give 3 * 97 + 5 = 296, the same as 3 and 5.
quint32 MEquation::hash() const
{
    quint32 a = MExpression::hash(left);
    quint32 b = MExpression::hash(right);
    // The comparison is signed, so 0xFFFFFFFF counts as -1 and sorts before 0. An unsigned
    // comparison would change the hash of such pairs.
    if (qint32(b) < qint32(a))
        std::swap(a, b);
    return a * 97u + b;
}

// ---------------------------------------------------------------- MApproximation

MApproximation::MApproximation(const MExpression& leftSide, const MExpression& rightSide)
    : MEquation(leftSide, rightSide)
{
}

// Turns the text into a plain equation by erasing the tilde, then lets setFromText split it: x~=2
// and x=~2 both become x=2. A sign at index 0 has no left side and does not count. Without a
// usable sign the constructor returns early, and the sides stay as default construction made them.
MApproximation::MApproximation(const char* text)
{
    std::string s = text ? text : "";
    const size_t tildeFirst = s.find("~=");
    const size_t tildeLast = s.find("=~");
    if (tildeFirst != std::string::npos && tildeFirst > 0)
        s.erase(tildeFirst, 1);
    else if (tildeLast != std::string::npos && tildeLast > 0)
        s.erase(tildeLast + 1, 1);
    else
        return;
    setFromText(s.c_str());
}

MApproximation::~MApproximation() = default;

MLayoutBox* MApproximation::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (result && context && position)
        *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

// Draws copies, so whatever drawing changes in an expression does not reach the relation's own
// sides; MEquation::draw hands over the sides themselves.
MLayoutBox MApproximation::draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    MExpression leftCopy(left);
    MExpression rightCopy(right);
    return drawRelation(context, pen, font, symbolToUnicode(kApproxGlyph), measureOnly, leftCopy, rightCopy);
}

CString MApproximation::text(int notation) const
{
    return joinMathText3(notation, left.text(notation), notation == 1 ? "~~" : "\\approx", right.text(notation));
}

CString MApproximation::toDescriptionText() const
{
    return describe(" ~= ");
}

CString MApproximation::toInputText() const
{
    return inputText(" ~= ");
}

// Same scheme as MEquation::hash with another factor, which tells most approximations from the
// equation with the same sides: hashes 3 and 5 give 278 here and 296 there.
quint32 MApproximation::hash() const
{
    const MExpression leftCopy(left);
    const MExpression rightCopy(right);
    quint32 a = MExpression::hash(leftCopy);
    quint32 b = MExpression::hash(rightCopy);
    if (qint32(b) < qint32(a))
        std::swap(a, b);
    return a * 91u + b;
}

// ---------------------------------------------------------------- MInequality

MInequality::MInequality() = default;

// A code without a table row is stored as Unknown, and isValid then answers false.
MInequality::MInequality(const MExpression& leftSide, int relationCode, const MExpression& rightSide)
    : MBinaryRelation(leftSide, rightSide)
    , m_relation(isRelationCode(relationCode) ? relationCode : Unknown)
{
}

// Cuts at the first '<' or '>' from index 1 on, so the left side has at least one character. In
// x<=3 the sign is at 1 with length 2, which leaves x and 3. When no sign is found, the sides and
// the relation keep their initial values.
MInequality::MInequality(const char* text)
{
    CString blanksDropped(text ? text : "");
    // Two-character signs are recognised by adjacent characters, so blanks have to go before the
    // search.
    MExpression::removeBlanks(blanksDropped);
    // A std::string must not be built from a null pointer, hence the fallback to "".
    const std::string s(blanksDropped.data() ? blanksDropped.data() : "", size_t(blanksDropped.GetLength()));
    const size_t at = s.size() < 2 ? std::string::npos : s.find_first_of("<>", 1);
    if (at != std::string::npos) {
        // The '\0' stands for the end of the text, so a sign in last place reads as a plain Less
        // or Greater.
        const char next = at + 1 < s.size() ? s[at + 1] : '\0';
        size_t signLength = 1;
        if (s[at] == '<' && next == '>') {
            m_relation = NotEqual;
            signLength = 2;
        } else if (s[at] == '<' && next == '=') {
            m_relation = LessOrEqual;
            signLength = 2;
        } else if (s[at] == '>' && next == '=') {
            m_relation = GreaterOrEqual;
            signLength = 2;
        } else {
            m_relation = s[at] == '<' ? Less : Greater;
        }
        left = MExpression(s.substr(0, at).c_str());
        right = MExpression(s.substr(at + signLength).c_str());
    }
    left.transform(605, nullptr);
    right.transform(605, nullptr);
}

MInequality::~MInequality() = default;

// Leaves 0 <= 0, a valid relation that holds, rather than one with an Unknown sign.
void MInequality::reset()
{
    left = MExpression::zero();
    right = MExpression::zero();
    m_relation = LessOrEqual;
}

bool MInequality::operator==(const MInequality& other) const
{
    return m_relation == other.m_relation && MExpression::isEqual(left, other.left)
        && MExpression::isEqual(right, other.right);
}

// Accepts the four ordering signs; with NotEqual, Unknown or any other code the present sign
// stays.
void MInequality::setRelation(int code)
{
    if (code == Less || code == Greater || code == LessOrEqual || code == GreaterOrEqual)
        m_relation = code;
}

bool MInequality::isLess() const
{
    return m_relation == Less || m_relation == LessOrEqual;
}

bool MInequality::isGreater() const
{
    return m_relation == Greater || m_relation == GreaterOrEqual;
}

bool MInequality::isInclusive() const
{
    return m_relation == LessOrEqual || m_relation == GreaterOrEqual;
}

// Returns 1 and sets out to 1 for < and <=, or to 0 for > and >=. For a sign without direction,
// such as NotEqual, it returns 0 and leaves out untouched.
int MInequality::isLessDirection(int& out) const
{
    if (!isLess() && !isGreater())
        return 0;
    out = isLess() ? 1 : 0;
    return 1;
}

bool MInequality::isValid() const
{
    return left.isValid() && right.isValid() && isRelationCode(m_relation);
}

// Keeps the meaning, since sides and sign turn together: x < 3 becomes 3 > x.
void MInequality::swapSides()
{
    std::swap(left, right);
    m_relation = mirroredRelation(m_relation);
}

// Turns the sign alone, which changes the statement. It is the step that goes with multiplying
// both sides by a negative number, where -x < 2 becomes x > -2.
void MInequality::reverseRelation()
{
    m_relation = mirroredRelation(m_relation);
}

bool MInequality::canWriteText(int notation) const
{
    return isValid() && MBinaryRelation::canWriteText(notation);
}

MLayoutBox* MInequality::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (result && context && position)
        *result = draw(*context, *position, defaultMathFont(), measureOnly != 0);
    return result;
}

MLayoutBox MInequality::draw(MDrawContext& context, MIntPoint& pen, const QFont& font, bool measureOnly)
{
    return drawRelation(context, pen, font, relationGlyph(m_relation), measureOnly, left, right);
}

CString MInequality::text(int notation) const
{
    return joinMathText3(
        notation, left.text(notation), relationSymbolText(notation == 1, m_relation), right.text(notation));
}

CString MInequality::toDescriptionText() const
{
    // The joined CString is a temporary that lives until the full expression ends, so the pointer
    // stays valid throughout describe.
    return describe((" " + relationText(m_relation) + " ").data());
}

CString MInequality::toInputText() const
{
    const RelationRow* row = relationRow(m_relation);
    return row ? inputText(row->input) : CString("Error with type.");
}

// A relation and its mirror hash alike: with side hashes 2 and 5, a < b gives 5 - 7 * 2, and b > a
// gives the same -9, wrapped to 32 bits. The 59 sets the inclusive signs apart from the strict
// ones, and NotEqual uses a sum because its sides may trade places.
quint32 MInequality::hash() const
{
    const quint32 a = MExpression::hash(left);
    const quint32 b = MExpression::hash(right);
    switch (m_relation) {
    case Less:
        return b - 7u * a;
    case Greater:
        return a - 7u * b;
    case LessOrEqual:
        return b - 7u * a + 59u;
    case GreaterOrEqual:
        return a - 7u * b + 59u;
    case Unknown:
        return 0xFFFFFFFFu;
    case NotEqual:
        return (a + b) * 11u;
    default:
        return 99u;
    }
}

// Answers 2 when the relation holds, 1 when it fails and 0 when it cannot be decided. For 2 < 3
// the difference is -1, so the answer is 2; for 3 < 2 it is 1.
int MInequality::constantTruth() const
{
    MExpression d;
    left.difference(d, right);
    d.transform(600, nullptr);
    // A difference that still has a degree depends on a variable, so no single truth value exists.
    if (MExpression::degree(d, true, true) != 0)
        return 0;
    double v = 0;
    if (!d.evaluate(v, 0, 0))
        return 0;
    bool holds = false;
    switch (m_relation) {
    case Less:
        holds = v < 0;
        break;
    case Greater:
        holds = v > 0;
        break;
    case LessOrEqual:
        holds = v <= 0;
        break;
    case GreaterOrEqual:
        holds = v >= 0;
        break;
    case NotEqual:
        holds = !nearlyEqual(v, 0.0, 4);
        break;
    default:
        return 0;
    }
    return holds ? 2 : 1;
}

// False means either that the relation fails at the value or that the difference could not be
// evaluated, so it does not prove the opposite relation.
bool MInequality::holdsAt(const MExpression& value, const MExpression& variable) const
{
    double v = 0;
    if (!differenceValue(left, right, &value, &variable, v))
        return false;
    switch (m_relation) {
    case Less:
        return v < 0;
    case Greater:
        return v > 0;
    case LessOrEqual:
        // The inclusive signs also accept a difference that is zero up to rounding, while the
        // strict ones compare exactly.
        return v < 0 || nearlyEqual(v, 0.0, 4);
    case GreaterOrEqual:
        return v > 0 || nearlyEqual(v, 0.0, 4);
    default:
        return !nearlyEqual(v, 0.0, 4);
    }
}

void MInequality::write(CArchive& ar) const
{
    // The order here is the format: read expects the schema, left, right and then the sign code.
    ar << kNewestSchema << left << right << m_relation;
}

void MInequality::read(CArchive& ar)
{
    // The members change only after the whole record has been read, so an exception on the way
    // leaves the inequality as it was.
    MExpression l, r;
    readSides(ar, l, r);
    requireArchiveBytes(ar, 4);
    qint32 code = 0;
    ar >> code;
    left = std::move(l);
    right = std::move(r);
    m_relation = code;
}

// ---------------------------------------------------------------- archive forms

CArchive& operator<<(CArchive& ar, const MEquation& equation)
{
    return ar << kNewestSchema << equation.left << equation.right;
}

CArchive& operator>>(CArchive& ar, MEquation& equation)
{
    // Decoded aside, so a refused record leaves the equation as it was.
    MExpression l, r;
    readSides(ar, l, r);
    equation.left = std::move(l);
    equation.right = std::move(r);
    return ar;
}

CArchive& operator<<(CArchive& ar, const MApproximation& approximation)
{
    // An approximation record carries two schema numbers, its own and then the one the equation
    // writes.
    ar << kNewestSchema;
    return ar << static_cast<const MEquation&>(approximation);
}

CArchive& operator>>(CArchive& ar, MApproximation& approximation)
{
    // Takes off the outer schema number; the equation's reader then consumes the inner one.
    readSchema(ar);
    return ar >> static_cast<MEquation&>(approximation);
}

CArchive& operator<<(CArchive& ar, const MInequality& inequality)
{
    inequality.write(ar);
    return ar;
}

CArchive& operator>>(CArchive& ar, MInequality& inequality)
{
    inequality.read(ar);
    return ar;
}

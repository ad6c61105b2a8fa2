#include "generators/expressions/MCombiningLikeTermsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include <numeric>

ZV_IMPLEMENT_SERIAL(MCombiningLikeTermsGenerator, "CObject", 1)

namespace {

constexpr int kLikeTermsExpandMode = 600;
constexpr int kLikeTermsFactorMode = 601;
// Draws of one build before the frame is asked to start the question again (with new letters
// and, for "Any", a new mode). The hardest settings the dialog allows (one letter among nine
// terms whose answer must subtract) pass about one draw in several hundred, so nearly every
// build ends here; a draw is plain integer work.
constexpr int kLikeTermsDraws = 2000;
// Letter and number redraws that a collision makes; they end within a few draws.
constexpr int kLikeTermsRedraws = 1000;
constexpr const char* kLikeTermsLetters = "abcdmnrpwxyz";

// An exact number of a draw: the tests of a draw need only values, and a draw that fails
// is cheaper thrown away before any expression is built.
struct LikeTermsValue
{
    qint64 num = 0;
    qint64 den = 1;

    LikeTermsValue plus(const LikeTermsValue& o, int sign) const
    {
        qint64 n = num * o.den + sign * o.num * den;
        qint64 d = den * o.den;
        const qint64 g = std::gcd(n, d);
        return { n / g, d / g };
    }
    bool isZero() const { return num == 0; }
};

// One term of a draw: its coefficient as the question shows it and as a value.
struct LikeTermsTerm
{
    int slot = 0;          // 0 the constant, 1 to 3 a letter
    bool subtract = false;
    int kind = 0;          // 0 whole, 1 mixed number, 2 fraction, 3 decimal
    LikeTermsValue value;
};

// A coefficient of the kind: a whole number 2 to 9, a fraction of numbers 2 to 9 that is not
// whole (kinds 1 and 2), or a decimal 1.1 to 9.9 that is not whole.
LikeTermsValue drawLikeTermsCoefficient(int kind)
{
    if (kind == 0)
        return { randomInt(2, 9), 1 };
    if (kind == 1 || kind == 2) {
        const int d = randomInt(2, 9);
        int n = randomInt(2, 9);
        for (int draw = 0; draw < kLikeTermsRedraws && n % d == 0; ++draw)
            n = randomInt(2, 9);
        if (n % d == 0)
            n = d + 1; // never reached: 2 to 9 always holds a non-multiple of d
        const int g = std::gcd(n, d);
        return { n / g, d / g };
    }
    const int tenths = randomInt(1, 9);
    const int whole = randomInt(1, 9);
    return { 10 * whole + tenths, 10 };
}

MExpression likeTermsCoefficientExpression(const LikeTermsTerm& term)
{
    if (term.value.den == 1)
        return MExpression(static_cast<int>(term.value.num));
    if (term.kind == 3)
        return MExpression(static_cast<double>(term.value.num) / 10.0);
    MExpression q;
    MExpression::makeQuotient(MExpression(static_cast<int>(term.value.num)), q, MExpression(static_cast<int>(term.value.den)));
    q.transform(kLikeTermsFactorMode, nullptr);
    if (term.kind == 1)
        MExpression::toMixedNumbersRandomly(q, 100);
    return q;
}

MExpression likeTermsLetter(char letter)
{
    const char text[2] = { letter, 0 };
    return MExpression(text);
}

// Adds (or takes away) the term to the running expression; the first term starts it.
void appendLikeTerm(MExpression& sum, bool first, bool subtract, const MExpression& term)
{
    if (first) {
        sum = term;
        return;
    }
    MExpression next;
    if (subtract)
        sum.difference(next, term);
    else
        MExpression::makeSum(sum, next, term);
    sum = std::move(next);
}

// The numbers a student reads in a coefficient as the page writes it in the coefficient kind
// of the settings: a whole number, a fraction's two numbers, a mixed number's three, or a
// decimal. A 1 says nothing of the question.
QSet<QString> likeTermsWrittenNumbers(qint64 num, qint64 den, int coefficients)
{
    QSet<QString> numbers;
    const qint64 n = num < 0 ? -num : num;
    if (den == 1)
        numbers << QString::number(n);
    else if (coefficients == 3)
        numbers << QString::number(static_cast<double>(n) / static_cast<double>(den), 'g', 12);
    else if (coefficients == 1 && n > den)
        numbers << QString::number(n / den) << QString::number(n % den) << QString::number(den);
    else
        numbers << QString::number(n) << QString::number(den);
    numbers.remove(QStringLiteral("1"));
    return numbers;
}

} // namespace

MCombiningLikeTermsGenerator::MCombiningLikeTermsGenerator()
    : MTopicGenerator(kCombiningLikeTermsTable, kKindCode, WrongAnswersFromBuilder)
{
    combinedSums.fill(MExpression(0));
    variables.fill(MExpression(0));
}

MExpression MCombiningLikeTermsGenerator::buildCombinedExpression(Sums sums, const Letters& letters) const
{
    if (fields.coefficients == 1) {
        for (MExpression& s : sums)
            MExpression::toMixedNumbersRandomly(s, 100);
    }
    MExpression result(0);
    bool empty = true;
    const auto add = [&](const MExpression& term) {
        appendLikeTerm(result, empty, false, term);
        empty = false;
    };
    for (int i = 0; i < 3; ++i) {
        if (MExpression::isEqual(sums[i + 1], MExpression::zero()))
            continue;
        MExpression term;
        MExpression::makeProduct(sums[i + 1], term, letters[i]);
        add(term);
    }
    if (!MExpression::isEqual(sums[0], MExpression::zero()))
        add(sums[0]);
    return result;
}

MExpression MCombiningLikeTermsGenerator::makeNonEquivalent(
    bool single, Sums sums, const Letters& letters, bool combinedOnly, std::pair<int, int>* slip) const
{
    // A wrong choice from combining is one slip in one sum, the rest right: with more, the
    // key could be the one choice keeping a sum that happens to equal a number shown.
    const int changes = single || combinedOnly ? 1 : randomInt(2, 5);
    int made = 0;
    for (int draw = 0; draw < kLikeTermsRedraws && made < changes; ++draw) {
        const int p = randomInt(0, 3);
        if (MExpression::isEqual(sums[p], MExpression::zero()) || (combinedOnly && termCounts[p] < 2))
            continue;
        for (int move = 0; move < kLikeTermsRedraws; ++move) {
            const int e = randomEnabledOption7(true, true, true, false, true, true, true);
            MExpression moved;
            MExpression::makeSum(sums[p], moved, MExpression(e - 3));
            moved.transform(kLikeTermsExpandMode, nullptr);
            if (!MExpression::isEqual(moved, MExpression::zero())) {
                sums[p] = std::move(moved);
                if (slip)
                    *slip = { p, e - 3 };
                break;
            }
        }
        ++made;
    }
    return buildCombinedExpression(std::move(sums), letters);
}

void MCombiningLikeTermsGenerator::buildQuestion(bool answerOnly)
{
    const CombiningLikeTermsFields f = fields;
    m_choiceCount = f.complexity != 0 ? 5 : 2;
    const int n = f.numTerms + 2;
    const int wanted = f.numVariables <= 2 ? f.numVariables + 1 : randomInt(1, 3);

    char letters[3] = { 'x', 'y', 'z' };
    if (wanted == 1) {
        letters[0] = pickVariableLetter(kLikeTermsLetters);
        letters[1] = letters[0];
        for (int draw = 0; draw < kLikeTermsRedraws && letters[1] == letters[0]; ++draw)
            letters[1] = randomLetterFrom(kLikeTermsLetters);
        letters[2] = letters[0];
        for (int draw = 0; draw < kLikeTermsRedraws && (letters[2] == letters[0] || letters[2] == letters[1]); ++draw)
            letters[2] = randomLetterFrom(kLikeTermsLetters);
        if (letters[1] == letters[0] || letters[2] == letters[0] || letters[2] == letters[1]) {
            requestRestart();
            return;
        }
    } else if (!randomChance(33)) {
        const char* set = randomChance(50) ? "mnp" : "abc";
        std::copy(set, set + 3, letters);
    }
    const int mode = f.operations <= 2 ? f.operations : randomInt(0, 2);

    // Draw whole sums until one passes every test; only the passing one becomes expressions.
    QList<LikeTermsTerm> terms;
    std::array<LikeTermsValue, 4> sums;
    bool accepted = false;
    for (int draw = 0; draw < kLikeTermsDraws && !accepted; ++draw) {
        terms.clear();
        sums = {};
        std::array<int, 4> counts {};
        bool subtracted = false;
        bool special = false;
        for (int k = 0; k < n; ++k) {
            LikeTermsTerm term;
            if (k > 0 && (mode == 1 || mode == 2) && randomChance(25)) {
                term.subtract = true;
                subtracted = true;
            }
            if (f.coefficients != 0) {
                if (randomChance(20)) {
                    term.kind = f.coefficients;
                    term.value = drawLikeTermsCoefficient(f.coefficients);
                    special = true;
                } else {
                    term.value = { randomInt(2, 9), 1 };
                }
            } else {
                term.value = { randomInt(2, 9), 1 };
                special = true;
            }
            if (randomChance(25) || n == 2)
                term.slot = 1;
            else if (randomChance(33))
                term.slot = 2;
            else if (randomChance(50))
                term.slot = 3;
            else
                term.slot = 0;
            ++counts[term.slot];
            sums[term.slot] = k == 0 ? term.value : sums[term.slot].plus(term.value, term.subtract ? -1 : 1);
            terms << term;
        }
        const int letterCount = (counts[1] > 0) + (counts[2] > 0) + (counts[3] > 0);
        if (letterCount != wanted || std::max({ counts[1], counts[2], counts[3] }) < 2 || !special)
            continue;
        if ((f.coefficients == 1 || f.coefficients == 2)
            && std::any_of(sums.begin(), sums.end(), [](const LikeTermsValue& s) { return s.den >= 30; }))
            continue;
        if (mode == 1
            && (!subtracted || std::any_of(sums.begin(), sums.end(), [](const LikeTermsValue& s) { return s.num < 0; })))
            continue;
        if (mode == 2
            && (!subtracted
                || std::none_of(sums.begin(), sums.end(), [](const LikeTermsValue& s) { return s.num <= -s.den; })))
            continue;
        accepted = std::any_of(sums.begin(), sums.end(), [](const LikeTermsValue& s) { return !s.isZero(); });
    }
    if (!accepted) {
        requestRestart();
        return;
    }

    Letters letterExpressions { likeTermsLetter(letters[0]), likeTermsLetter(letters[1]), likeTermsLetter(letters[2]) };
    MExpression question;
    Sums reduced;
    reduced.fill(MExpression(0));
    for (int k = 0; k < terms.size(); ++k) {
        const LikeTermsTerm& t = terms.at(k);
        const MExpression c = likeTermsCoefficientExpression(t);
        MExpression term = c;
        if (t.slot != 0)
            MExpression::makeProduct(c, term, letterExpressions[t.slot - 1]);
        appendLikeTerm(question, k == 0, t.subtract, term);
        appendLikeTerm(reduced[t.slot], false, t.subtract, c);
    }
    for (MExpression& s : reduced)
        s.transform(kLikeTermsFactorMode, nullptr);
    questionNumbers.clear();
    for (const LikeTermsTerm& t : terms)
        questionNumbers |= likeTermsWrittenNumbers(t.value.num, t.value.den, f.coefficients);
    for (int p = 0; p < 4; ++p)
        sumValues[p] = { sums[p].num, sums[p].den };
    wrongChoicesMade = 0;
    // The sums are kept as they are, the letters in the kept order: constant, then letters.
    combinedSums = reduced;
    variables = letterExpressions;
    termCounts = {};
    for (const LikeTermsTerm& t : terms)
        ++termCounts[t.slot];
    const MExpression combined = buildCombinedExpression(reduced, letterExpressions);

    if (f.complexity != 0) {
        m_questionContent = MMathList(MMathObject(question));
        m_answerContent = MMathList(MMathObject(combined));
    } else {
        const bool questionFirst = randomChance(50);
        const bool equivalent = randomChance(50);
        const MExpression partner = equivalent ? combined : makeNonEquivalent(true, reduced, letterExpressions);
        m_questionContent.clear();
        m_questionContent.append(MMathObject(questionFirst ? question : partner));
        m_questionContent.append(MMathObject("  and  "));
        m_questionContent.append(MMathObject(questionFirst ? partner : question));
        m_answerContent = MMathList(MMathObject(equivalent ? "Equivalent" : "Not equivalent"));
    }
    m_signatureInts = { static_cast<qint32>(m_questionContent.hash()), 0, 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

int MCombiningLikeTermsGenerator::questionNumbersKept(int p, qint64 offset) const
{
    QSet<QString> kept;
    for (int i = 0; i < 4; ++i) {
        const qint64 den = sumValues[i].second;
        const qint64 num = sumValues[i].first + (i == p ? offset * den : 0);
        if (num != 0)
            kept |= likeTermsWrittenNumbers(num, den, fields.coefficients);
    }
    return static_cast<int>(kept.intersect(questionNumbers).size());
}

MMathList MCombiningLikeTermsGenerator::makeWrongAnswer()
{
    if (fields.complexity == 0)
        return MMathList(MMathObject(randomChance(50) ? "Equivalent" : "Not equivalent"));
    // A term with no like term is copied as it stands; a wrong choice that changed it too
    // would leave the key the one choice that keeps the question's numbers.
    std::pair<int, int> slip { -1, 0 };
    MExpression wrong = makeNonEquivalent(false, combinedSums, variables, true, &slip);
    // Where the key keeps two of the question's numbers only through a sum that happens to
    // equal one (3x + 3x is 6x beside a 6z and a 4y), the first wrong choice, which every page
    // shows, keeps two as well wherever a slip can: otherwise every slip of that sum (9x + 4y,
    // 5x + 4y, 4x + 4y) leaves the key the one choice made of the question's numbers.
    if (wrongChoicesMade == 0 && questionNumbersKept(-1, 0) >= 2 && questionNumbersKept(slip.first, slip.second) < 2) {
        bool reachable = false;
        for (int p = 0; p < 4 && !reachable; ++p) {
            if (termCounts[p] < 2 || sumValues[p].first == 0)
                continue;
            for (int offset : { -3, -2, -1, 1, 2, 3 }) {
                const bool onZero = sumValues[p].first + offset * sumValues[p].second == 0;
                if (!onZero && questionNumbersKept(p, offset) >= 2)
                    reachable = true;
            }
        }
        if (reachable) {
            refuseRepeatedWrongAnswer();
            return {};
        }
        // No slip of one sum keeps two (8y + 8x - 4y is 8x + 4y, and 4y moved by 1 to 3 never
        // gives 8y): the first wrong choice puts two coefficients on each other's letter, a
        // mistake that keeps every number of the key.
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                if (sumValues[i].first == 0 || sumValues[j].first == 0 || sumValues[i] == sumValues[j])
                    continue;
                Sums exchanged = combinedSums;
                std::swap(exchanged[i], exchanged[j]);
                ++wrongChoicesMade;
                return MMathList(MMathObject(buildCombinedExpression(std::move(exchanged), variables)));
            }
        }
    }
    ++wrongChoicesMade;
    return MMathList(MMathObject(wrong));
}

void MCombiningLikeTermsGenerator::setDirections()
{
    setDescription("Combining Like Terms");
    setGeneratedDirections(CString(fields.complexity == 0
            ? "Determine if the two expressions are equivalent."
            : "Combine the like terms to create an equivalent expression."));
}

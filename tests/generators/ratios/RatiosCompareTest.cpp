/*
 * Tests a generator of ratio-comparison questions by reading each sampled question back from its
 * own printed text and working out the answer afresh. cmpReadStory turns the sentences into a
 * CmpStory holding four terms and what is asked, and cmpCheck then compares the ratios in integers
 * and judges the answer, the choices, the difficulty and the figures. Check helpers return an
 * empty string for a pass and a message otherwise. They run in a fixed order, because later ones
 * divide by and index with values that earlier ones have vetted. The tests at the end cover the
 * dialog, stored records, directions, signatures and a full set.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/ratios/MRatiosCompareGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <gtest/gtest.h>

namespace ratios_compare_test {

using namespace zvtest;

using CmpFields = RatiosCompareFields;

// Adds nothing to TopicTest; it only gives this topic's tests a suite name of their own.
class CompareRatiosTopic : public TopicTest
{
};

// Compares the raw bytes, so a field added to the struct later is covered without a change here.
bool cmpSameFields(const CmpFields& a, const CmpFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The words of a list as the page prints them: markup brackets gone, blanks collapsed.
QString cmpWords(const MMathList& list)
{
    // Turns "[ 3 ]" into "3". The inner class excludes "]", so a match ends at the first closing
    // bracket and two bracketed pieces on one line are not merged.
    static const QRegularExpression brackets(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    return list.toInputText().ToQString().replace(brackets, QStringLiteral("\\1")).simplified();
}

// The question's sentences, its wrapped lines joined, up to the empty line a provided
// representation stands under.
QString cmpQuestionText(const MExpQuestion& q)
{
    static const QRegularExpression brackets(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    MMathList shown = q.getQuestion();
    QStringList lines;
    for (int i = 0; i < shown.lineCount(); ++i) {
        // Stopping at the first blank line keeps the text of a provided figure out of the result.
        // The patterns in cmpReadStory are anchored at both ends, so trailing text would make a
        // good question unreadable.
        const QString line = shown.line(i)->toInputMarkup().ToQString();
        if (line.trimmed().isEmpty())
            break;
        lines << line;
    }
    // Lines are joined with a blank because a sentence may wrap anywhere; simplified() then leaves
    // single blanks, which is what the story patterns expect.
    return lines.join(QLatin1Char(' ')).replace(brackets, QStringLiteral("\\1")).simplified();
}

// "Ann" gives "Ann's", "Chris" gives "Chris'".
QString cmpPossessive(const QString& name)
{
    // Needed for the paint story, whose sentences give the bare name ("Ann mixed") while its
    // choices give the possessive ("Ann's").
    return name + (name.endsWith(QLatin1Char('s')) ? QStringLiteral("'") : QStringLiteral("'s"));
}

// One question as read back from its own text.
struct CmpStory
{
    // Stays -1 when no pattern matches. cmpCheck uses it as an array index, so the failure text
    // has to be tested first.
    int scenario = -1; // 0 plain, 1 collections, 2 paint, 3 recipes
    // True when the question opens by asking whether the two are equivalent, look the same or
    // taste the same.
    bool sameAsked = false;
    // True when the smaller value is wanted; "lighter" and "weaker" count as lesser too.
    bool lesser = false;
    // The terms exactly as displayed, not reduced; the checks derive base ratios from them by
    // dividing by the gcd.
    qint64 r1a = 0, r1b = 0, r2a = 0, r2b = 0;
    QString subject1, subject2; // what a choice names: a possessive or a ratio "a:b"
};

// Each term's unit word: singular for 1, the plural otherwise.
bool cmpWordAgrees(qint64 count, const QString& word, const QString& singular, const QString& plural)
{
    // Strict in both directions: "1 cans" fails and so does "2 can".
    return word == (count == 1 ? singular : plural);
}

// Whether the word is a singular of the plural: its first or last word takes "s", "es" or
// "y" to "ies" ("piece of taffy", "googly eye"), or the noun has one form for both
// ("goldfish", which has no "s" to lose).
bool cmpSingularOf(const QString& word, const QString& plural)
{
    // An unchanged word passes only when the plural has no final "s": "1 goldfish" is accepted, "1
    // balls" is not.
    if (word == plural)
        return !plural.endsWith(QLatin1Char('s'));
    const QStringList words = word.split(QLatin1Char(' '));
    // Tries the first and the last word as the one that changes: "piece of taffy" becomes "pieces
    // of taffy" at the front, "googly eye" becomes "googly eyes" at the back. For a single word
    // both positions are 0 and the same test simply runs twice.
    for (qsizetype at : { qsizetype(0), words.size() - 1 }) {
        const QString& w = words.at(at);
        for (const QString& form : { w + QStringLiteral("s"), w + QStringLiteral("es"),
                 w.endsWith(QLatin1Char('y')) ? w.chopped(1) + QStringLiteral("ies") : QString() }) {
            // Works on a copy of the words so that each candidate changes a single word. The empty
            // form stands for a word without a final "y" and is skipped.
            QStringList plurals = words;
            plurals[at] = form;
            if (!form.isEmpty() && plurals.join(QLatin1Char(' ')) == plural)
                return true;
        }
    }
    return false;
}

// The words a recipe question may use for one drink. The first ingredient carries the flavor, so
// more of it per unit of the second means a stronger taste and a greater ratio. The flavour must
// be a single word, as the recipe pattern captures only one there.
struct CmpDrink
{
    const char* drink;
    const char* firstSingular;
    const char* firstPlural;
    const char* secondSingular;
    const char* secondPlural;
    const char* flavour;
};

// The flavour is not always the drink's name: "orange drink" goes with "orange" and "instant
// coffee" with "coffee". cmpReadStory checks drink and flavour as a pair, so a mismatched question
// is reported.
constexpr CmpDrink kCmpDrinks[] = {
    { "lemonade", "lemon", "lemons", "cup of water", "cups of water", "lemon" },
    { "orange drink", "tablespoon of orange-flavor powder", "tablespoons of orange-flavor powder", "cup of water",
        "cups of water", "orange" },
    { "chocolate milk", "tablespoon of cocoa powder", "tablespoons of cocoa powder", "cup of milk", "cups of milk",
        "chocolate" },
    { "instant coffee", "teaspoon of coffee", "teaspoons of coffee", "cup of water", "cups of water", "coffee" },
};

// Each color with the name of what it makes when mixed with white. Both must come from the same
// row, so red giving "light blue" is refused.
const char* const kCmpPaints[][2] = { { "red", "pink" }, { "blue", "light blue" }, { "green", "light green" },
    { "purple", "light purple" }, { "black", "gray" } };

// Each container with its verb. The verb belongs to the row because a bouquet "has" its flowers
// while the others "contain" their items.
const char* const kCmpCollections[][2] = { { "basket of fruit", "contains" }, { "can of nuts", "contains" },
    { "box of craft supplies", "contains" }, { "bouquet of flowers", "has" }, { "fish tank", "contains" },
    { "bag of balls", "contains" }, { "bag of candy", "contains" } };

// Reads the scenario's sentences; the failure says what did not read.
CmpStory cmpReadStory(const QString& text, QString& failure)
{
    // Expects an empty failure from the caller and writes to it only when something is wrong.
    // Several checks may write in turn, in which case the last message remains, and the story is
    // returned either way.
    CmpStory s;
    const QString name = QStringLiteral("([A-Z][A-Za-z-]*)");
    // The possessive ending is part of the capture, so the captured text can be compared with a
    // choice as it stands.
    const QString possessive = QStringLiteral("([A-Z][A-Za-z-]*(?:'s|'))");
    // Can be static because it takes no arguments. The other three patterns have the name or
    // possessive pattern put in for %1, and each %1 adds a capture group of its own that counts in
    // the numbering used below.
    static const QRegularExpression plain(QStringLiteral(
        "^(Which|Are the ratios equivalent\\? If not, which) ratio is (greater|lesser)\\? (\\d+) ?: ?(\\d+) or (\\d+) ?: ?(\\d+)$"));
    // The back references force the second sentence to repeat the container and verb of the first,
    // and the question to repeat the container. Counts are groups 4, 6, 9 and 11, each followed by
    // its word; groups 15 and 16 are the plurals named in the question.
    const QRegularExpression collections(QStringLiteral(
        "^%1 (.+?) (contains|has) (\\d+) (.+?) and (\\d+) (.+?)\\. %1 \\2 \\3 (\\d+) (.+?) and (\\d+) (.+?)\\. "
        "(Whose|Are the ratios equivalent\\? If not, whose) \\2 has the (greater|lesser) ratio of (.+?) to (.+?)\\?$")
                                             .arg(possessive));
    // Groups 4 and 7 are the color and the resulting paint, and the second sentence must repeat
    // both. The counts are groups 2, 5, 9 and 11, each followed by its "can" or "cans".
    const QRegularExpression paint(QStringLiteral(
        "^%1 mixed (\\d+) (cans?) of (\\w+) paint with (\\d+) (cans?) of white paint to make ([\\w ]+?)\\. %1 also made "
        "\\7 by mixing (\\d+) (cans?) of \\4 paint with (\\d+) (cans?) of white paint\\. "
        "(Whose|Will the mixtures look the same\\? If not, whose) mixture is a (darker|lighter) color\\?$")
                                       .arg(name));
    // The drink is group 2 and has to recur in the second sentence and in the question. The counts
    // are groups 3, 5, 8 and 10, with the flavor word in group 14.
    const QRegularExpression recipes(QStringLiteral(
        "^%1 ([\\w ]+?) recipe calls for (\\d+) (.+?) and (\\d+) (.+?)\\. %1 \\2 recipe calls for (\\d+) (.+?) and "
        "(\\d+) (.+?)\\. (Whose|Will the recipes taste the same\\? If not, whose) \\2 will have a (stronger|weaker) "
        "(\\w+) flavor\\?$")
                                         .arg(possessive));
    if (const QRegularExpressionMatch m = plain.match(text); m.hasMatch()) {
        s.scenario = 0;
        // Any lead-in other than the bare "Which" is the longer one that asks about equivalence
        // first, as the pattern allows just these two.
        s.sameAsked = m.captured(1) != QLatin1String("Which");
        s.lesser = m.captured(2) == QLatin1String("lesser");
        s.r1a = m.captured(3).toLongLong();
        s.r1b = m.captured(4).toLongLong();
        s.r2a = m.captured(5).toLongLong();
        s.r2b = m.captured(6).toLongLong();
        // A bare ratio has no person to name, so the ratio itself is the subject. It is rebuilt
        // without blanks, though the question may print them around the colon, because the choices
        // are compared with "a:b".
        s.subject1 = QStringLiteral("%1:%2").arg(s.r1a).arg(s.r1b);
        s.subject2 = QStringLiteral("%1:%2").arg(s.r2a).arg(s.r2b);
        return s;
    }
    if (const QRegularExpressionMatch m = collections.match(text); m.hasMatch()) {
        s.scenario = 1;
        s.subject1 = m.captured(1);
        s.subject2 = m.captured(8);
        s.r1a = m.captured(4).toLongLong();
        s.r1b = m.captured(6).toLongLong();
        s.r2a = m.captured(9).toLongLong();
        s.r2b = m.captured(11).toLongLong();
        s.sameAsked = m.captured(13) != QLatin1String("Whose");
        s.lesser = m.captured(14) == QLatin1String("lesser");
        const QString firstPlural = m.captured(15);
        const QString secondPlural = m.captured(16);
        // Container and verb are looked up together, so a known container with another row's verb
        // is reported as well.
        const bool known = std::any_of(std::begin(kCmpCollections), std::end(kCmpCollections), [&](const auto& c) {
            return m.captured(2) == QLatin1String(c[0]) && m.captured(3) == QLatin1String(c[1]);
        });
        if (!known)
            failure = QStringLiteral("unknown collection \"%1 %2\"").arg(m.captured(2), m.captured(3));
        // With the same noun on both sides, "ratio of X to X" would not say which count goes
        // first.
        if (firstPlural == secondPlural)
            failure = QStringLiteral("both kinds of item are %1").arg(firstPlural);
        // A term of 1 names one item; every other count the plural the question asks about.
        const std::pair<int, QString> terms[4] = { { 4, firstPlural }, { 6, secondPlural }, { 9, firstPlural },
            { 11, secondPlural } };
        // Each pair is a count's group number and the plural it must agree with; the noun sits in
        // the next group. The first kind of item comes at 4 and 9, the second at 6 and 11.
        for (const auto& [at, plural] : terms) {
            const qint64 count = m.captured(at).toLongLong();
            const QString word = m.captured(at + 1);
            // For a count of 1 the word must be a singular of the plural; for others it must equal
            // the plural. So "1 apple" and "3 apples" both fit a question about "apples".
            if (count == 1 ? !cmpSingularOf(word, plural) : word != plural)
                failure = QStringLiteral("\"%1 %2\" does not agree with \"%3\"").arg(count).arg(word, plural);
        }
        if (s.subject1 == s.subject2)
            failure = QStringLiteral("one person twice");
        return s;
    }
    if (const QRegularExpressionMatch m = paint.match(text); m.hasMatch()) {
        s.scenario = 2;
        // The sentences give plain names here, so the possessive is built to match the choices.
        s.subject1 = cmpPossessive(m.captured(1));
        s.subject2 = cmpPossessive(m.captured(8));
        s.r1a = m.captured(2).toLongLong();
        s.r1b = m.captured(5).toLongLong();
        s.r2a = m.captured(9).toLongLong();
        s.r2b = m.captured(11).toLongLong();
        s.sameAsked = m.captured(13) != QLatin1String("Whose");
        // The ratio is color to white, so a smaller value means relatively more white and a
        // lighter mixture.
        s.lesser = m.captured(14) == QLatin1String("lighter");
        const bool known = std::any_of(std::begin(kCmpPaints), std::end(kCmpPaints), [&](const auto& p) {
            return m.captured(4) == QLatin1String(p[0]) && m.captured(7) == QLatin1String(p[1]);
        });
        if (!known)
            failure = QStringLiteral("%1 and white do not make %2").arg(m.captured(4), m.captured(7));
        // These are the groups of the four can counts; the unit word is always the following
        // group.
        for (int at : { 2, 5, 9, 11 }) {
            if (!cmpWordAgrees(m.captured(at).toLongLong(), m.captured(at + 1), QStringLiteral("can"), QStringLiteral("cans")))
                failure = QStringLiteral("\"%1 %2\" does not agree").arg(m.captured(at), m.captured(at + 1));
        }
        if (s.subject1 == s.subject2)
            failure = QStringLiteral("one person twice");
        return s;
    }
    if (const QRegularExpressionMatch m = recipes.match(text); m.hasMatch()) {
        s.scenario = 3;
        s.subject1 = m.captured(1);
        s.subject2 = m.captured(7);
        s.r1a = m.captured(3).toLongLong();
        s.r1b = m.captured(5).toLongLong();
        s.r2a = m.captured(8).toLongLong();
        s.r2b = m.captured(10).toLongLong();
        s.sameAsked = m.captured(12) != QLatin1String("Whose");
        // The flavoring is the first term, so a weaker taste is the smaller value.
        s.lesser = m.captured(13) == QLatin1String("weaker");
        const CmpDrink* drink = nullptr;
        for (const CmpDrink& d : kCmpDrinks) {
            if (m.captured(2) == QLatin1String(d.drink))
                drink = &d;
        }
        // Returns at once, since the word checks below dereference drink. The pointer is null when
        // the drink is not in the table.
        if (!drink || m.captured(14) != QLatin1String(drink->flavour)) {
            failure = QStringLiteral("unknown drink \"%1\" of %2 flavor").arg(m.captured(2), m.captured(14));
            return s;
        }
        // True marks a count of the first ingredient, false one of the second; it picks which pair
        // of unit words to compare with.
        const std::pair<int, bool> terms[4] = { { 3, true }, { 5, false }, { 8, true }, { 10, false } };
        for (const auto& [at, first] : terms) {
            if (!cmpWordAgrees(m.captured(at).toLongLong(), m.captured(at + 1),
                    QLatin1String(first ? drink->firstSingular : drink->secondSingular),
                    QLatin1String(first ? drink->firstPlural : drink->secondPlural)))
                failure = QStringLiteral("\"%1 %2\" is not the drink's word").arg(m.captured(at), m.captured(at + 1));
        }
        if (s.subject1 == s.subject2)
            failure = QStringLiteral("one person twice");
        return s;
    }
    // Reached when no pattern fits the whole text. The scenario is still -1 and the terms are 0,
    // so the caller must not go on to use them.
    failure = QStringLiteral("no scenario reads");
    return s;
}

// The next control the Tab key reaches after this one.
QWidget* cmpNextTabStop(QWidget* w)
{
    // The focus chain is a ring, so the walk ends when it returns to the starting widget. Labels
    // and group boxes that do not take Tab focus are passed over, judged by focus policy alone.
    for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return nullptr;
}

// Only terms in the same position count: 3:4 and 3:5 share a term, 3:4 and 4:5 do not.
bool cmpShareTerm(qint64 a, qint64 b, qint64 c, qint64 d) { return a == c || b == d; }

// Accepts the primes from 13 to 31 only; 2, 3, 5, 7 and 11 are refused because they fall in the
// range of the other complexities.
bool cmpIsSmallPrime(qint64 n)
{
    for (qint64 p : { 13, 17, 19, 23, 29, 31 }) {
        if (n == p)
            return true;
    }
    return false;
}

// The multipliers the figures step through, worked out from the displayed ratios: the
// smallest i + j bringing the base ratios to a shared term when one or both are multiplied
// (first found on a tie, i outside), else each ratio's own factor over its base.
std::pair<qint64, qint64> cmpSteps(int complexity, bool equivalent, const CmpStory& s)
{
    // Dividing a displayed ratio by its gcd gives the base ratio, so the gcd is also the number of
    // steps from the base up to the ratio shown.
    const qint64 g1 = std::gcd(s.r1a, s.r1b);
    const qint64 g2 = std::gcd(s.r2a, s.r2b);
    // Only unequal pairs of complexity 1 and 2 are displayed as base ratios, where the gcd is 1
    // and says nothing about the work. They go on to the search below.
    if (equivalent || (complexity != 1 && complexity != 2))
        return { g1, g2 };
    qint64 bestI = 0, bestJ = 0;
    // For 3:4 and 5:6 the second terms meet at 12 with i = 3 and j = 2, a sum of 5, while the
    // first terms meet at 15 with a sum of 8, so the result is 3 and 2. With terms up to 10,
    // multiplying each ratio by the other's second term is already within reach, so a match is
    // found.
    for (qint64 i = 1; i < 20; ++i)
        for (qint64 j = 1; j < 20; ++j)
            if ((s.r1a * i == s.r2a * j || s.r1b * i == s.r2b * j) && (bestI == 0 || i + j < bestI + bestJ)) {
                bestI = i;
                bestJ = j;
            }
    return { bestI, bestJ };
}

// The two ratios fit the complexity: the work the student does to reach a shared term.
QString cmpCheckComplexity(int complexity, bool equivalent, const CmpStory& s)
{
    const qint64 g1 = std::gcd(s.r1a, s.r1b);
    const qint64 g2 = std::gcd(s.r2a, s.r2b);
    // a : b and c : d are the two base ratios; 6:8 gives g1 = 2 and the base 3:4.
    const qint64 a = s.r1a / g1, b = s.r1b / g1, c = s.r2a / g2, d = s.r2b / g2;
    const bool primes = complexity == 6;
    // The range applies to the base terms, not the displayed ones: 9:15 passes, being 3:5 times 3.
    for (qint64 t : { a, b, c, d }) {
        if (primes ? !cmpIsSmallPrime(t) : (t < 1 || t > 10))
            return QStringLiteral("base term %1 out of range").arg(t);
    }
    // A base such as 1:1 is refused in either ratio.
    if (a == b || c == d)
        return QStringLiteral("a base ratio of two equal terms");
    // Judges the two scale factors in either order. With oneOfThemOne, exactly one ratio is in
    // base form and the other's factor is allowed, as in 1 and 3. Without it both factors must be
    // allowed and different, so 2 and 4 pass while 2 and 2 do not.
    const auto pairIs = [&](std::initializer_list<qint64> allowed, bool oneOfThemOne) {
        const auto in = [&](qint64 g) { return std::find(allowed.begin(), allowed.end(), g) != allowed.end(); };
        if (oneOfThemOne)
            return (g1 == 1 && g2 != 1 && in(g2)) || (g2 == 1 && g1 != 1 && in(g1));
        return g1 != g2 && in(g1) && in(g2);
    };
    if (equivalent) {
        // Equal values reduce to the same base ratio, so this has to hold before the factors mean
        // anything.
        if (a != c || b != d)
            return QStringLiteral("equivalent ratios of different bases");
        // Equivalent pairs have no shared-term work of their own, so only the factors are judged.
        // Complexities 1 and 3 want a base ratio and a multiple, such as 2:3 and 6:9; the default
        // covers 2, 4 and 5, where both are multiples, such as 4:6 and 6:9.
        switch (complexity) {
        case 0: return g1 == 1 && g2 == 1 ? QString() : QStringLiteral("no-work pair is not one ratio twice");
        case 1:
        case 3: return pairIs({ 2, 3, 4 }, true) ? QString() : QStringLiteral("not one ratio multiplied by 2 to 4");
        case 6: return pairIs({ 2 }, true) ? QString() : QStringLiteral("not a prime ratio and its double");
        default: return pairIs({ 2, 3, 4 }, false) ? QString() : QStringLiteral("not two different multiples 2 to 4");
        }
    }
    // Looks at the displayed terms. Complexity 0 requires a shared one, and the others refuse it,
    // since it would leave the student nothing to do.
    const bool share = cmpShareTerm(s.r1a, s.r1b, s.r2a, s.r2b);
    switch (complexity) {
    case 0: return share ? QString() : QStringLiteral("no shared term");
    case 1:
    case 2: {
        if (share || g1 != 1 || g2 != 1)
            return QStringLiteral("ratios share a term or are not base ratios");
        const auto [i, j] = cmpSteps(complexity, false, s);
        // Complexity 1 means one ratio stays as it is: 2:3 and 7:9 meet at 9 with multipliers 3
        // and 1. Complexity 2 means both change: 3:4 and 5:6 need 3 and 2. A sum from 4 to 7 keeps
        // the work neither trivial nor long.
        if (i + j < 4 || i + j > 7 || ((i == 1 || j == 1) != (complexity == 1)))
            return QStringLiteral("shared term at multipliers %1 and %2").arg(i).arg(j);
        return {};
    }
    case 3:
    case 4:
    case 5: {
        // In complexity 3 one ratio is already reduced; in 4 and 5 both have to be divided.
        if (!pairIs({ 2, 3, 4 }, complexity == 3))
            return QStringLiteral("divided by %1 and %2").arg(g1).arg(g2);
        if (share)
            return QStringLiteral("the ratios shown share a term");
        // For 3 and 4, reducing must be enough: 6:8 and 3:5 share nothing as shown, but become 3:4
        // and 3:5 with a common first term.
        if (complexity != 5)
            return cmpShareTerm(a, b, c, d) ? QString() : QStringLiteral("the base ratios share no term");
        // Complexity 5 wants the shared term between the base and the displayed ratio on both
        // sides. For 9:15 and 8:12 the bases are 3:5 and 2:3 with factors 3 and 4; i = 2 and j = 3
        // give 6:10 and 6:9, which share 6. A match where i or j is 1 spoils the pair, as one base
        // ratio would do without being multiplied up.
        bool edge = false, inner = false;
        for (qint64 i = 1; i <= g1; ++i)
            for (qint64 j = 1; j <= g2; ++j) {
                if (a * i != c * j && b * i != d * j)
                    continue;
                edge = edge || i == 1 || j == 1;
                inner = inner || (i > 1 && i < g1 && j > 1 && j < g2);
            }
        return !edge && inner ? QString() : QStringLiteral("no shared term strictly between the multiples");
    }
    default:
        // Complexity 6 with unequal values: both ratios appear unscaled and have no term in
        // common, so only multiplying the second terms by each other, or the like, brings them
        // together.
        return g1 == 1 && g2 == 1 && !share ? QString() : QStringLiteral("prime ratios share a term or are scaled");
    }
}

// What the figures say, markup and colours dropped: the figure in the question, then the
// work and answer figures.
QString cmpFigureWords(MExpQuestion& q, int& figuresInQuestion)
{
    QStringList texts;
    // Reset here, so the caller gets this question's count whatever the variable held before.
    figuresInQuestion = 0;
    MMathList shown = q.getQuestion();
    for (int i = 0; i < shown.lineCount(); ++i) {
        const MMathList* line = shown.line(i);
        for (int k = 0; line && k < line->count(); ++k) {
            // Items without a shape are ordinary text and are skipped; only figures are counted
            // and described.
            if (const MShape* figure = line->itemAt(k)->shape()) {
                texts << figure->description(1).ToQString();
                ++figuresInQuestion;
            }
        }
    }
    // Either pointer may be null. Whatever figures exist are joined into one text, which is what
    // the patterns in cmpCheckFigure are matched against.
    for (const MShape* figure : { q.workShape(), q.answerShape() }) {
        if (figure)
            texts << figure->description(1).ToQString();
    }
    // Tags and backquotes vanish and non-breaking spaces become plain ones, so the figure patterns
    // can be written as simple text.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|`"));
    return texts.join(QLatin1Char(' ')).replace(markup, QString()).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).simplified();
}

QList<qint64> cmpNumbersIn(const QString& text)
{
    // The word boundaries keep digits that are glued to letters from being read as tick values.
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    QList<qint64> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured().toLongLong();
    return numbers;
}

// A worked comparison "N: x/y × u/u = p/q" of the ratio x : y brought to the denominator q.
QString cmpCheckScaling(const QRegularExpressionMatch& m, int at, const QString& subject, qint64 x, qint64 y, qint64 q)
{
    // Integer division, so y * u != q below catches a denominator that is not a multiple of y. The
    // argument "at" is the group of the first of six numbers in a row: 3/4 brought to 24 must read
    // 3/4 × 6/6 = 18/24. y must not be 0, which the complexity check has ruled out by now.
    const qint64 u = q / y;
    if (m.captured(at).toLongLong() != x || m.captured(at + 1).toLongLong() != y || m.captured(at + 2).toLongLong() != u
        || m.captured(at + 3).toLongLong() != u || m.captured(at + 4).toLongLong() != x * u
        || m.captured(at + 5).toLongLong() != q || y * u != q)
        return QStringLiteral("%1 is not %2/%3 over %4: %5").arg(subject).arg(x).arg(y).arg(q).arg(m.captured(0));
    return {};
}

// The name a worked comparison gives a ratio: the person, or "1st ratio".
QString cmpMethodName(const CmpStory& s, bool first)
{
    if (s.scenario == 0)
        return first ? QStringLiteral("1st ratio") : QStringLiteral("2nd ratio");
    // Undoes cmpPossessive: "Ann's" loses two characters and "Chris'" loses one.
    QString subject = first ? s.subject1 : s.subject2;
    return subject.endsWith(QLatin1String("'s")) ? subject.chopped(2) : subject.chopped(1);
}

// The decimal of x / y as the comparison writes it: exact ("=") when it ends within three
// places, else rounded to three ("~~"). Integers compare the decimal's digits.
QString cmpCheckDecimal(const QString& relation, const QString& digits, qint64 x, qint64 y)
{
    // The digits are read without the point and paired with a power of ten, which avoids floating
    // point: "0.667" gives scaled = 667 and power = 1000.
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const int places = point < 0 ? 0 : int(digits.size() - point - 1);
    qint64 scaled = QString(digits).remove(QLatin1Char('.')).toLongLong();
    qint64 power = 1;
    for (int i = 0; i < places; ++i)
        power *= 10;
    // x / y = scaled / power exactly, or |x / y - scaled / power| <= 1 / (2 * 1000)
    const bool exact = x * power == scaled * y;
    // "=" demands equality, and "~~" demands that the value is not exact, has three places and is
    // rounded correctly. For 2/3 and 0.667 the difference is |2000 - 2001| = 1, and 2 * 1 <= 3
    // passes. Writing 3/4 as "~~ 0.750" fails because it is exact.
    if (relation == QLatin1String("=") ? !exact : (exact || places != 3 || 2 * std::abs(x * 1000 - scaled * y) > y))
        return QStringLiteral("%1/%2 %3 %4").arg(x).arg(y).arg(relation, digits);
    return {};
}

// Checks first where figures appear and then what they say, by representation. It relies on
// cmpCheckComplexity having passed, since the expected multiples come from cmpSteps and the base
// ratios.
QString cmpCheckFigure(const CmpFields& f, const CmpStory& s, bool equivalent, MExpQuestion& q)
{
    int inQuestion = 0;
    const QString words = cmpFigureWords(q, inQuestion);
    const bool drawn = f.representation != 0;
    const bool provided = drawn && f.provide == 2;
    // A figure stands in the question only when the provide value is 2 and a representation is
    // chosen.
    if (inQuestion != (provided ? 1 : 0))
        return QStringLiteral("%1 figures in the question").arg(inQuestion);
    // Work and answer figures come together or not at all: both exist when something is drawn but
    // not provided, and neither otherwise.
    if ((q.workShape() != nullptr) != (drawn && !provided) || (q.answerShape() != nullptr) != (drawn && !provided))
        return QStringLiteral("work and answer figures do not follow the provide setting");
    if (!drawn)
        return {};
    // m1 and m2 say how many multiples of each base ratio the line, table and graph must show.
    const auto [m1, m2] = cmpSteps(f.complexity, equivalent, s);
    const qint64 g1 = std::gcd(s.r1a, s.r1b), g2 = std::gcd(s.r2a, s.r2b);
    const qint64 a = s.r1a / g1, b = s.r1b / g1, c = s.r2a / g2, d = s.r2b / g2;
    switch (f.representation) {
    case 1: {
        // Both lines' ticks: the multiples 0 .. m1 of a : b and 0 .. m2 of c : d.
        QList<qint64> ticks = cmpNumbersIn(words);
        QList<qint64> expected;
        for (qint64 k = 0; k <= m1; ++k)
            expected << k * a << k * b;
        for (qint64 k = 0; k <= m2; ++k)
            expected << k * c << k * d;
        // The description's order of ticks does not matter, so both lists are sorted. Repeats
        // still count: the two zeros of each ratio must all be there.
        std::sort(ticks.begin(), ticks.end());
        std::sort(expected.begin(), expected.end());
        return ticks == expected ? QString() : QStringLiteral("double number line ticks: %1").arg(words);
    }
    case 2: {
        // Two tables of m1 and m2 value rows: row k + 1 holds k a and k b.
        static const QRegularExpression rowCount(QStringLiteral("A table with (\\d+) rows"));
        static const QRegularExpression row(QStringLiteral("Row (\\d+): (\\d+), (\\d+)"));
        QList<qint64> counts;
        for (auto it = rowCount.globalMatch(words); it.hasNext();)
            counts << it.next().captured(1).toLongLong();
        // The row count includes the heading row, hence one more than the number of multiples.
        if (counts != QList<qint64> { m1 + 1, m2 + 1 })
            return QStringLiteral("tables of %1 and %2 value rows expected: %3").arg(m1).arg(m2).arg(words);
        int table = 0;
        qint64 expectedRow = 2;
        for (auto it = row.globalMatch(words); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qint64 k = m.captured(1).toLongLong() - 1;
            // Row numbers start again in the second table. Meeting row 2 when a later row was
            // expected marks the change; the very first row 2 does not, as expectedRow is still 2.
            if (k == 1 && expectedRow != 2) {
                ++table;
                expectedRow = 2;
            }
            const qint64 x = table == 0 ? a : c, y = table == 0 ? b : d;
            // Rows must come in order as well as hold the right values: for base 3:4, row 2 reads
            // 3, 4 and row 3 reads 6, 8.
            if (k + 1 != expectedRow || m.captured(2).toLongLong() != k * x || m.captured(3).toLongLong() != k * y)
                return QStringLiteral("table row \"%1\" is not a multiple of %2 : %3").arg(m.captured(0)).arg(x).arg(y);
            ++expectedRow;
        }
        // Passes only if exactly one change of table was seen and the second table ran to its last
        // row, m2 + 1.
        return table == 1 && expectedRow == m2 + 2 ? QString() : QStringLiteral("tables not filled: %1").arg(words);
    }
    case 3: {
        static const QRegularExpression point(QStringLiteral("a point at \\((\\d+), (\\d+)\\)"));
        // Sets, because equivalent ratios give points that coincide: for 2:3 with factors 2 and 4,
        // the first two points belong to both. The origin is not expected, so the multiples start
        // at 1.
        QSet<QPair<qint64, qint64>> points, expected;
        for (auto it = point.globalMatch(words); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            points.insert({ m.captured(1).toLongLong(), m.captured(2).toLongLong() });
        }
        for (qint64 k = 1; k <= m1; ++k)
            expected.insert({ k * a, k * b });
        for (qint64 k = 1; k <= m2; ++k)
            expected.insert({ k * c, k * d });
        return points == expected ? QString() : QStringLiteral("graph points: %1").arg(words);
    }
    case 4: {
        static const QRegularExpression work(QStringLiteral(
            "^(.+?): (\\d+)/(\\d+) × (\\d+)/(\\d+) = (\\d+)/(\\d+) (.+?): (\\d+)/(\\d+) × (\\d+)/(\\d+) = (\\d+)/(\\d+)$"));
        const QRegularExpressionMatch m = work.match(words);
        if (!m.hasMatch() || m.captured(1) != cmpMethodName(s, true) || m.captured(8) != cmpMethodName(s, false))
            return QStringLiteral("common denominators unread: %1").arg(words);
        // This method uses the plain product of the second terms, not the least multiple: 3:4 and
        // 5:6 go to 24, as 18/24 and 20/24.
        const qint64 common = s.r1b * s.r2b;
        QString failure = cmpCheckScaling(m, 2, m.captured(1), s.r1a, s.r1b, common);
        return failure.isEmpty() ? cmpCheckScaling(m, 9, m.captured(8), s.r2a, s.r2b, common) : failure;
    }
    case 5: {
        static const QRegularExpression work(QStringLiteral(
            "^LCM of (\\d+) and (\\d+) is (\\d+) (.+?): (\\d+)/(\\d+) × (\\d+)/(\\d+) = (\\d+)/(\\d+) (.+?): (\\d+)/(\\d+) × "
            "(\\d+)/(\\d+) = (\\d+)/(\\d+)$"));
        const QRegularExpressionMatch m = work.match(words);
        // Here the least multiple is required: second terms 4 and 6 give 12, so 3:4 and 5:6 become
        // 9/12 and 10/12.
        const qint64 multiple = std::lcm(s.r1b, s.r2b);
        if (!m.hasMatch() || m.captured(1).toLongLong() != s.r1b || m.captured(2).toLongLong() != s.r2b
            || m.captured(3).toLongLong() != multiple || m.captured(4) != cmpMethodName(s, true)
            || m.captured(11) != cmpMethodName(s, false))
            return QStringLiteral("LCM of %1 and %2 unread: %3").arg(s.r1b).arg(s.r2b).arg(words);
        // The LCM sentence takes the first three groups, so the worked lines start three groups
        // later than in the previous case.
        QString failure = cmpCheckScaling(m, 5, m.captured(4), s.r1a, s.r1b, multiple);
        return failure.isEmpty() ? cmpCheckScaling(m, 12, m.captured(11), s.r2a, s.r2b, multiple) : failure;
    }
    default: {
        // Each ratio may be written as exact or rounded on its own; cmpCheckDecimal decides
        // whether the sign chosen is the right one.
        static const QRegularExpression work(
            QStringLiteral("^(.+?): (\\d+)/(\\d+) ?(=|~~) ?([\\d.]+) (.+?): (\\d+)/(\\d+) ?(=|~~) ?([\\d.]+)$"));
        const QRegularExpressionMatch m = work.match(words);
        if (!m.hasMatch() || m.captured(1) != cmpMethodName(s, true) || m.captured(6) != cmpMethodName(s, false)
            || m.captured(2).toLongLong() != s.r1a || m.captured(3).toLongLong() != s.r1b
            || m.captured(7).toLongLong() != s.r2a || m.captured(8).toLongLong() != s.r2b)
            return QStringLiteral("decimal division unread: %1").arg(words);
        QString failure = cmpCheckDecimal(m.captured(4), m.captured(5), s.r1a, s.r1b);
        return failure.isEmpty() ? cmpCheckDecimal(m.captured(9), m.captured(10), s.r2a, s.r2b) : failure;
    }
    }
}

// Everything a question must be, checked from what it shows: the two ratios compared by
// cross-multiplication, the answer and choices that follow, the work the complexity asks
// for, and the representation.
QString cmpCheck(const CmpFields& f, MExpQuestion& q)
{
    const QString text = cmpQuestionText(q);
    QString failure;
    const CmpStory s = cmpReadStory(text, failure);
    // Must return before the story is used: an unread one has scenario -1, which would index
    // outside the array below.
    if (!failure.isEmpty())
        return failure + QStringLiteral(": ") + text;
    const qint32 enabled[4] = { f.scenarioPlain, f.scenarioCollections, f.scenarioPaint, f.scenarioRecipes };
    if (!enabled[s.scenario])
        return QStringLiteral("scenario %1 is not enabled").arg(s.scenario);
    // The lead-in follows the setting and not the pair at hand, so its presence does not give away
    // that the ratios are equal.
    if (s.sameAsked != (f.allowEquivalent != 0))
        return QStringLiteral("the lead-in does not follow the equivalent setting");

    // R1 > R2 exactly when R1a R2b > R2a R1b.
    const qint64 cross = s.r1a * s.r2b - s.r2a * s.r1b;
    // The cross product is an exact integer, so equality needs no tolerance.
    const bool equivalent = cross == 0;
    if (equivalent && !f.allowEquivalent)
        return QStringLiteral("equivalent ratios without being allowed");
    if (!equivalent) {
        // The greater value is between 1.01 and 1.5 times the lesser: 100 G >= 101 L and 2 G <= 3 L.
        const qint64 gNum = cross > 0 ? s.r1a : s.r2a, gDen = cross > 0 ? s.r1b : s.r2b;
        const qint64 lNum = cross > 0 ? s.r2a : s.r1a, lDen = cross > 0 ? s.r2b : s.r1b;
        // For 5:6 against 3:4 the products are 20 and 18: 2000 >= 1818 and 40 <= 54, so the pair
        // is accepted.
        if (100 * gNum * lDen < 101 * lNum * gDen || 2 * gNum * lDen > 3 * lNum * gDen)
            return QStringLiteral("values %1/%2 and %3/%4 too close or too far").arg(gNum).arg(gDen).arg(lNum).arg(lDen);
    }
    failure = cmpCheckComplexity(f.complexity, equivalent, s);
    if (!failure.isEmpty())
        return failure + QStringLiteral(": ") + text;

    const QString prefix = f.allowEquivalent ? QStringLiteral("No, ") : QString();
    // When equivalence is asked about, naming a ratio also answers that part, so the choices read
    // "No, Ann's" rather than "Ann's".
    const QString first = prefix + s.subject1;
    const QString second = prefix + s.subject2;
    // The first ratio is right when it is greater and the greater is asked for, or smaller and the
    // lesser is asked for. For 5:6 and 3:4 cross is 2, so asking for the lesser selects the
    // second.
    const QString expected = equivalent ? QStringLiteral("Yes") : ((cross > 0) != s.lesser ? first : second);
    const QString answer = cmpWords(q.choice(q.answerIndex()));
    if (answer != expected)
        return QStringLiteral("answer \"%1\", expected \"%2\"").arg(answer, expected);
    // "Yes" is a third choice whenever equivalent pairs are allowed, also when this pair is not
    // one.
    const int count = f.allowEquivalent ? 3 : 2;
    if (q.choiceCount() != count)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    QStringList choices;
    for (int i = 0; i < count; ++i)
        choices << cmpWords(q.choice(i));
    QStringList offered { first, second };
    if (f.allowEquivalent)
        offered << QStringLiteral("Yes");
    // Sorted on both sides because the order of the choices is not part of the check.
    std::sort(choices.begin(), choices.end());
    std::sort(offered.begin(), offered.end());
    if (choices != offered)
        return QStringLiteral("choices %1, expected %2").arg(choices.join(QLatin1Char('|')), offered.join(QLatin1Char('|')));
    return cmpCheckFigure(f, s, equivalent, q);
}
TEST_F(CompareRatiosTopic, DialogShowsItsDefaultsRulesAndPresets)
{
    MRatiosCompareGenerator set;
    MRatiosCompareOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Comparing Ratios"));
    // The values stand in the order provide, the scenarios plain, collections, paint and recipes,
    // then representation, complexity and allowEquivalent. The default is therefore three stories,
    // no figure, complexity 1 and no equivalent pairs.
    EXPECT_TRUE(cmpSameFields(d->fields, CmpFields { 1, 0, 1, 1, 1, 0, 1, 0 }));
    showAndExpose(d);
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Representations"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_3")->title(), QStringLiteral("Provide"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_2")->title(), QStringLiteral("Scenarios"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBoxComplexity")->title(), QStringLiteral("To find identical term"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonUseCrossMultiply")->text(), QStringLiteral("Common denominator method"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityNoWork")->text(),
        QStringLiteral("No work (ratios share identical term)"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityMuliplyBoth")->text(), QStringLiteral("Multiply both ratios"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowEquivalent")->text(), QStringLiteral("Allow equivalent ratios"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityMultiplyOne")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowEquivalent")->isChecked());
    // The check box below the representations is reached after the scenarios.
    EXPECT_EQ(cmpNextTabStop(widget<QCheckBox>(d, "checkBoxScenarioRecipes")),
        widget<QCheckBox>(d, "checkBoxAllowEquivalent"));
    EXPECT_EQ(cmpNextTabStop(widget<QCheckBox>(d, "checkBoxAllowEquivalent")),
        widget<QRadioButton>(d, "radioButtonComplexityNoWork"));

    // With no representation the Provide choice is greyed out, and keeps its value.
    auto* full = widget<QRadioButton>(d, "radioButtonProvideFullRepresentation");
    EXPECT_FALSE(full->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseDecimalDivision"));
    EXPECT_TRUE(full->isEnabled());
    clickIndicator(full);
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseAny"));
    EXPECT_FALSE(full->isEnabled());
    // The choice is disabled but not reset, so it is back in effect when a representation is
    // picked again.
    EXPECT_TRUE(full->isChecked());
    EXPECT_EQ(d->fields.provide, 2);

    // Multiplying the consequents by each other takes the lines, tables and graph away; they
    // come back with another complexity, the representation staying None.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseTable"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityMultiplyConsequents"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());
    // The stored field is checked along with the button, since a table left in the fields would
    // reach the generator.
    EXPECT_EQ(d->fields.representation, 0);
    for (const char* name : { "radioButtonUseDoubleNumberLine", "radioButtonUseTable", "radioButtonUseGraph" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    for (const char* name : { "radioButtonUseCrossMultiply", "radioButtonUseLCM", "radioButtonUseDecimalDivision" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDivideBoth"));
    for (const char* name : { "radioButtonUseDoubleNumberLine", "radioButtonUseTable", "radioButtonUseGraph" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());

    // Clearing the last scenario ticks plain ratio language at once.
    for (const char* name : { "checkBoxScenarioCollections", "checkBoxScenarioPaint", "checkBoxScenarioRecipes" })
        clickIndicator(widget<QCheckBox>(d, name));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage")->isChecked());
    // Provide is still 2 from the earlier click, plain language came on by itself, and complexity
    // 4 is the last one chosen.
    EXPECT_TRUE(cmpSameFields(d->fields, CmpFields { 2, 1, 0, 0, 0, 0, 4, 0 }));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-ratios-compare-dialog.png")));

    // The presets offer the three stories without equivalent pairs and set the work; what is
    // drawn and how much of it is provided stay.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseGraph"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideBlank"));
    struct Preset
    {
        const char* button;
        CmpFields expected;
    };
    // Medium comes last on purpose: the checks after the loop expect its complexity, 3. Each row
    // has provide 0 and representation 3, the two values set just before, to show that presets
    // leave them alone.
    for (const Preset& p : { Preset { "hard", { 0, 0, 1, 1, 1, 3, 5, 0 } }, Preset { "easy", { 0, 0, 1, 1, 1, 3, 1, 0 } },
             Preset { "medium", { 0, 0, 1, 1, 1, 3, 3, 0 } } }) {
        // Turns equivalent pairs on before each preset, so that the preset has something to clear.
        clickIndicator(widget<QCheckBox>(d, "checkBoxAllowEquivalent"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPlainRatioLanguage"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(cmpSameFields(d->fields, p.expected)) << p.button;
        EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowEquivalent")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseGraph")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityDivideOne")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowEquivalent"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    EXPECT_TRUE(waitForSamplesOf(d));

    // Copies the dialog's state into the generator. The result is the medium preset plus the
    // equivalent box ticked after it.
    set.optionsFromDialog();
    EXPECT_TRUE(cmpSameFields(set.fields, CmpFields { 0, 0, 1, 1, 1, 3, 3, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(CompareRatiosTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MRatiosCompareGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 1, 0, 5, 4, 1 };
    // The expected bytes are spelled out by hand so that a change in the stored layout shows. The
    // second integer is the multiple-choice flag, followed by provide, one byte per scenario,
    // representation, complexity and the equivalent flag.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).u8(1).u8(0).i32(5).i32(4).u8(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out-of-range values come back in range; a set without a scenario uses plain ratio
    // language; lines, tables and graphs give way to prime terms multiplied by each other.
    MRatiosCompareGenerator clamped;
    // Provide 9 comes back as 2, representation -2 as 0 and complexity 8 as 6, and with four
    // scenario bytes of 0 the plain one is switched on.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).u8(0).u8(0).u8(0).u8(0).i32(-2).i32(8).u8(1)));
    EXPECT_TRUE(cmpSameFields(clamped.fields, CmpFields { 2, 1, 0, 0, 0, 0, 6, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    MRatiosCompareGenerator noLines;
    // The dialog is created before loading so that the load has a dialog to update, which is
    // checked below.
    ASSERT_NE(noLines.dialog(), nullptr);
    // Every value here is in range by itself, but representation 2 does not go with complexity 6;
    // the complexity is kept and the representation drops to 0.
    loadSet(noLines, withTail(record, tail.size(), Bytes().i32(1).i32(1).i32(1).u8(0).u8(1).u8(0).u8(0).i32(2).i32(6).u8(0)));
    EXPECT_TRUE(cmpSameFields(noLines.fields, CmpFields { 1, 0, 1, 0, 0, 0, 6, 0 }));
    EXPECT_EQ(noLines.dialog()->fields.complexity, 6) << "a load fills its dialog";
    EXPECT_EQ(noLines.dialog()->fields.representation, 0);

    expectNewerAndCutRecordsRefused<MRatiosCompareGenerator>(record, tail);
}

TEST_F(CompareRatiosTopic, DirectionsFollowTheRepresentationAndProvide)
{
    MRatiosCompareGenerator set;
    struct Row
    {
        int representation;
        int provide;
        const char* directions;
    };
    // Only representations 1 to 3 have directions that vary with provide, so they are listed with
    // all three modes. The others are tried with one mode each and give the plain sentence.
    const Row rows[] = {
        { 0, 1, "Solve each ratio problem." },
        { 1, 0, "For each problem, sketch two double number lines to represent the two ratios and then solve the ratio problem." },
        { 1, 1, "For each problem, complete the double number lines to represent the two ratios and then solve the ratio problem." },
        { 1, 2, "Solve each ratio problem.  Two double number lines representing the two ratios are provided." },
        { 2, 0, "For each problem, create two tables to represent the two ratios and then solve the ratio problem." },
        { 2, 1, "For each problem, complete the tables to represent the two ratios and then solve the ratio problem." },
        { 2, 2, "Solve each ratio problem.  Two tables representing the two ratios are provided." },
        { 3, 0, "For each problem, plot points on a graph to represent the two ratios and then solve the ratio problem." },
        { 3, 1, "For each problem, plot points on the graph to represent the two ratios and then solve the ratio problem." },
        { 3, 2, "Solve each ratio problem.  A graph representing the two ratios is provided." },
        { 4, 0, "Solve each ratio problem." },
        { 5, 1, "Solve each ratio problem." },
        { 6, 2, "Solve each ratio problem." },
    };
    for (const Row& r : rows) {
        set.fields.representation = r.representation;
        set.fields.provide = r.provide;
        // The directions are rebuilt from the fields by this call, so it has to follow the two
        // assignments.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions)) << r.representation << "/" << r.provide;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Comparing Ratios"));
    }
}

// The sweep's settings: a fixed-seed sample of what the dialog allows, every representation
// under every Provide mode, and every complexity with and without equivalent pairs.
QList<CmpFields> cmpSweepSettings()
{
    QList<CmpFields> settings = sampleSettings(kRatiosCompareTable, 30, 704);
    for (qint32 representation = 0; representation <= 6; ++representation)
        for (qint32 provide = 0; provide <= 2; ++provide) {
            // The modulus keeps the complexity between 0 and 5, away from 6, which would cancel
            // representations 1 to 3. Representation 5 with provide 2, for example, gets 7 % 6 =
            // 1. Equivalent pairs are on for provide 0 and 2.
            CmpFields f { provide, 1, 1, 1, 1, representation, (representation + provide) % 6, provide != 1 };
            kRatiosCompareTable.clamp(f);
            settings << f;
        }
    // Complexity 6 is paired with representation 4, as lines, tables and graphs are not open to
    // it; the others rotate through 1, 2 and 3. This loop adds 14 settings and the one above 21.
    for (qint32 complexity = 0; complexity <= 6; ++complexity)
        for (qint32 equivalent : { 0, 1 })
            settings << CmpFields { 1, 1, 1, 1, 1, complexity == 6 ? 4 : 1 + complexity % 3, complexity, equivalent };
    return settings;
}

TEST_F(CompareRatiosTopic, SweepAnswersFollowFromTheRatiosShown)
{
    MRatiosCompareGenerator set;
    // cmpCheck is run on the questions drawn under each setting, and its returned text explains a
    // failure.
    sweepQuestions<MRatiosCompareGenerator, CmpFields>(set, cmpSweepSettings(), 7041, cmpCheck);
}

// The signature names the four terms shown, the representation and the scenario, never the
// people, colours or drinks; a set of bare ratios sharing a term holds each of the 208 such
// pairs at most once and then ends cleanly.
TEST_F(CompareRatiosTopic, SignatureNamesTheTermsAndAFullSetEndsCleanly)
{
    MRatiosCompareGenerator set;
    // Complexity 0 with the three stories keeps the number of possible term sets small, so repeats
    // are likely within 300 draws.
    set.fields = { 1, 0, 1, 1, 1, 0, 0, 0 };
    zvSrand(7042);
    QHash<QString, QList<qint32>> byTerms;
    for (int i = 0; i < 300; ++i) {
        // These questions are not accepted into the set, so the same terms can come up again,
        // perhaps with other names or colors.
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        QString failure;
        const CmpStory s = cmpReadStory(cmpQuestionText(*q), failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << ": " << cmpQuestionText(*q).toStdString();
        const QString key = QStringLiteral("%1 %2:%3 %4:%5").arg(s.scenario).arg(s.r1a).arg(s.r1b).arg(s.r2a).arg(s.r2b);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        // Same scenario and terms must give the same signature, whatever else differs in the
        // wording.
        if (byTerms.contains(key))
            EXPECT_EQ(byTerms.value(key), sig) << key.toStdString();
        byTerms.insert(key, sig);
    }
    // The converse: as many distinct signatures as distinct keys means that no two different
    // questions share one.
    EXPECT_EQ(distinctSignatureCount(byTerms), byTerms.size());

    // Every pair of different coprime ratios of terms from 1 to 10 that share a term and whose
    // values differ by a factor from 1.01 to 1.5, in either order.
    QSet<QString> pairs;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            for (int c = 1; c <= 10; ++c)
                for (int d = 1; d <= 10; ++d) {
                    // Drops ratios of equal terms, ratios not in lowest terms, and pairs with no
                    // term in common. Both orders of a pair are visited by the loops and count
                    // separately.
                    if (a == b || c == d || std::gcd(a, b) != 1 || std::gcd(c, d) != 1 || (a != c && b != d))
                        continue;
                    // The cross products stand for the two values: 3:4 and 3:5 give 15 and 12, and
                    // 1500 >= 1212 with 30 <= 36 lets the pair in.
                    const int g = std::max(a * d, c * b), l = std::min(a * d, c * b);
                    if (100 * g >= 101 * l && 2 * g <= 3 * l)
                        pairs.insert(QStringLiteral("%1:%2 %3:%4").arg(a).arg(b).arg(c).arg(d));
                }
    // Confirms the count by enumeration before it is used as the upper limit below.
    ASSERT_EQ(pairs.size(), 208);
    MRatiosCompareGenerator plain;
    plain.fields = { 1, 1, 0, 0, 0, 0, 0, 0 };
    QSet<QString> held;
    int made = 0;
    // The bound of 260 lies above 208, so a set that failed to stop would show up as too many
    // questions instead of looping on.
    for (; made < 260; ++made) {
        std::unique_ptr<MExpQuestion> q(plain.makeQuestion());
        // A null question is how the generator says it has found nothing new; it ends the loop and
        // is not an error.
        if (!q)
            break;
        QString failure;
        const CmpStory s = cmpReadStory(cmpQuestionText(*q), failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString() << ": " << cmpQuestionText(*q).toStdString();
        const QString key = QStringLiteral("%1:%2 %3:%4").arg(s.r1a).arg(s.r1b).arg(s.r2a).arg(s.r2b);
        EXPECT_FALSE(held.contains(key)) << "a repeated pair was accepted: " << key.toStdString();
        EXPECT_TRUE(pairs.contains(key)) << key.toStdString();
        held.insert(key);
        ASSERT_EQ(plain.acceptQuestion(q.get()), 1);
        // Gives up ownership only after acceptance was confirmed, so a refused question is still
        // deleted here.
        q.release();
    }
    // The last few pairs are rare draws: a set may give up on one before it comes up.
    EXPECT_GE(made, 200);
    // Holds because repeats are refused: no more questions can be accepted than there are pairs.
    EXPECT_LE(made, 208);
}

TEST_F(CompareRatiosTopic, SpaceAfterAndAnsweredSheet)
{
    MRatiosCompareGenerator set;
    // Eight settings that together use every representation and every complexity from 0 to 6, and
    // each of the four scenarios once on its own.
    const QList<CmpFields> forms { { 1, 0, 1, 1, 1, 0, 1, 0 }, { 1, 1, 0, 0, 0, 1, 3, 1 }, { 0, 0, 1, 0, 0, 2, 4, 0 },
        { 1, 0, 0, 1, 0, 3, 2, 1 }, { 2, 0, 0, 0, 1, 1, 5, 0 }, { 1, 1, 1, 1, 1, 4, 6, 1 }, { 0, 1, 1, 1, 1, 5, 0, 0 },
        { 1, 1, 1, 1, 1, 6, 2, 1 } };
    zvSrand(7043);
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("generators-ratios-compare-answered.png"), 1);
}

} // namespace ratios_compare_test

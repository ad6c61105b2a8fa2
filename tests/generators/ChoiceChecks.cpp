#include "tests/generators/ChoiceChecks.h"

#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ExactRational.h"
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zvtest {

namespace {

// A number as a page writes it: whole (with thousands commas), a mixed number, a fraction
// or a decimal.
const QRegularExpression& numberToken()
{
    static const QRegularExpression re(QStringLiteral(
        R"((?<![\w.,/])(\d{1,3}(?:,\d{3})+|\d+)(?:\s+(\d+)/(\d+)(?![\d.])|/(\d+)|(\.\d+))?(?![\w/]))"));
    return re;
}

enum Form : unsigned
{
    Mixed = 1,
    Improper = 2,
    Decimal = 4,
    AnyFraction = 8,
    // Whole numbers and nothing else: the form a fraction or a decimal stands out among.
    WholeOnly = 16,
};

unsigned formsOf(const QString& text)
{
    unsigned forms = 0;
    bool whole = false;
    auto it = numberToken().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // An exponent ("cm^2") is no number of the value's form.
        if (m.capturedStart() > 0 && text.at(m.capturedStart() - 1) == QLatin1Char('^'))
            continue;
        if (!m.capturedLength(2) && !m.capturedLength(4) && !m.capturedLength(5))
            whole = true;
        if (m.capturedLength(2)) {
            forms |= Mixed | AnyFraction;
        } else if (m.capturedLength(4)) {
            forms |= AnyFraction;
            const qint64 num = m.captured(1).remove(QLatin1Char(',')).toLongLong();
            const qint64 den = m.captured(4).toLongLong();
            if (den > 1 && num > den)
                forms |= Improper;
        } else if (m.capturedLength(5)) {
            forms |= Decimal;
        }
    }
    if (whole && forms == 0)
        forms = WholeOnly;
    return forms;
}

QString formName(unsigned form)
{
    switch (form) {
    case Mixed: return QStringLiteral("mixed number");
    case Improper: return QStringLiteral("improper fraction");
    case Decimal: return QStringLiteral("decimal");
    case WholeOnly: return QStringLiteral("whole number");
    default: return QStringLiteral("fraction");
    }
}

// The exact value of one number token.
std::optional<ExactRational> tokenValue(const QRegularExpressionMatch& m)
{
    const qint64 whole = m.captured(1).remove(QLatin1Char(',')).toLongLong();
    if (m.capturedLength(2)) {
        const qint64 den = m.captured(3).toLongLong();
        if (den == 0)
            return std::nullopt;
        return ExactRational(whole) + ExactRational(m.captured(2).toLongLong(), den);
    }
    if (m.capturedLength(4)) {
        const qint64 den = m.captured(4).toLongLong();
        if (den == 0)
            return std::nullopt;
        return ExactRational(whole, den);
    }
    if (m.capturedLength(5)) {
        const QString digits = m.captured(5).mid(1);
        qint64 scale = 1;
        for (int i = 0; i < digits.size(); ++i)
            scale *= 10;
        return ExactRational(whole) + ExactRational(digits.toLongLong(), scale);
    }
    return ExactRational(whole);
}

// Words that follow a number without being its unit, and units written the same for any
// count.
const QSet<QString>& notUnitWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* word : { "and", "or", "of", "to", "is", "are", "was", "were", "in", "on", "at", "by", "for",
                 "from", "than", "more", "less", "fewer", "greater", "times", "plus", "minus", "over", "out", "per",
                 "each", "the", "as", "with", "into", "equal", "equals", "when", "if", "then", "so", "but", "that",
                 "which", "who", "what", "how", "has", "have", "had", "will", "can", "does", "did", "not", "all",
                 "its", "his", "her", "their", "there", "this", "these", "those", "and", "left", "right", "above",
                 "below", "after", "before", "between", "percent", "min", "sec", "mph", "lbs", "lb", "mL", "km", "cm",
                 "mm", "kg", "oz", "ft", "yd", "mi", "hr", "sq", "cu", "units", "unit", "should", "would", "could",
                 "may", "might", "must", "make", "makes", "made", "up", "down", "along", "across", "through", "about",
                 "around", "since", "until", "while", "where", "because", "divided", "multiplied", "added",
                 "subtracted", "raised", "squared", "cubed", "lower", "higher", "less", "away", "apart", "long",
                 "wide", "tall", "high", "deep", "thick", "old", "ago", "later", "earlier", "fish", "sheep", "deer",
                 "dozen", "hundred", "thousand", "million", "tenths", "hundredths", "thousandths", "tenth",
                 "hundredth", "thousandth", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                 "ten", "gal", "dam", "dag", "daL", "square", "cubic", "fluid" })
            w.insert(QString::fromLatin1(word));
        return w;
    }();
    return words;
}

const QRegularExpression& quantityThenWord()
{
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\w.,/])(\d+(?:\.\d+)?(?:\s+\d+/\d+|/\d+)?)\s+([A-Za-z]+)(?![\w(]))"));
    return re;
}

// A lone quantity: a number with an optional sign, dollar sign, variable ("x = ") and unit.
const QRegularExpression& loneQuantity()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:[A-Za-z]\s*=\s*)?(-)?\$?((?:\d{1,3}(?:,\d{3})+|\d+)(?:\s+\d+/\d+|/\d+|\.\d+)?)\s*([A-Za-z][A-Za-z ]*)?\s*$)"));
    return re;
}

// The unit's singular, so that "1 cup" and "2 cups" compare as one unit.
QString unitStem(QString unit)
{
    unit = unit.trimmed().toLower();
    if (unit.endsWith(QLatin1String("ies")))
        return unit.left(unit.size() - 3) + QLatin1Char('y');
    if (unit.endsWith(QLatin1Char('s')))
        return unit.left(unit.size() - 1);
    return unit;
}

} // namespace

QStringList choiceFormFaults(const QStringList& choices, int answerIndex)
{
    QList<unsigned> forms;
    for (const QString& c : choices)
        forms << formsOf(c);
    QStringList faults;
    const auto aloneIn = [&](unsigned form, unsigned other) {
        int holder = -1;
        int holders = 0;
        bool otherSeen = false;
        for (int i = 0; i < forms.size(); ++i) {
            if (forms[i] & form) {
                holder = i;
                ++holders;
            }
        }
        for (int i = 0; i < forms.size(); ++i) {
            if (i != holder && (forms[i] & other) && !(forms[i] & form))
                otherSeen = true;
        }
        if (holders == 1 && otherSeen && !(forms[holder] & other))
            faults << QStringLiteral("form: choice %1 is the only %2").arg(holder + 1).arg(formName(form));
    };
    aloneIn(Mixed, Improper);
    aloneIn(Improper, Mixed);
    aloneIn(Decimal, AnyFraction);
    aloneIn(AnyFraction, Decimal);
    // The answer the one choice that is not a whole number among choices that are all whole
    // ("6 2/3 cm^2" among "7 cm^2", "8 cm^2" and "6 cm^2"), or the one whole number among the
    // others: a student picks it by its form alone.
    const auto aloneAmongWhole = [&](unsigned form) {
        int holder = -1;
        int holders = 0;
        int wholeChoices = 0;
        int othersWithNumbers = 0;
        for (int i = 0; i < forms.size(); ++i) {
            if (forms[i] & form) {
                holder = i;
                ++holders;
            } else if (forms[i] != 0) {
                ++othersWithNumbers;
                wholeChoices += forms[i] == WholeOnly ? 1 : 0;
            }
        }
        if (holders == 1 && holder == answerIndex && othersWithNumbers >= 2 && wholeChoices == othersWithNumbers)
            faults << QStringLiteral("form: choice %1 is the only %2 among whole numbers").arg(holder + 1).arg(formName(form));
    };
    aloneAmongWhole(AnyFraction);
    aloneAmongWhole(Decimal);
    int wholeHolder = -1;
    int wholeHolders = 0;
    unsigned otherForms = ~0u;
    int othersWithNumbers = 0;
    for (int i = 0; i < forms.size(); ++i) {
        if (forms[i] == WholeOnly) {
            wholeHolder = i;
            ++wholeHolders;
        } else if (forms[i] != 0) {
            otherForms &= forms[i] & (AnyFraction | Decimal);
            ++othersWithNumbers;
        }
    }
    if (wholeHolders == 1 && wholeHolder == answerIndex && othersWithNumbers >= 2 && otherForms != 0)
        faults << QStringLiteral("form: choice %1 is the only whole number").arg(wholeHolder + 1);
    return faults;
}

QStringList storyNumberFaults(const QString& questionText, const QStringList& choices)
{
    QStringList faults;
    if (choices.size() < 3)
        return faults;
    const auto tokensOf = [](const QString& text) {
        QSet<QString> tokens;
        auto it = numberToken().globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // An exponent ("cm^2") is no number of the story.
            if (m.capturedStart() > 0 && text.at(m.capturedStart() - 1) == QLatin1Char('^'))
                continue;
            tokens.insert(m.captured(0).simplified());
        }
        return tokens;
    };
    const QSet<QString> asked = tokensOf(questionText);
    int holder = -1;
    int holders = 0;
    int users = 0;
    for (int i = 0; i < choices.size(); ++i) {
        const qsizetype used = QSet<QString>(tokensOf(choices[i])).intersect(asked).size();
        users += used > 0 ? 1 : 0;
        if (used >= 2) {
            holder = i;
            ++holders;
        }
    }
    if (holders == 1 && users == 1)
        faults << QStringLiteral("story: choice %1 is the only one built from the question's numbers").arg(holder + 1);
    return faults;
}

QStringList wrongFormFaults(const QStringList& choices, int answerIndex)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= choices.size())
        return faults;
    static const QRegularExpression rootOrPower(
        QStringLiteral(R"(\^\s*\(?\s*-?\d+\s*/\s*\d+|\^\s*\(?\s*\d*\.\d+|√|sqrt|root)"));
    const bool answerHasRoot = rootOrPower.match(choices[answerIndex]).hasMatch();
    QList<unsigned> forms;
    for (const QString& c : choices)
        forms << formsOf(c);
    for (int i = 0; i < choices.size(); ++i) {
        if (i == answerIndex)
            continue;
        if (!answerHasRoot && rootOrPower.match(choices[i]).hasMatch())
            faults << QStringLiteral("form: choice %1 (\"%2\") has a root or a fractional power the answer has not")
                          .arg(i + 1)
                          .arg(choices[i]);
        // The one fraction or decimal among whole numbers, where the choice is one quantity
        // ("639/5 inches") that a glance takes in (the answer's own case is judged by
        // choiceFormFaults).
        if (!(forms[i] & (AnyFraction | Decimal)))
            continue;
        if (!loneQuantity().match(QString(choices[i]).remove(QLatin1Char('[')).remove(QLatin1Char(']')).simplified()).hasMatch())
            continue;
        int wholes = 0;
        bool alone = true;
        for (int j = 0; j < choices.size(); ++j) {
            if (j == i || forms[j] == 0)
                continue;
            wholes += forms[j] == WholeOnly ? 1 : 0;
            alone = alone && forms[j] == WholeOnly;
        }
        if (alone && wholes >= 2)
            faults << QStringLiteral("form: choice %1 (\"%2\") is the only %3 among whole numbers")
                          .arg(i + 1)
                          .arg(choices[i], formName(forms[i] & Decimal ? Decimal : AnyFraction));
    }
    return faults;
}

QStringList unitAgreementFaults(const QStringList& texts)
{
    QHash<QString, QString> afterOne;
    QHash<QString, QString> afterOther;
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    for (const QString& text : texts) {
        auto w = word.globalMatch(text);
        while (w.hasNext())
            words.insert(w.next().captured(0).toLower());
    }
    // A singular word closing a quantity ("6 cup" at a choice's end) after a whole number
    // other than 1; a word with more words after it may be an adjective ("2 red marbles").
    QHash<QString, QString> closingAfterWhole;
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^\d+$)"));
    static const QRegularExpression closing(QStringLiteral(R"(^\s*(?:$|[.,;:!?)\n]))"));
    for (const QString& text : texts) {
        auto it = quantityThenWord().globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString word = m.captured(2);
            if (word.size() < 3 || notUnitWords().contains(word.toLower()))
                continue;
            const bool one = m.captured(1) == QLatin1String("1");
            (one ? afterOne : afterOther).insert(word, m.captured(0));
            if (!one && wholeNumber.match(m.captured(1)).hasMatch() && m.captured(1).toLongLong() > 1
                && closing.match(text.mid(m.capturedEnd())).hasMatch())
                closingAfterWhole.insert(word, m.captured(0));
        }
    }
    QStringList faults;
    // A word that ends in s, or one whose plural the question writes too, is a noun with two
    // forms: the same form after 1 and after another value is wrong in one of the places.
    const auto hasTwoForms = [&words](const QString& w) {
        const QString lower = w.toLower();
        return lower.endsWith(QLatin1Char('s')) || words.contains(lower + QLatin1Char('s'))
            || words.contains(lower + QLatin1String("es"));
    };
    for (auto it = afterOne.cbegin(); it != afterOne.cend(); ++it) {
        if (afterOther.contains(it.key()) && hasTwoForms(it.key()))
            faults << QStringLiteral("unit: \"%1\" beside \"%2\"").arg(it.value(), afterOther.value(it.key()));
        else if (closingAfterWhole.contains(it.key()))
            faults << QStringLiteral("unit: \"%1\" beside \"%2\"").arg(it.value(), closingAfterWhole.value(it.key()));
    }
    // The singular after a larger number where the question writes the plural too.
    for (auto it = closingAfterWhole.cbegin(); it != closingAfterWhole.cend(); ++it) {
        if (!afterOne.contains(it.key()) && !it.key().endsWith(QLatin1Char('s')) && hasTwoForms(it.key()))
            faults << QStringLiteral("unit: \"%1\" in a question that writes the plural").arg(it.value());
    }
    return faults;
}

QStringList sameValueFaults(const QStringList& lastLines, int answerIndex)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= lastLines.size())
        return faults;
    const auto valueOf = [](const QString& line) -> std::optional<std::pair<ExactRational, QString>> {
        const QRegularExpressionMatch m = loneQuantity().match(line);
        if (!m.hasMatch())
            return std::nullopt;
        auto it = numberToken().globalMatch(m.captured(2));
        if (!it.hasNext())
            return std::nullopt;
        std::optional<ExactRational> v = tokenValue(it.next());
        if (!v)
            return std::nullopt;
        if (m.capturedLength(1))
            *v = ExactRational(0) - *v;
        return std::make_pair(*v, unitStem(m.captured(3)));
    };
    const auto right = valueOf(lastLines[answerIndex]);
    if (!right)
        return faults;
    for (int i = 0; i < lastLines.size(); ++i) {
        if (i == answerIndex)
            continue;
        const auto wrong = valueOf(lastLines[i]);
        if (wrong && *wrong == *right)
            faults << QStringLiteral("value: choice %1 (\"%2\") has the right value").arg(i + 1).arg(lastLines[i]);
    }
    return faults;
}

QString strayPunctuationSpace(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(\S[ \t]+(?:,|\.(?![.\d])))"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    return text.mid(std::max<qsizetype>(0, m.capturedStart() - 30), m.capturedLength() + 40);
}

namespace {

// The numbers a text writes, each with its value (an exponent is no number of the text).
struct WrittenNumber
{
    QString text;
    double value = 0;
    // The whole numbers a student reads in it: a fraction's or a mixed number's parts, or
    // the number itself.
    QStringList parts;
};

QList<WrittenNumber> writtenNumbers(const QString& written)
{
    // A description spells a built fraction with spaces ("[ 307 / 30 ]"): it is one number.
    static const QRegularExpression spacedFraction(QStringLiteral(R"((?<![\d.])(\d+) / (\d+)(?![\d.]))"));
    const QString text = QString(written).replace(spacedFraction, QStringLiteral("\\1/\\2"));
    QList<WrittenNumber> numbers;
    auto it = numberToken().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > 0 && text.at(m.capturedStart() - 1) == QLatin1Char('^'))
            continue;
        const std::optional<ExactRational> v = tokenValue(m);
        if (!v)
            continue;
        WrittenNumber n;
        n.text = m.captured(0).simplified();
        n.value = static_cast<double>(v->num) / static_cast<double>(v->den);
        if (m.capturedLength(5)) {
            n.parts << n.text;
        } else {
            n.parts << m.captured(1).remove(QLatin1Char(','));
            for (int group : { 2, 3, 4 }) {
                if (m.capturedLength(group))
                    n.parts << m.captured(group);
            }
        }
        numbers << n;
    }
    return numbers;
}

// The digits of a value without its point or leading and trailing zeros: a value with the
// digits of another is that one with its point moved, a student's slip of place value.
QString significantDigits(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

} // namespace

QStringList rangeFaults(const QString& questionText, const QStringList& choices, int answerIndex,
    const QStringList& drawn)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= choices.size())
        return faults;
    // A figure's numbers are the question's as a student reads them: a line drawn to 400
    // allows a choice of 350 beside a key of 10.
    const QList<WrittenNumber> asked = [&] {
        QList<WrittenNumber> numbers = writtenNumbers(questionText);
        for (const QString& text : drawn)
            numbers += writtenNumbers(text);
        return numbers;
    }();
    const QList<WrittenNumber> key = writtenNumbers(choices[answerIndex]);
    // A decimal's digits with the point moved are a slip of place value, which a question of
    // decimals allows; 400 for 40 balls is no such slip.
    double largest = 0;
    bool decimals = false;
    QSet<QString> allowedDigits;
    for (const QList<WrittenNumber>* list : { &asked, &key }) {
        for (const WrittenNumber& n : *list) {
            largest = std::max(largest, std::abs(n.value));
            decimals = decimals || n.text.contains(QLatin1Char('.'));
        }
    }
    for (const QList<WrittenNumber>* list : { &asked, &key }) {
        for (const WrittenNumber& n : *list) {
            if (decimals)
                allowedDigits.insert(significantDigits(n.text));
        }
    }
    // A story (a sentence of words) allows what its numbers reach by a step or two; a lone
    // number asked about (its opposite, its value without the double sign) allows values of
    // about its own size. A question of a few numbers and symbols (two numbers for their
    // least common multiple, a power) reaches further by the mistakes its operations allow.
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z]{2,})"));
    static const QRegularExpression loneNumber(QStringLiteral(R"(^[\s\[\]()\-+−|]*\d+(?:\.\d+)?[\s\[\]()|]*$)"));
    const bool story = questionText.count(word) >= 6;
    const bool lone = loneNumber.match(questionText).hasMatch();
    const double reach = story ? 5 : lone ? 3 : 0;
    static const QRegularExpression age(QStringLiteral(R"((\d[\d,]*)\s+years?\b)"));
    const bool asksAge = questionText.contains(QRegularExpression(QStringLiteral(R"(\bold\b|\bage\b)")));
    for (int i = 0; i < choices.size(); ++i) {
        if (i == answerIndex)
            continue;
        if (largest > 0 && reach > 0) {
            for (const WrittenNumber& n : writtenNumbers(choices[i])) {
                // A percent of a whole reaches 100 whatever the question's numbers.
                const bool percent = choices[i].contains(QRegularExpression(
                    QStringLiteral(R"((?<![\d.])%1\s*\]?\s*%)").arg(QRegularExpression::escape(n.text))));
                if (percent && std::abs(n.value) <= 100)
                    continue;
                if (std::abs(n.value) > reach * largest && !allowedDigits.contains(significantDigits(n.text))) {
                    faults << QStringLiteral("range: choice %1 (\"%2\") writes %3, far past every number of the question")
                                  .arg(i + 1)
                                  .arg(QString(choices[i]).replace(QLatin1Char('\n'), QLatin1String(" | ")), n.text);
                    break;
                }
            }
        }
        if (asksAge) {
            auto it = age.globalMatch(choices[i]);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                if (m.captured(1).remove(QLatin1Char(',')).toLongLong() > 120) {
                    faults << QStringLiteral("range: choice %1 (\"%2\") is an age over 120 years").arg(i + 1).arg(m.captured(0));
                    break;
                }
            }
        }
    }
    return faults;
}

QStringList commonestTextFaults(const QStringList& choices, int answerIndex)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= choices.size() || choices.size() < 3)
        return faults;
    const QStringList keyLines = choices[answerIndex].split(QLatin1Char('\n'));
    // A series that wraps ("Median = 4.5, Mean = 5, | Range = 6 and | IQR = 3") breaks where
    // its widths fall: a choice that wraps into fewer lines states every item all the same,
    // so among series every choice counts as holding each line.
    static const QRegularExpression seriesBreak(QStringLiteral(R"((?:,|\band)\s*\n)"));
    const bool series = std::any_of(choices.cbegin(), choices.cend(), [](const QString& c) { return c.contains(seriesBreak); });
    for (int l = 0; l < keyLines.size(); ++l) {
        const QString line = keyLines[l].simplified();
        if (line.isEmpty())
            continue;
        int sharing = 0;
        int holding = 0;
        for (const QString& c : choices) {
            const QStringList lines = c.split(QLatin1Char('\n'));
            if (l >= lines.size() && !series)
                continue;
            ++holding;
            sharing += l < lines.size() && lines[l].simplified() == line ? 1 : 0;
        }
        if (2 * sharing > holding && sharing < holding)
            faults << QStringLiteral("common: the key's line %1 (\"%2\") is in %3 of %4 choices")
                          .arg(l + 1)
                          .arg(line)
                          .arg(sharing)
                          .arg(holding);
    }
    return faults;
}

QStringList keyStoryNumberFaults(const QString& questionText, const QStringList& choices, int answerIndex)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= choices.size() || choices.size() < 3)
        return faults;
    // A 1 is no sign of the story: every unit fraction writes one.
    QSet<QString> asked;
    for (const WrittenNumber& n : writtenNumbers(questionText)) {
        for (const QString& part : n.parts) {
            if (part != QLatin1String("1"))
                asked.insert(part);
        }
    }
    const auto usedBy = [&asked](const QString& choice) {
        QSet<QString> used;
        for (const WrittenNumber& n : writtenNumbers(choice)) {
            for (const QString& part : n.parts) {
                if (asked.contains(part))
                    used.insert(part);
            }
        }
        return used.size();
    };
    if (usedBy(choices[answerIndex]) < 2)
        return faults;
    for (int i = 0; i < choices.size(); ++i) {
        if (i != answerIndex && usedBy(choices[i]) >= 2)
            return faults;
    }
    faults << QStringLiteral("keystory: the key (\"%1\") is the only choice made of the question's numbers")
                  .arg(QString(choices[answerIndex]).replace(QLatin1Char('\n'), QLatin1String(" | ")));
    return faults;
}

QStringList keyFormFaults(const QStringList& choices, const QStringList& withFigures, int answerIndex)
{
    QStringList faults;
    if (answerIndex < 0 || answerIndex >= choices.size() || choices.size() < 3 || withFigures.size() != choices.size())
        return faults;
    // The kinds of number a choice writes: whole, fraction, decimal (a plot's halves).
    // A figure's spoken text may say a small count in words ("three rectangles"), which a
    // listener hears as the whole number it is.
    const auto kindsOf = [](const QString& text) {
        static const QRegularExpression countWord(
            QStringLiteral(R"(\b(?:two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        unsigned kinds = text.contains(countWord) ? 2 : 0;
        for (const WrittenNumber& n : writtenNumbers(text))
            kinds |= n.text.contains(QLatin1Char('/')) ? 1 : n.text.contains(QLatin1Char('.')) ? 4 : 2;
        return kinds;
    };
    // An equation's shape: its letters on each side of its signs ("t=d"), which quantity it
    // gives by which; a choice with no equation has none, and a unit's word is none of it.
    // A relation's sign is part of the shape: "<", "=" and ">" are three shapes. Where a
    // choice's text wraps is no part of it: a series of statistics breaks where its widths
    // fall.
    const auto shapeOf = [](const QString& text) {
        static const QRegularExpression variable(QStringLiteral(R"((?<![A-Za-z])[A-Za-z](?![A-Za-z])|[=<>≤≥≠])"));
        QString shape;
        static const QRegularExpression relation(QStringLiteral("[=<>≤≥≠]"));
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (!line.contains(relation))
                continue;
            auto it = variable.globalMatch(line);
            while (it.hasNext())
                shape += it.next().captured(0);
        }
        return shape;
    };
    const auto aloneIn = [&](const QStringList& texts, const auto& property, const char* what) {
        const auto key = property(texts[answerIndex]);
        QMap<decltype(key), int> wrongs;
        for (int i = 0; i < texts.size(); ++i) {
            if (i != answerIndex)
                ++wrongs[property(texts[i])];
        }
        if (wrongs.contains(key))
            return;
        for (auto it = wrongs.cbegin(); it != wrongs.cend(); ++it) {
            if (it.value() >= 2) {
                faults << QStringLiteral("alone: the key (\"%1\") is alone in its %2")
                              .arg(QString(choices[answerIndex]).replace(QLatin1Char('\n'), QLatin1String(" | ")), what);
                return;
            }
        }
    };
    aloneIn(withFigures, kindsOf, "number form");
    aloneIn(choices, shapeOf, "shape");
    return faults;
}

QStringList choiceTexts(const MExpQuestion& question)
{
    QStringList texts;
    for (int i = 0; i < question.choiceCount(); ++i)
        texts << question.choice(i).toDescriptionText().ToQString();
    return texts;
}

namespace {

void collectDrawnTexts(const MShape& figure, QStringList& texts)
{
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        if (MLabel* label = e->asLabel()) {
            // An answer's label (drawn red) is no part of what the question shows.
            if (!label->description(0).IsEmpty())
                texts << label->content().toDescriptionText().ToQString();
        } else if (auto* sub = dynamic_cast<MShape*>(e)) {
            collectDrawnTexts(*sub, texts);
        }
    }
}

void collectDrawnTexts(const MMathList& list, QStringList& texts)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (const MShape* figure = item->shape()) {
            collectDrawnTexts(*figure, texts);
        } else if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l) {
                if (const MMathList* line = lines->lineAt(l))
                    collectDrawnTexts(*line, texts);
            }
        }
    }
}

} // namespace

QStringList drawnQuestionTexts(const MExpQuestion& question)
{
    QStringList texts;
    collectDrawnTexts(question.getQuestion(), texts);
    return texts;
}

QStringList shownChoiceTexts(const MExpQuestion& question, bool withFigures)
{
    QStringList texts = choiceTexts(question);
    if (question.choicesShown() > 0 && question.choicesShown() < texts.size())
        texts = texts.mid(0, question.choicesShown());
    if (!withFigures)
        return texts;
    // A figure's choice says its values only in its spoken text (a plot's five numbers, a
    // table's entries), which follows on a line of its own.
    static const QRegularExpression digit(QStringLiteral(R"(\d)"));
    for (int i = 0; i < texts.size(); ++i) {
        if (question.choice(i).hasLineArt() || !texts[i].contains(digit))
            texts[i] += QLatin1Char('\n') + question.choice(i).accessibleText(1).ToQString();
    }
    return texts;
}

QStringList choiceFaults(MExpQuestion& question)
{
    QStringList choices;
    QStringList lastLines;
    for (int i = 0; i < question.choiceCount(); ++i) {
        MMathList choice = question.choice(i);
        choices << choice.toDescriptionText().ToQString();
        // The last line that says something: a worked value may sit above a blank line.
        QString last = choices.last();
        for (int l = choice.lineCount() - 1; l > 0; --l) {
            const QString line = choice.line(l)->toDescriptionText().ToQString();
            if (!line.trimmed().isEmpty()) {
                last = line;
                break;
            }
        }
        lastLines << last;
    }
    QStringList faults = choiceFormFaults(choices, question.answerIndex());
    QStringList texts { question.getQuestion().toDescriptionText().ToQString() };
    for (const QString& c : choices)
        texts << c;
    faults += unitAgreementFaults(texts);
    faults += sameValueFaults(lastLines, question.answerIndex());
    // The question's and the choices' own texts; a figure's description lists its cells and
    // marks one by one (a column grid reads "9, 2, ., 5"), which is no sentence.
    for (const QString& text : texts) {
        const QString stray = strayPunctuationSpace(text);
        if (!stray.isEmpty()) {
            faults << QStringLiteral("space: \"%1\"").arg(stray);
            break;
        }
    }
    return faults;
}

} // namespace zvtest

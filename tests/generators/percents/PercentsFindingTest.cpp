/*
 * Checks percent problems that ask for the percent, the part or the whole, with no diagram, a
 * double number line or a tape diagram. readProblem turns the words back into two known
 * quantities, and checkQuestion works out the third and splits the problem into equal steps. The
 * choices are tested against that result, and checkDiagram compares the collected pieces of the
 * figures with the same steps. The checkers return an empty string for a good question and
 * otherwise the first rule broken. Further tests cover the dialog, the stored record, directions,
 * signatures and printing, and those that draw questions themselves set the random seed first.
 */
#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimplePolygon.h"
#include "generators/percents/MPercentsFindingGenerator.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/words/WordProblemTexts.h"
#include "tests/generators/percents/PercentTextReading.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

namespace pct_finding_test {

using namespace zvtest;
using Fields = PercentsFindingFields;
using Generator = MPercentsFindingGenerator;

class PercentsFindingTopic : public TopicTest
{
};

bool sameFields(const Fields& a, const Fields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ten values appear in the order of the brace lists in the tests, with the six scenario flags
// run together: the defaults print as {1 0 001011 0 0}.
QString fieldsText(const Fields& f)
{
    return QStringLiteral("{%1 %2 %3%4%5%6%7%8 %9 %10}")
        .arg(f.provideMode)
        .arg(f.percentKind)
        .arg(f.scenarioJustNumbers)
        .arg(f.scenarioJustNumbersDecimals)
        .arg(f.scenarioMoney)
        .arg(f.scenarioMoneyDecimals)
        .arg(f.scenarioSurveys)
        .arg(f.scenarioAttempts)
        .arg(f.representation)
        .arg(f.complexity);
}

// One capturing group per use, for whole or decimal numbers with optional thousands commas. The
// loop over captured groups in readProblem tells numbers from words by their first character, so a
// match must begin with a digit.
const QString kNumber = QStringLiteral("(\\d[\\d,]*(?:\\.\\d+)?)");
const ExactRational kHundred(100);

// What a question says: its context (0 bare numbers, 1 coupon, 2 survey, 3 attempts, -1 for
// words that are none of them), what it asks (0 percent, 1 part, 2 whole), the two numbers it
// gives and the unit of its counts in singular and plural.
struct Problem
{
    // Remains -1 when the words were not understood. Callers test this before using anything else
    // here.
    int context = -1;
    // Uses the same numbering as the complexity setting, which lets checkQuestion compare the two
    // directly.
    int asked = -1;
    // Only the two quantities the words give are filled by readProblem; the third keeps its
    // default until checkQuestion works it out.
    ExactRational part, percent, whole;
    // Empty for bare numbers, whose answers must then carry no unit.
    QString singular, plural;
};

struct ProblemForm
{
    int context;
    int asked;
    const char* pattern;
    // Which of part, percent and whole the two numbers are: 'p', '%' or 'w'.
    char first, second;
};

// The twelve sentences of the kit, read back with the test's own patterns.
Problem readProblem(const QString& text)
{
    // Apart from the two numbers, a pattern captures at most one word or phrase, the unit being
    // counted. Other alternatives such as he or she are in groups that do not capture, since a
    // further captured unit would overwrite the first.
    static const ProblemForm forms[] = {
        { 0, 0, "^What percent of (N) is (N)\\?$", 'w', 'p' },
        { 0, 1, "^What is (N) ?% of (N)\\?$", '%', 'w' },
        { 0, 2, "^(N) ?% of what number is (N)\\?$", '%', 'p' },
        { 1, 0,
            "^The regular price of a [a-z ]+ is \\$(N)\\. \\S+ purchases the [a-z ]+ with a coupon and ends up paying "
            "\\$(N) less\\. For what percent off is the coupon\\?$",
            'w', 'p' },
        { 1, 1,
            "^The regular price of a [a-z ]+ is \\$(N)\\. \\S+ purchases the [a-z ]+ with a coupon for (N) ?% off\\. How "
            "much did (?:he|she) save\\?$",
            'w', '%' },
        { 1, 2,
            "^Using an? (N) ?% off coupon, \\S+ purchases a [a-z ]+ and ends up saving \\$(N)\\. What was the regular "
            "price\\?$",
            '%', 'p' },
        { 2, 0,
            "^A survey shows that (N) out of (N) (?:students|people) prefer [a-zA-Z ]+ over [a-zA-Z ]+\\. What percent "
            "of (students|people) said they prefer [a-zA-Z ]+\\?$",
            'p', 'w' },
        { 2, 1,
            "^A survey shows that (N) ?% of (students|people) prefer [a-zA-Z ]+ over [a-zA-Z ]+\\. If (N) "
            "(?:students|people) participated in the survey, how many (?:students|people) said they prefer [a-zA-Z "
            "]+\\?$",
            '%', 'w' },
        { 2, 2,
            "^A survey shows that (N) ?% of (students|people) prefer [a-zA-Z ]+ over [a-zA-Z ]+\\. If (N) "
            "(?:students|people) said they prefer [a-zA-Z ]+, how many (?:students|people) participated in the "
            "survey\\?$",
            '%', 'p' },
        { 3, 0, "^\\S+ made (N) out of (N) (free throw|ring toss|field goal|penalty kick) attempts\\. What percent did "
                "(?:he|she) make\\?$",
            'p', 'w' },
        { 3, 1, "^\\S+ attempted (N) (free throws|ring tosses|field goals|penalty kicks) and made (N) ?% of them\\. How "
                "many [a-z ]+ did (?:he|she) make\\?$",
            'w', '%' },
        { 3, 2, "^\\S+ made (N) ?% of (?:his|her) (free throw|ring toss|field goal|penalty kick) attempts\\. If "
                "(?:he|she) made (N) [a-z ]+, how many did (?:he|she) attempt\\?$",
            '%', 'p' },
    };
    // Compiled once and kept in the order of the forms, because a match is traced back to its form
    // by index.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> out;
        for (const ProblemForm& form : forms)
            out << QRegularExpression(QString::fromLatin1(form.pattern).replace(QStringLiteral("(N)"), kNumber));
        return out;
    }();
    // Students and people are listed as their own plurals because the sentences name them in the
    // plural already. Their singular forms need the second table, while "free throw" serves as its
    // own singular.
    static const QHash<QString, QString> plurals { { QStringLiteral("free throw"), QStringLiteral("free throws") },
        { QStringLiteral("ring toss"), QStringLiteral("ring tosses") },
        { QStringLiteral("field goal"), QStringLiteral("field goals") },
        { QStringLiteral("penalty kick"), QStringLiteral("penalty kicks") },
        { QStringLiteral("students"), QStringLiteral("students") }, { QStringLiteral("people"), QStringLiteral("people") } };
    static const QHash<QString, QString> singulars { { QStringLiteral("students"), QStringLiteral("student") },
        { QStringLiteral("people"), QStringLiteral("person") } };

    for (int i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch m = patterns.at(i).match(text);
        // The opening words can be shared, as in the two survey problems that start with a
        // percent, so a form counts only when its pattern matches to the last word.
        if (!m.hasMatch())
            continue;
        const ProblemForm& form = forms[i];
        Problem p { form.context, form.asked, {}, {}, {}, {}, {} };
        QList<ExactRational> numbers;
        // Numbers and units come in a different order from form to form, so each captured piece is
        // sorted by what it is rather than by its position.
        for (int g = 1; g <= m.lastCapturedIndex(); ++g) {
            const QString piece = m.captured(g);
            if (!piece.isEmpty() && piece.at(0).isDigit())
                numbers << exactNumber(piece);
            else if (plurals.contains(piece)) {
                // The piece is a key of the table. "ring toss" gives the plural "ring tosses" and,
                // missing from the second table, stays as it is for the singular; "people" gives
                // the singular "person".
                p.plural = plurals.value(piece);
                p.singular = singulars.value(piece, piece);
            } else if (plurals.values().contains(piece)) {
                // The piece is already a plural that is not a key, such as "free throws", so the
                // singular is found by looking the table up backwards.
                p.plural = piece;
                p.singular = plurals.key(piece);
            }
        }
        // A form describes exactly two numbers; anything else is reported as unknown words rather
        // than read by position.
        if (numbers.size() != 2)
            return {};
        // Puts each number where the form's letter says. For "30 % of 40" the letters are % and w,
        // so 30 goes to the percent, 40 to the whole, and the part stays open.
        for (auto [which, value] : { std::pair { form.first, numbers.at(0) }, std::pair { form.second, numbers.at(1) } })
            (which == 'p' ? p.part : which == '%' ? p.percent : p.whole) = value;
        // Coupon sentences show their amounts with a dollar sign and capture no unit, so it is set
        // here.
        if (form.context == 1)
            p.singular = QStringLiteral("dollar"), p.plural = QStringLiteral("dollars");
        return p;
    }
    return {};
}

// The percent of one step of each percent the topic uses, and the percents of each choice.
ExactRational stepPercentOf(const ExactRational& percent)
{
    // Each step is the greatest common divisor of the percent and 100, the largest step that
    // reaches both exactly: 75 gives 25, so the part takes three steps and 100% takes four. A
    // percent outside the table gives 0, which callers would divide by, so the percent has to be a
    // listed one.
    static const QHash<qint64, qint64> steps { { 10, 10 }, { 20, 20 }, { 25, 25 }, { 50, 50 }, { 30, 10 }, { 40, 20 },
        { 60, 20 }, { 70, 10 }, { 75, 25 }, { 80, 20 }, { 90, 10 }, { 110, 10 }, { 120, 20 }, { 125, 25 }, { 140, 20 },
        { 150, 50 }, { 160, 20 }, { 175, 25 } };
    return percent.whole() ? ExactRational(steps.value(percent.num, 0)) : ExactRational(0);
}
// The kind indexes the table unchecked and must be 0, 1 or 2. The three lists together hold the
// same percents as the step table above, so a percent that passes here has a step.
bool percentOfKind(const ExactRational& percent, qint32 kind)
{
    static const QList<qint64> kinds[3] = { { 10, 20, 25, 50 }, { 30, 40, 60, 70, 75, 80, 90 },
        { 110, 120, 125, 140, 150, 160, 175 } };
    return percent.whole() && kinds[kind].contains(percent.num);
}

// An answer or a choice read back: its value, and whether it is written as the question's
// kind of answer must be (a percent sign; money with cents only when not whole; a count
// followed by its unit, singular for exactly 1).
bool readAnswer(const MMathList& list, const Problem& p, ExactRational& value, QString& why)
{
    // What was asked is tested before the context, because a coupon question that asks for the
    // percent is answered with a percent and not with money.
    const QString text = flatText(list);
    QRegularExpressionMatch m;
    if (p.asked == 0) {
        static const QRegularExpression percentText(QStringLiteral("^%1 ?%$").arg(kNumber));
        m = percentText.match(text);
    } else if (p.context == 1) {
        static const QRegularExpression money(QStringLiteral("^\\$(\\d[\\d,]*(?:\\.\\d\\d)?)$"));
        m = money.match(text);
    } else {
        // The unit is optional in the pattern so that a missing or needless one is reported below
        // with the expected word, instead of as an unreadable answer.
        static const QRegularExpression count(QStringLiteral("^%1(?: (.+))?$").arg(kNumber));
        m = count.match(text);
    }
    if (!m.hasMatch()) {
        why = QStringLiteral("\"%1\" is not written as asked").arg(text);
        return false;
    }
    value = exactNumber(m.captured(1));
    // The two sides are equal when a whole amount is written with cents, so "$12.00" is refused.
    // "$12" and "$3.50" make them differ and pass.
    if (p.asked != 0 && p.context == 1 && value.whole() == m.captured(1).contains(QLatin1Char('.'))) {
        why = QStringLiteral("money \"%1\"").arg(text);
        return false;
    }
    if (p.asked != 0 && p.context != 1) {
        // With no plural known, nothing may follow the number. Otherwise exactly 1 takes the
        // singular, as in "1 person", and other values the plural.
        const QString unit = p.plural.isEmpty() ? QString() : value == ExactRational(1) ? p.singular : p.plural;
        if (m.captured(2) != unit) {
            why = QStringLiteral("\"%1\" should count in %2").arg(text, unit.isEmpty() ? "no unit" : unit);
            return false;
        }
    }
    return true;
}

// What a figure holds that the checks read.
struct FigureParts
{
    // Keyed by tick number. When the work and answer figures are gathered together, a tick
    // labelled in both still counts once.
    QMap<int, QString> topLabels, bottomLabels;
    // The horizontal place of the labels above the line, by tick number, for finding out which
    // tick the ring surrounds.
    QMap<int, double> labelX;
    QList<double> ringX;
    int boxes = 0;
    int shaded = 0;
    QStringList boxLabels;
    QStringList descriptions;
    int ticks = 0;
};

// Sorts one element by its name and type, then goes through its children, adding to the same
// result. The tests are independent of each other, so an element may count under more than one
// heading, and elements that fit none are passed over.
void collectParts(const MGeometryElement* e, FigureParts& out)
{
    if (!e)
        return;
    // A number line label carries its tick number in its name: "x = 3 Label" belongs to tick 3.
    static const QRegularExpression valueLabel(QStringLiteral("^x = (\\d+) Label$"));
    const QString name = e->name.ToQString();
    if (const auto* label = dynamic_cast<const MLabel*>(e)) {
        const QString text = flatText(label->content());
        const QRegularExpressionMatch m = valueLabel.match(name);
        if (m.hasMatch()) {
            // The number in the name is the tick's place in the row and not the value shown there;
            // the value is in the label's text.
            const int i = m.captured(1).toInt();
            (label->position.y > 0 ? out.topLabels : out.bottomLabels).insert(i, text);
            // Labels with a positive y are the upper row, and only their places are kept, since
            // the ring is compared with the upper row.
            if (label->position.y > 0)
                out.labelX.insert(i, label->position.x);
        } else if (name.isEmpty()) {
            // A label without a name is taken as the text in a tape box. Labels with other names
            // belong to neither diagram's values and are skipped.
            out.boxLabels << text;
        }
    }
    if (const auto* ring = dynamic_cast<const MSimpleEllipse*>(e))
        out.ringX << ring->centre().x;
    // Looks at the upper end of a tick only, so that a tick is not counted again for its other
    // parts.
    if (name.endsWith(QLatin1String("Tick Top")))
        ++out.ticks;
    if (name == QLatin1String("Shading"))
        ++out.shaded;
    if (dynamic_cast<const MRoundedRect*>(e))
        ++out.boxes;
    if (const auto* shape = dynamic_cast<const MShape*>(e)) {
        if (!shape->descriptionText.IsEmpty())
            out.descriptions << shape->descriptionText.ToQString().simplified();
        // Stops at the first null child. The recursion handles nested groups, so the checks do not
        // depend on how deeply a figure is built up.
        for (int i = 0; const MGeometryElement* child = shape->elementAt(i); ++i)
            collectParts(child, out);
    }
}

FigureParts partsOf(const QList<MShape*>& figures)
{
    FigureParts parts;
    // Adds several figures into one result, which lets a caller ask about the work and answer
    // figures as a whole.
    for (const MShape* figure : figures)
        collectParts(figure, parts);
    return parts;
}

// The words of a question: every line of its text that holds no figure, as one line.
QString questionWords(MExpQuestion& q)
{
    // Lines that hold a figure are left out because a full diagram stands in the question itself,
    // and its labels would otherwise be mixed into the sentence and stop the patterns from
    // matching.
    MMathList shown = q.getQuestion();
    QStringList words;
    for (int i = 0; i < shown.lineCount(); ++i) {
        const MMathList* line = shown.line(i);
        if (line && lineFigures(*line).isEmpty())
            words << flatText(*line);
    }
    return words.join(QLatin1Char(' ')).simplified();
}

// The value a double number line label shows: "$1.40", "1.4", "30 %".
bool labelValue(const QString& text, bool money, bool percent, ExactRational& value)
{
    static const QRegularExpression plain(QStringLiteral("^%1$").arg(kNumber));
    static const QRegularExpression dollars(QStringLiteral("^\\$(\\d[\\d,]*(?:\\.\\d\\d)?)$"));
    static const QRegularExpression percentText(QStringLiteral("^%1 ?%$").arg(kNumber));
    const QRegularExpressionMatch m = (money ? dollars : percent ? percentText : plain).match(text);
    if (m.hasMatch())
        value = exactNumber(m.captured(1));
    return m.hasMatch();
}

// The diagram of a question: placed as the provide mode says, and drawn over the question's
// own steps: step value u = whole / v, the part at step w, 100% at step v.
QString checkDiagram(const Fields& f, MExpQuestion& q, const Problem& p, const ExactRational& u, qint64 w, qint64 v)
{
    // The figures found in the text are reached through this copy, so it is held in a local
    // variable for as long as they are examined.
    MMathList shown = q.getQuestion();
    const QList<MShape*> all = questionFigures(q, shown);
    if (f.representation == PercentsNoDiagram)
        return all.isEmpty() ? QString() : QStringLiteral("a diagram nobody asked for");
    QList<MShape*> inText;
    for (int i = 0; i < shown.lineCount(); ++i)
        inText += lineFigures(*shown.line(i));
    // A full diagram belongs to the text alone, so there must be exactly one figure there and no
    // work or answer figure. In the other modes it is the reverse: both figures and none in the
    // text.
    if (f.provideMode == ProvideFullRepresentation) {
        if (q.workShape() || q.answerShape() || inText.size() != 1)
            return QStringLiteral("the full diagram is not under the problem alone");
    } else if (!q.workShape() || !q.answerShape() || !inText.isEmpty()) {
        return QStringLiteral("the work and answer figures are not the question's");
    }
    // Two collections are kept: what the student sees before answering, and that together with the
    // answer. Rules on what must stay hidden use the first; rules on the finished diagram use the
    // second.
    const FigureParts question = partsOf(f.provideMode == ProvideFullRepresentation ? inText : QList<MShape*> { q.workShape() });
    const FigureParts everything = partsOf(all);
    // Above 100% the part is the longer of the two. For 150% a step is 50%, so 100% is at step 2,
    // the part at step 3, and the diagram needs three steps.
    const qint64 steps = std::max(w, v);
    const ExactRational n = kHundred / ExactRational(v);
    const bool money = p.context == 1;

    if (f.representation == PercentsDoubleNumberLine) {
        // The student sketches it all, completes the values and the ring, or reads it.
        const int questionLabels = int(question.topLabels.size() + question.bottomLabels.size());
        if (f.provideMode == ProvideNothing && (question.ticks != 0 || questionLabels != 0))
            return QStringLiteral("a sketch question shows part of the line");
        // The work area gives the ticks but no values. There is one tick more than there are
        // steps, because the line also has one at zero.
        if (f.provideMode == ProvideWorkArea && (question.ticks != steps + 1 || questionLabels != 0))
            return QStringLiteral("the work area shows %1 ticks and %2 values").arg(question.ticks).arg(questionLabels);
        // Counted over both figures, so values that only the answer supplies are included. This
        // comes before the loop, which expects a label at every tick.
        if (everything.topLabels.size() != steps + 1 || everything.bottomLabels.size() != steps + 1)
            return QStringLiteral("%1 values for %2 steps").arg(everything.topLabels.size()).arg(steps);
        // Tick i must read i times u above and i times N% below. With 40 as the whole and steps of
        // 10%, tick 3 reads 12 over 30%.
        for (qint64 i = 0; i <= steps; ++i) {
            ExactRational top, bottom;
            if (!labelValue(everything.topLabels.value(int(i)), money, false, top)
                || !labelValue(everything.bottomLabels.value(int(i)), false, true, bottom))
                return QStringLiteral("tick %1 reads \"%2\" over \"%3\"")
                    .arg(i)
                    .arg(everything.topLabels.value(int(i)), everything.bottomLabels.value(int(i)));
            if (top != u * ExactRational(i) || bottom != n * ExactRational(i))
                return QStringLiteral("tick %1 is %2 over %3%").arg(i).arg(top.text(), bottom.text());
        }
        // Exactly one ring is allowed, and its centre must have the same x as the upper label of
        // tick w, where the part stands. The coordinates are compared for equality, with no
        // tolerance.
        if (everything.ringX.size() != 1 || everything.ringX.first() != everything.labelX.value(int(w)))
            return QStringLiteral("the ring is not around tick %1 alone").arg(w);
        return {};
    }

    // Tape: max(w, v) boxes, the first w shaded, each labelled with u, brackets over one box
    // as N% and over v boxes as 100%.
    if (f.provideMode != ProvideNothing && question.boxes != steps)
        return QStringLiteral("the question shows %1 boxes").arg(question.boxes);
    // The boxes may be given here, but the shading and the amounts are the student's work and may
    // appear only in the answer.
    if (f.provideMode == ProvideWorkArea && (question.shaded != 0 || !question.boxLabels.isEmpty()))
        return QStringLiteral("the work area is already filled in");
    // The shaded boxes stand for the part and the labels cover the full tape. For 75% this means
    // three of four boxes shaded and four labelled.
    if (everything.shaded != w || everything.boxLabels.size() != steps)
        return QStringLiteral("%1 boxes shaded and %2 labelled").arg(everything.shaded).arg(everything.boxLabels.size());
    for (const QString& label : everything.boxLabels) {
        // The label is a bare number without a dollar sign, also for coupons. There an amount that
        // is not whole must still have two decimals, so 0.4 has to read 0.40.
        static const QRegularExpression amount(QStringLiteral("^%1$").arg(kNumber));
        const QRegularExpressionMatch m = amount.match(label);
        if (!m.hasMatch() || exactNumber(m.captured(1)) != u
            || (money && !u.whole() && !m.captured(1).contains(QRegularExpression(QStringLiteral("\\.\\d\\d$")))))
            return QStringLiteral("box label \"%1\" for %2").arg(label, u.text());
    }
    const QString brackets = QStringLiteral("; a bracket marks one box as %1%; a bracket marks %2 boxes as 100%.")
                                 .arg(n.text())
                                 .arg(v);
    // The separator keeps a phrase from matching across the end of one description and the start
    // of the next.
    const QString described = everything.descriptions.join(QLatin1Char('|'));
    if (!described.contains(QStringLiteral("A tape diagram of %1 boxes").arg(steps)) || !described.contains(brackets))
        return QStringLiteral("described as \"%1\"").arg(described);
    return {};
}

// Everything a question must be, worked out from the numbers its words show.
QString checkQuestion(const Fields& f, MExpQuestion& q)
{
    const QString text = questionWords(q);
    // Not constant, because the missing quantity is filled in below and the complete problem is
    // then passed on to the checks of choices and diagram.
    Problem p = readProblem(text);
    if (p.context < 0)
        return QStringLiteral("unknown words \"%1\"").arg(text);
    // Tested before the third quantity is worked out, since what was asked decides which of the
    // three is missing.
    if (p.asked != f.complexity)
        return QStringLiteral("asks %1, not %2").arg(p.asked).arg(f.complexity);
    // The third quantity, from the two given: part / whole = percent / 100.
    if (p.asked == 0)
        p.percent = p.part / p.whole * kHundred;
    else if (p.asked == 1)
        p.part = p.whole * p.percent / kHundred;
    else
        p.whole = p.part * kHundred / p.percent;
    // Has to come before the steps: only a percent from the lists has a step other than 0, and the
    // divisions that follow need one.
    if (!percentOfKind(p.percent, f.percentKind))
        return QStringLiteral("percent %1 is not of kind %2").arg(p.percent.text()).arg(f.percentKind);

    // The steps: N% each, w of them the part, v of them 100%, each worth u.
    const ExactRational n = stepPercentOf(p.percent);
    // For 30% of 40 a step is 10%, so v is 10, w is 3 and u is 40 / 10 = 4. The part is then 3
    // steps of 4, which is 12.
    const qint64 v = (kHundred / n).num;
    const qint64 w = (p.percent / n).num;
    const ExactRational u = p.whole / ExactRational(v);
    // Step values are 2 to 9 in whole numbers, tenths or hundredths. A step value of 1, 0.1 or
    // 0.01 fits none of the three ranges and is refused.
    const bool wholeStep = u.whole() && u >= ExactRational(2) && u <= ExactRational(9);
    const bool tenthStep = (u * ExactRational(10)).whole() && u >= ExactRational(2, 10) && u <= ExactRational(9, 10);
    const bool hundredthStep = (u * kHundred).whole() && u >= ExactRational(2, 100) && u <= ExactRational(9, 100);
    bool allowed = false;
    // Decimal bare numbers allow both tenths and hundredths, while coupons with cents allow tenths
    // only. Surveys and attempts count people or tries, so only whole steps will do.
    switch (p.context) {
    case 0: allowed = (wholeStep && f.scenarioJustNumbers) || ((tenthStep || hundredthStep) && f.scenarioJustNumbersDecimals); break;
    case 1: allowed = (wholeStep && f.scenarioMoney) || (tenthStep && f.scenarioMoneyDecimals); break;
    case 2: allowed = wholeStep && f.scenarioSurveys; break;
    default: allowed = wholeStep && f.scenarioAttempts; break;
    }
    if (!allowed)
        return QStringLiteral("step value %1 in context %2 is not enabled").arg(u.text()).arg(p.context);
    if (p.part != u * ExactRational(w))
        return QStringLiteral("the part %1 is not %2 steps of %3").arg(p.part.text()).arg(w).arg(u.text());

    const ExactRational expected = p.asked == 0 ? p.percent : p.asked == 1 ? p.part : p.whole;
    const int count = q.choiceCount();
    // Checked for the full list first, so that a wrong choice equal to the answer is reported as a
    // repeat.
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        ExactRational value;
        QString why;
        // Wrong choices go through the same reading as the right one, so a difference in writing,
        // such as a missing unit, cannot give the answer away.
        if (!readAnswer(q.choice(i), p, value, why))
            return QStringLiteral("choice %1: %2").arg(i).arg(why);
        // The right choice is done once its value agrees; the distance rules that follow would
        // reject it for being zero steps away.
        if (i == q.answerIndex()) {
            if (value != expected)
                return QStringLiteral("answer %1, expected %2").arg(value.text(), expected.text());
            continue;
        }
        if (p.asked == 0) {
            // Five to twenty-five off in fives, never 0 or 100, below 100 unless above 100% is asked for.
            const ExactRational away = (value - expected) / ExactRational(5);
            if (!away.whole() || away == ExactRational(0) || away < ExactRational(-5) || away > ExactRational(5)
                || value <= ExactRational(0) || value == kHundred
                || (f.percentKind != PercentsMultiplesAboveHundred && value > kHundred))
                return QStringLiteral("wrong percent %1 for %2").arg(value.text(), expected.text());
        } else if (value < ExactRational(0) || (p.asked == 1 && value == ExactRational(0))) {
            return QStringLiteral("wrong value %1").arg(value.text());
        }
    }
    return checkDiagram(f, q, p, u, w, v);
}

TEST_F(PercentsFindingTopic, DialogRulesPresetsAndExchange)
{
    Generator set;
    MPercentsFindingOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Solving Percent Problems with Diagrams"));
    // The defaults: a work area chosen but no diagram, the four benchmark percents, whole dollar
    // coupons with surveys and attempts, and the percent asked for.
    EXPECT_TRUE(sameFields(set.fields, Fields { 1, 0, 0, 0, 1, 0, 1, 1, 0, 0 })) << fieldsText(set.fields).toStdString();
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "radioButtonRepresentAny", "None" }, { "radioButtonRepresentDoubleNumberLine", "Double number line" },
             { "radioButtonRepresentTapeDiagram", "Tape diagram" },
             { "radioButtonPercentsBenchmark", "10%, 20%, 25%, or 50%" },
             { "radioButtonPercentsMultiples", "Multiples less than 100%" },
             { "radioButtonPercentsMultiplesGreaterThan100", "Multiples greater than 100%" },
             { "radioButtonProvideBlank", "Nothing" }, { "radioButtonProvideWorkArea", "Work area to be completed" },
             { "radioButtonProvideFullRepresentation", "Full representation" },
             { "radioButtonComplexityFindPercent", "Find the percent" },
             { "radioButtonComplexityFindPart", "Find the part" }, { "radioButtonComplecityFindWhole", "Find the whole" } })
        EXPECT_EQ(widget<QRadioButton>(d, name)->text(), QLatin1String(text)) << name;
    // The boxes are found by their object names, so the spelling used here has to be the dialog's
    // own.
    for (const auto& [name, text] : std::initializer_list<std::pair<const char*, const char*>> {
             { "checkBoxScenarioJustNumbers", "Just numbers, integers" },
             { "checkBoxJScenarioustNumbersDecimals", "Just numbers, decimals" },
             { "checkBoxScenarioMoney", "Coupons, dollars only" },
             { "checkBoxScenarioMoneyDecimals", "Coupons, dollars and cents" },
             { "checkBoxScenarioSurveys", "Surveys" }, { "checkBoxScenarioAttempts", "Attempts" } })
        EXPECT_EQ(widget<QCheckBox>(d, name)->text(), QLatin1String(text)) << name;

    // The defaults shown: no diagram, so the Provide radios are off but keep their choice.
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    const char* const provides[] = { "radioButtonProvideBlank", "radioButtonProvideWorkArea",
        "radioButtonProvideFullRepresentation" };
    for (const char* name : provides)
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    // The button is still disabled at this point, so the click must leave the work area chosen.
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
    EXPECT_EQ(d->fields.provideMode, 1) << "a disabled radio takes no click";
    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram"));
    for (const char* name : provides)
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
    // Going back to no diagram disables the three buttons again but must not reset the choice made
    // in between.
    clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentAny"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_EQ(d->fields.provideMode, 2);

    // Above 100% only bare numbers stay; back below, the word problems are offered again
    // but stay unchecked.
    const char* const wordProblems[] = { "checkBoxScenarioMoney", "checkBoxScenarioMoneyDecimals",
        "checkBoxScenarioSurveys", "checkBoxScenarioAttempts" };
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentsMultiplesGreaterThan100"));
    for (const char* name : wordProblems) {
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    // The two leading values are the full diagram just chosen and the percents above 100. Whole
    // bare numbers were off until now and are switched on because no scenario was left.
    EXPECT_TRUE(sameFields(d->fields, Fields { 2, 2, 1, 0, 0, 0, 0, 0, 0, 0 })) << fieldsText(d->fields).toStdString();
    clickIndicator(widget<QRadioButton>(d, "radioButtonPercentsMultiples"));
    for (const char* name : wordProblems) {
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isEnabled()) << name;
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
    }
    // The last scenario cannot go: whole bare numbers come back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxJScenarioustNumbersDecimals"));
    // Decimal numbers were ticked first, which allows whole numbers to be unticked here. When the
    // decimals go as well, whole numbers return.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxJScenarioustNumbersDecimals"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioJustNumbers")->isChecked());
    EXPECT_EQ(d->fields.scenarioJustNumbersDecimals, 0);
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-percents-finding-dialog.png")));

    // Each preset sets the percents, scenarios and what is asked; the diagram, what is
    // provided and the question type stay. Easy from above 100% offers the coupons again.
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // Medium stands last because its fields are compared once more after the exchange below.
    for (const Preset& p : { Preset { "easy", { 2, 0, 0, 0, 1, 1, 1, 1, 1, 0 } },
             Preset { "hard", { 2, 1, 0, 0, 1, 0, 1, 1, 1, 2 } }, Preset { "medium", { 2, 1, 0, 0, 1, 0, 1, 1, 1, 1 } } }) {
        // The diagram is chosen anew, and percents above 100 clear the word problems, so the
        // preset has to bring the scenarios back while leaving the diagram and the provide mode
        // alone.
        clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentDoubleNumberLine"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonPercentsMultiplesGreaterThan100"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button << " " << fieldsText(d->fields).toStdString();
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioMoney")->isEnabled()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioMoney")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, Fields { 2, 1, 0, 0, 1, 0, 1, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(PercentsFindingTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 1, 0, 1, 1, 0, 1, 2, 1 };
    // After the first two numbers come the ten fields in order: 2 and 1, six flags of one byte
    // each, then 2 and 1. The golden bytes fix both the order and the widths.
    const QByteArray tail
        = Bytes().i32(1).i32(1).i32(2).i32(1).u8(1).u8(0).u8(1).u8(1).u8(0).u8(1).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        Fields expected;
    };
    // Out-of-range values come back in range; word problems above 100% are cleared and whole
    // bare numbers stand in; with no scenario at all they come back; any byte but 0 reads as set.
    for (const Clamped& c :
        { Clamped { Bytes().i32(1).i32(0).i32(7).i32(5).u8(0).u8(1).u8(1).u8(1).u8(1).u8(1).i32(-2).i32(9),
              { 2, 2, 0, 1, 0, 0, 0, 0, 0, 2 } },
            Clamped { Bytes().i32(1).i32(0).i32(-4).i32(-1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(3).i32(-1),
                { 0, 0, 1, 0, 0, 0, 0, 0, 2, 0 } },
            Clamped { Bytes().i32(1).i32(0).i32(1).i32(2).u8(0).u8(0).u8(5).u8(0).u8(0).u8(9).i32(1).i32(1),
                { 1, 2, 1, 0, 0, 0, 0, 0, 1, 1 } },
            Clamped { Bytes().i32(1).i32(0).i32(0).i32(1).u8(0).u8(0).u8(0).u8(0x80).u8(0).u8(0).i32(0).i32(2),
                { 0, 1, 0, 0, 0, 1, 0, 0, 0, 2 } } }) {
        Generator clamped;
        // Having the dialog before loading is what makes the second comparison meaningful: the
        // load must refresh a dialog already there.
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(sameFields(clamped.fields, c.expected)) << toHex(c.tail) << " " << fieldsText(clamped.fields).toStdString();
        EXPECT_TRUE(sameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(PercentsFindingTopic, DirectionsFollowTheDiagramAndWhatIsProvided)
{
    Generator set;
    struct Row
    {
        qint32 representation, provide;
        const char* directions;
    };
    // Without a diagram the provide mode makes no difference, as the first two rows show. With
    // one, the mode decides between sketching, completing and using what is provided.
    for (const Row& r : { Row { 0, 0, "Solve each problem." }, Row { 0, 2, "Solve each problem." },
             Row { 1, 0, "For each problem, sketch a double number line and then solve the problem." },
             Row { 1, 1, "For each problem, complete the double number line and then solve the problem." },
             Row { 1, 2, "Solve each problem.  A double number line is provided." },
             Row { 2, 0, "For each problem, sketch a tape diagram and then solve the problem." },
             Row { 2, 1, "For each problem, complete the tape diagram and then solve the problem." },
             Row { 2, 2, "Solve each problem.  A tape diagram is provided." } }) {
        set.fields.representation = r.representation;
        set.fields.provideMode = r.provide;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions)) << r.representation << r.provide;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Solving Percent Problems with Diagrams"));
    }
}

// Every answer is the third of part, percent and whole, worked out from the two the words
// give; the problem stands on steps of a percent of its kind and a step value of an enabled
// scenario; wrong choices are written as the answer is and lie where the settings put them;
// every diagram is drawn over the problem's own steps and placed as the provide mode says.
TEST_F(PercentsFindingTopic, SweepAnswersFollowFromTheGivenNumbers)
{
    Generator set;
    sweepQuestions<Generator, Fields>(set, sampleSettings(kPercentsFindingTable, 48, 711), 7111, checkQuestion);
}

// Every row of each percent kind and every step value of each scenario is reached, and a
// wrong percent above 100% may fall below 100.
TEST_F(PercentsFindingTopic, PercentsAndStepValuesReachTheirExtent)
{
    Generator set;
    zvSrand(7112);
    struct Row
    {
        Fields fields;
        int percents;
        int steps;
    };
    // Whole steps of 2 to 9 make 8 values, and tenths together with hundredths make 16. The third
    // row enables no scenario at all and must still produce questions, with eight step values. The
    // last uses coupons with cents, which take the eight tenths.
    for (const Row& r : { Row { { 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 }, 4, 8 }, Row { { 0, 1, 0, 1, 0, 0, 0, 0, 0, 0 }, 7, 16 },
             Row { { 0, 2, 0, 0, 0, 0, 0, 0, 0, 0 }, 7, 8 }, Row { { 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 }, 7, 8 } }) {
        set.fields = r.fields;
        // Asking for the percent puts both the part and the whole in the words, which is what the
        // calculations in the loop need.
        set.fields.complexity = AskForPercent;
        // Multiple choice is needed for the wrong percents that the last check looks for.
        set.setAnswerType(1);
        QSet<qint64> percents;
        QSet<QString> steps;
        bool wrongBelowHundred = false;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const Problem p = readProblem(questionWords(*q));
            ASSERT_GE(p.context, 0) << questionWords(*q).toStdString();
            const ExactRational percent = p.part / p.whole * kHundred;
            percents.insert(percent.num);
            // The whole divided by the number of steps in 100% is the value of one step. It is
            // kept as text so that equal fractions fall together in the set.
            steps.insert((p.whole / (kHundred / stepPercentOf(percent))).text());
            for (int c = 0; c < q->choiceCount(); ++c) {
                ExactRational value;
                QString why;
                // For percents above 100 the right answer is never below 100, so a readable choice
                // under 100 has to be a wrong one, for example 95 beside 110. The other rows do
                // not use this result.
                wrongBelowHundred |= readAnswer(q->choice(c), p, value, why) && value < kHundred;
            }
        }
        EXPECT_EQ(percents.size(), r.percents) << fieldsText(r.fields).toStdString();
        EXPECT_EQ(steps.size(), r.steps) << fieldsText(r.fields).toStdString() << " " << QStringList(steps.values()).join(' ').toStdString();
        if (r.fields.percentKind == PercentsMultiplesAboveHundred)
            EXPECT_TRUE(wrongBelowHundred);
    }
}

// The signature names the numbers, the diagram and the context; a set of whole bare numbers
// at the benchmark percents holds the 32 problems there are and then ends cleanly.
TEST_F(PercentsFindingTopic, SignatureNamesTheProblemAndAFullSetEndsCleanly)
{
    Generator set;
    // Every scenario is on and the part is asked for, so the percent and the whole both come
    // straight from the words and can serve as the key.
    set.fields = { 1, 1, 1, 1, 1, 1, 1, 1, 2, 1 };
    zvSrand(7113);
    QHash<QString, QList<qint32>> byNumbers;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const Problem p = readProblem(questionWords(*q));
        ASSERT_GE(p.context, 0);
        const QString key = QStringLiteral("%1:%2%/%3").arg(p.context).arg(p.percent.text(), p.whole.text());
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(sig.at(0), Generator::kKindCode);
        EXPECT_EQ(sig.at(5), 2) << "the representation";
        EXPECT_EQ(sig.at(6), p.context);
        // The first time a key occurs, the signature is compared with itself and passes. Later
        // questions with the same numbers must repeat the one stored.
        EXPECT_EQ(byNumbers.value(key, sig), sig) << key.toStdString();
        byNumbers.insert(key, sig);
    }
    // Fewer signatures than keys would mean that two different problems count as the same.
    EXPECT_EQ(distinctSignatureCount(byNumbers), byNumbers.size());

    set.fields = { 1, 0, 1, 0, 0, 0, 0, 0, 0, 0 };
    int made = 0;
    // The set should run out by returning null. If it does not, the loop stops at 100 and the
    // count of 32 fails.
    for (; made < 100; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // The set owns the question once it has accepted it, so the smart pointer must let go, and
        // only after the acceptance was checked.
        q.release();
    }
    // Four benchmark percents times eight whole step values, 2 to 9, give 32 problems.
    EXPECT_EQ(made, 32);
}

TEST_F(PercentsFindingTopic, UsualSpaceAfterAndAnsweredSheet)
{
    Generator set;
    zvSrand(7114);
    // The first six settings pair both diagrams with each of the three provide modes, and the last
    // has no diagram. Percents above 100 occur only with bare numbers.
    expectUsualSpaceAndAnsweredSheet(set,
        QList<Fields> { { 0, 0, 0, 0, 1, 0, 1, 1, 1, 0 }, { 1, 1, 0, 1, 0, 1, 0, 0, 1, 1 },
            { 2, 2, 1, 1, 0, 0, 0, 0, 1, 2 }, { 0, 0, 0, 0, 1, 1, 0, 0, 2, 1 }, { 1, 1, 0, 0, 0, 0, 1, 1, 2, 2 },
            { 2, 2, 0, 1, 0, 0, 0, 0, 2, 0 }, { 1, 1, 1, 0, 1, 0, 1, 1, 0, 1 } },
        QStringLiteral("generators-percents-finding-answered.png"), 2);
}

using PercentsFindingPrint = FileWindowTest;

// A set of each diagram and provide mode printed with its key, to a PDF and pictures beside
// the test program for a person to look at: the directions and the words on the sheet, each
// answer in the key.
TEST_F(PercentsFindingPrint, SetsPrintWithTheirAnswersInTheKey)
{
    MainWindow window;
    zvSrand(7115);
    // Two double number lines and three tape diagrams. Only the last set is multiple choice, and
    // it is left out of the answers looked for in the key.
    const std::pair<Fields, bool> sets[] = { { { 1, 1, 0, 0, 1, 1, 1, 1, 1, 1 }, false },
        { { 2, 2, 1, 1, 0, 0, 0, 0, 1, 2 }, false }, { { 1, 0, 0, 0, 1, 1, 1, 1, 2, 0 }, false },
        { { 0, 1, 0, 1, 0, 1, 0, 0, 2, 2 }, false }, { { 2, 0, 0, 0, 1, 0, 1, 1, 2, 1 }, true } };
    QStringList answers;
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new Generator;
        set->fields = fields;
        // Set before the questions are generated, since the choices are made along with them.
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            if (!multipleChoice)
                answers << flatText(q->choice(q->answerIndex())).remove(QLatin1Char(' '));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-percents-finding-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Simplifying joins wrapped lines and also reduces the two spaces inside the directions to
    // one, which is why the sentence about the provided line is written with a single space below.
    const QString sheet = text.left(key).simplified();
    for (const char* directions : { "For each problem, complete the double number line and then solve the problem.",
             "Solve each problem. A double number line is provided.",
             "For each problem, sketch a tape diagram and then solve the problem." })
        EXPECT_TRUE(sheet.contains(QLatin1String(directions))) << directions;
    EXPECT_TRUE(sheet.contains(QStringLiteral("percent"))) << "the lower line's title";
    expectAnswersInKey(text.mid(key), answers);

    const QString inContext = printedText(window, 0, 2, QStringLiteral("generators-percents-finding-in-context-page"));
    EXPECT_TRUE(inContext.contains(QStringLiteral("100%")));
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-percents-finding-context.png"));
}

} // namespace pct_finding_test

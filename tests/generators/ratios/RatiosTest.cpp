#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/pictures/MSvgElement.h"
#include "generators/ratios/MRatiosGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace ratios_test {

using namespace zvtest;

class Ratios : public TopicTest
{
};

// ---- reading a question back

QString ratioTextOf(const MMathList& list)
{
    QString s = list.toInputText().ToQString();
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}

// The lines of a list, those of nested line lists in their place: itself when it has one.
QList<MMathList*> ratioLinesOf(const MMathList& list)
{
    const MMathObject* item = list.count() == 1 ? list.itemAt(0) : nullptr;
    if (!item || !item->verticalList())
        return { const_cast<MMathList*>(&list) };
    QList<MMathList*> lines;
    for (int i = 0; MMathList* line = item->verticalList()->lineAt(i); ++i)
        lines << ratioLinesOf(*line);
    return lines;
}

// The first figure of a list and the words of its text lines.
struct RatioQuestionParts
{
    const MShape* figure = nullptr;
    QString text;
};

RatioQuestionParts ratioPartsOf(const MMathList& list)
{
    RatioQuestionParts parts;
    QStringList texts;
    for (MMathList* line : ratioLinesOf(list)) {
        bool hasFigure = false;
        for (int i = 0; i < line->count(); ++i) {
            if (const MShape* s = line->itemAt(i)->shape()) {
                if (!parts.figure)
                    parts.figure = s;
                hasFigure = true;
            }
        }
        if (!hasFigure)
            texts << ratioTextOf(*line);
    }
    parts.text = texts.join(QLatin1Char(' ')).simplified();
    return parts;
}

// A word with its number taken off: "(s)" and "(es)" marks and the plural after a slash
// dropped, and from each word a final "s" and then a final "e" ("peaches", "peach" and
// "peach(es)" all become "peach"; "pieces of taffy" and "piece of taffy" alike).
QString ratioWordStem(const QString& word)
{
    QStringList parts;
    for (QString part : word.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        part.remove(QStringLiteral("(es)"));
        part.remove(QStringLiteral("(s)"));
        part = part.section(QLatin1Char('/'), 0, 0);
        if (part.size() > 3 && part.endsWith(QLatin1Char('s')))
            part.chop(1);
        if (part.size() > 3 && part.endsWith(QLatin1Char('e')))
            part.chop(1);
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// How alike two item words are: the same stem beats everything; else the lengths of their
// common beginning and common end ("leaf" and "leaves" share most of theirs; the two items
// of a question do not).
int ratioWordLikeness(const QString& a, const QString& b)
{
    if (ratioWordStem(a) == ratioWordStem(b))
        return 1000;
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype front = 0;
    while (front < shorter && a.at(front) == b.at(front))
        ++front;
    qsizetype back = 0;
    while (back < shorter - front && a.at(a.size() - 1 - back) == b.at(b.size() - 1 - back))
        ++back;
    return int(front + back);
}

// One kind of item as the scenario shows it: its count and the words (or picture) naming it.
struct RatioShownItem
{
    int count = 0;
    QStringList words;
};

// The words the built-in pictures stand for, from the generator's own vocabulary table.
QStringList ratioPictureWords(int pictureId)
{
    QStringList words;
    for (int pair = 0; pair < MRatiosGenerator::kPicturePairCount; ++pair) {
        for (int which : { 0, 1 }) {
            const MRatiosGenerator::PictureItem& item = MRatiosGenerator::picturePairItem(pair, which);
            if (item.pictureId == pictureId)
                words << QString::fromUtf8(item.singular) << QString::fromUtf8(item.plural)
                      << QString::fromUtf8(item.anyCount);
        }
    }
    return words;
}

// The shown item a question word names: the one whose words are most like it.
int ratioItemNamed(const QString& noun, const QList<RatioShownItem>& shown)
{
    int best = -1;
    int bestLikeness = 2;
    for (int i = 0; i < shown.size(); ++i) {
        for (const QString& w : shown.at(i).words) {
            const int likeness = ratioWordLikeness(noun, w);
            if (likeness > bestLikeness) {
                best = i;
                bestLikeness = likeness;
            }
        }
    }
    return best;
}

// Two rows of pictures: the count of each row, top row first; empty when it is not such a
// figure.
QList<RatioShownItem> ratioPictureRows(const MShape& figure)
{
    std::map<int, std::pair<int, int>> rows; // top -> (picture, count)
    for (int i = 0; i < figure.elements.GetCount(); ++i) {
        const auto* cell = dynamic_cast<const MShape*>(figure.elementAt(i));
        const auto* picture = cell && cell->elements.GetCount() == 1
            ? dynamic_cast<const MSvgElement*>(cell->elementAt(0)) : nullptr;
        if (!picture)
            return {};
        const MIntRect r = cell->boundingRect(MIntPoint(0, 0));
        auto& row = rows[-(r.top + r.bottom) / 2];
        if (row.second && row.first != picture->pictureId)
            return {};
        row.first = picture->pictureId;
        ++row.second;
    }
    QList<RatioShownItem> shown;
    for (const auto& [middle, row] : rows)
        shown << RatioShownItem { row.second, ratioPictureWords(row.first) };
    return shown;
}

// The rows of a tape diagram: the boxes of "Item A Rect" and "Item B Rect" under their titles.
QList<RatioShownItem> ratioTapeRows(const MShape& figure)
{
    QList<RatioShownItem> shown;
    for (const char* row : { "Item A", "Item B" }) {
        auto* rect = dynamic_cast<MShape*>(
            MShape::findElement(const_cast<MShape*>(&figure), CString(row) + CString(" Rect"), 0));
        auto* title = dynamic_cast<MLabel*>(
            MShape::findElement(const_cast<MShape*>(&figure), CString(row) + CString(" Title"), 0));
        if (!rect || !title)
            return {};
        shown << RatioShownItem { rect->elements.GetCount(), { ratioTextOf(title->content()) } };
    }
    return shown;
}

// The scenario sentence: "<opening> 3 apples and 1 banana."
QList<RatioShownItem> ratioScenarioItems(const QString& text)
{
    static const QRegularExpression scenario(QStringLiteral("^[^.]*? (\\d+) ([^.]+?) and (\\d+) ([^.]+?)\\."));
    const QRegularExpressionMatch m = scenario.match(text);
    if (!m.hasMatch())
        return {};
    return { RatioShownItem { m.captured(1).toInt(), { m.captured(2) } },
        RatioShownItem { m.captured(3).toInt(), { m.captured(4) } } };
}

// A number of the statement: its value, or nothing for a box to fill.
std::optional<int> ratioTerm(const QString& text)
{
    if (text == QLatin1String("BOX"))
        return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::optional<int>(-1);
}

// The statement or question read back: the two item words (A first), the terms as written,
// the verbs, and which form it has.
struct RatioStatement
{
    int form = -1; // 0..4 fill in, 6 find the ratio
    QString nounA;
    QString nounB;
    QString termA;
    QString termB;
    QString verb; // the one verb of forms 0 and 1
};

std::optional<RatioStatement> ratioStatementOf(const QString& text)
{
    struct Pattern
    {
        int form;
        const char* regex; // captures in the order of the fields below
        const char* order; // a = nounA, b = nounB, x = termA, y = termB, v = verb
    };
    static const Pattern patterns[] = {
        { 0, "^For every (\\S+) (.+?), there (is|are|is/are) (\\S+) (.+?) ?\\.$", "xavyb" },
        { 1, "^There (is|are|is/are) (\\S+) (.+?) for every (\\S+) (.+?) ?\\.$", "vxayb" },
        { 2, "^The ratio of (.+?) to (.+?) is (\\w+) ?: ?(\\w+) ?\\.$", "abxy" },
        { 3, "^The ratio of (.+?) to (.+?) is (\\w+) to (\\w+) ?\\.$", "abxy" },
        { 4, "^The ratio of (.+?) to (.+?) is (\\w+) ?/ ?(\\w+) ?\\.$", "abxy" },
        { 6, "What is the ratio of (.+?) to (.+?)\\?", "ab" },
    };
    static const QList<QRegularExpression> compiled = [] {
        QList<QRegularExpression> list;
        for (const Pattern& p : patterns)
            list << QRegularExpression(QString::fromUtf8(p.regex));
        return list;
    }();
    for (qsizetype k = 0; k < compiled.size(); ++k) {
        const Pattern& p = patterns[k];
        const QRegularExpressionMatch m = compiled.at(k).match(text);
        if (!m.hasMatch())
            continue;
        RatioStatement s;
        s.form = p.form;
        for (int i = 0; p.order[i]; ++i) {
            const QString c = m.captured(i + 1);
            switch (p.order[i]) {
            case 'a': s.nounA = c; break;
            case 'b': s.nounB = c; break;
            case 'x': s.termA = c; break;
            case 'y': s.termB = c; break;
            default: s.verb = c; break;
            }
        }
        return s;
    }
    return std::nullopt;
}

// The integers of a list in order, and the text between them.
QList<int> ratioIntegersOf(const QString& text)
{
    QList<int> numbers;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(0).toInt();
    return numbers;
}

// The ratio a choice stands for in the form the settings ask for, or a failure text.
struct RatioChoice
{
    QList<int> terms; // one hidden term, or the two terms
    QString failure;
};

RatioChoice ratioChoiceOf(const MMathList& choice, int complexity)
{
    if (complexity == 10) {
        const MShape* tape = choice.count() == 1 ? choice.itemAt(0)->shape() : nullptr;
        const QList<RatioShownItem> rows = tape ? ratioTapeRows(*tape) : QList<RatioShownItem>();
        if (rows.size() != 2)
            return { {}, QStringLiteral("the choice is no tape of two rows") };
        return { { rows.at(0).count, rows.at(1).count }, {} };
    }
    const QString text = ratioTextOf(choice);
    const QList<int> numbers = ratioIntegersOf(text);
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString shape = text;
    shape.replace(digits, QStringLiteral("#"));
    shape.remove(QLatin1Char(' '));
    static const std::map<int, QString> shapes { { 6, "#:#" }, { 7, "#to#" }, { 8, "#/#" },
        { 9, "#:#,#to#,#/#" } };
    if (complexity <= 5) {
        if (shape != QLatin1String("#") && shape != QLatin1String("#,#"))
            return { {}, QStringLiteral("fill-in answer %1").arg(text) };
        return { numbers, {} };
    }
    if (shape != shapes.at(complexity))
        return { {}, QStringLiteral("ratio written as %1").arg(text) };
    for (int i = 2; i < numbers.size(); i += 2) {
        if (numbers.at(i) != numbers.at(0) || numbers.at(i + 1) != numbers.at(1))
            return { {}, QStringLiteral("the three notations differ: %1").arg(text) };
    }
    return { numbers.mid(0, 2), {} };
}

int ratioGcd(int a, int b) { return b == 0 ? a : ratioGcd(b, a % b); }

// Everything a question of the settings must be: the scenario's counts are the ratio's terms,
// the statement shows the terms it does not hide, the verbs agree, the answer gives what
// is hidden or the ratio of A to B (the tape of A over B), and every other choice is wrong:
// another number in the blank, or a ratio of another value by cross-multiplication.
QString checkRatioQuestion(const RatiosFields& f, MExpQuestion& q)
{
    const MMathList question = q.getQuestion();
    const RatioQuestionParts parts = ratioPartsOf(question);
    QList<RatioShownItem> shown;
    if (f.provide == 0) {
        if (parts.figure)
            return QStringLiteral("a figure in a worded question");
        shown = ratioScenarioItems(parts.text);
    } else if (!parts.figure) {
        return QStringLiteral("no figure");
    } else {
        shown = f.provide == 1 ? ratioPictureRows(*parts.figure) : ratioTapeRows(*parts.figure);
    }
    if (shown.size() != 2)
        return QStringLiteral("the scenario does not show two kinds of item: %1").arg(parts.text);
    for (const RatioShownItem& s : shown) {
        if (s.count < 1 || s.count > 10)
            return QStringLiteral("a count of %1").arg(s.count);
    }

    QString statementText = parts.text;
    if (f.provide == 0) {
        const qsizetype end = statementText.indexOf(QLatin1Char('.'));
        statementText = statementText.mid(end + 1).trimmed();
    }
    int a = 0;
    int b = 0;
    int hidden = 0; // 1 the first term, 2 the second, 3 both
    if (f.complexity == 10) {
        if (!statementText.isEmpty())
            return QStringLiteral("a diagram question with the text %1").arg(statementText);
        // The question names A first, and the answer's tape is of A over B.
        a = shown.at(0).count;
        b = shown.at(1).count;
    } else {
        const std::optional<RatioStatement> s = ratioStatementOf(statementText);
        if (!s)
            return QStringLiteral("unread statement: %1").arg(statementText);
        const bool fillIn = f.complexity <= 5;
        if (fillIn != (s->form <= 4) || (f.complexity <= 4 && s->form != f.complexity)
            || (f.complexity >= 6 && f.complexity <= 9 && s->form != 6))
            return QStringLiteral("form %1 for complexity %2").arg(s->form).arg(f.complexity);
        const int itemA = ratioItemNamed(s->nounA, shown);
        const int itemB = ratioItemNamed(s->nounB, shown);
        if (itemA < 0 || itemB < 0 || itemA == itemB)
            return QStringLiteral("the items %1 and %2 are not the two shown").arg(s->nounA, s->nounB);
        a = shown.at(itemA).count;
        b = shown.at(itemB).count;
        if (f.complexity == 9 && !statementText.endsWith(QLatin1String("  Write the ratio in three ways."))
            && !statementText.endsWith(QLatin1String(" Write the ratio in three ways.")))
            return QStringLiteral("all three without its request");
        if (fillIn) {
            const std::optional<int> ta = ratioTerm(s->termA);
            const std::optional<int> tb = ratioTerm(s->termB);
            if ((ta && *ta != a) || (tb && *tb != b))
                return QStringLiteral("a shown term differs from the scenario's count");
            hidden = (ta ? 0 : 1) + (tb ? 0 : 2);
            const int expectedBlanks = f.blanks + 1;
            const int blanks = hidden == 3 ? 2 : 1;
            if (hidden == 0 || (f.blanks != 2 && blanks != expectedBlanks))
                return QStringLiteral("%1 blanks for the setting %2").arg(hidden == 3 ? 2 : hidden ? 1 : 0).arg(f.blanks);
            // The verb goes with the second number in "For every", with the first in "There".
            if (s->form <= 1) {
                const int verbCount = s->form == 0 ? b : a;
                const bool verbHidden = s->form == 0 ? (hidden & 2) : (hidden & 1);
                const QString agreeing = verbCount == 1 ? QStringLiteral("is") : QStringLiteral("are");
                const QString expected = f.useIsAreAndS && verbHidden ? QStringLiteral("is/are") : agreeing;
                if (s->verb != expected)
                    return QStringLiteral("the verb %1 where %2 belongs").arg(s->verb, expected);
            }
        }
    }

    const RatioChoice answer = ratioChoiceOf(q.choice(q.answerIndex()), f.complexity);
    if (!answer.failure.isEmpty())
        return answer.failure;
    QList<int> expected { a, b };
    if (hidden == 1)
        expected = { a };
    else if (hidden == 2)
        expected = { b };
    if (answer.terms != expected)
        return QStringLiteral("the answer does not give the ratio %1:%2").arg(a).arg(b);
    if (f.complexity == 10) {
        // The tape's rows are titled by the kinds the scenario shows first and second.
        const QList<RatioShownItem> rows = ratioTapeRows(*q.choice(q.answerIndex()).itemAt(0)->shape());
        if (ratioItemNamed(rows.at(0).words.value(0), shown) != 0 || ratioItemNamed(rows.at(1).words.value(0), shown) != 1)
            return QStringLiteral("the answer's tape names the kinds otherwise");
    }
    if (!f.allowUnsimplified && ratioGcd(a, b) != 1)
        return QStringLiteral("the unsimplified ratio %1:%2").arg(a).arg(b);

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const RatioChoice wrong = ratioChoiceOf(q.choice(i), f.complexity);
            if (!wrong.failure.isEmpty())
                return QStringLiteral("choice %1: %2").arg(i).arg(wrong.failure);
            if (wrong.terms.size() != expected.size())
                return QStringLiteral("choice %1 has another shape than the answer").arg(i);
            if (wrong.terms.size() == 1 ? wrong.terms.at(0) == expected.at(0)
                                        : wrong.terms.at(0) * b == wrong.terms.at(1) * a)
                return QStringLiteral("choice %1 is right too").arg(i);
        }
    }
    return {};
}

// ---- the tests

TEST_F(Ratios, NewDialogShowsItsDefaultsAndEnablesByTheForm)
{
    MRatiosGenerator set;
    MRatiosOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Introduction to Ratios"));
    EXPECT_EQ(d->objectName(), QStringLiteral("MRatiosOptions"));
    EXPECT_GE(d->width(), 992);
    struct Caption
    {
        const char* name;
        const char* text;
    };
    for (const Caption& c : { Caption { "groupBoxOptions", "Options" }, Caption { "groupBoxProvide", "Provide" },
             Caption { "groupBox_2", "Number of blanks" }, Caption { "groupBoxComplexity", "Complexity" } })
        EXPECT_EQ(widget<QGroupBox>(d, c.name)->title(), QString::fromUtf8(c.text)) << c.name;
    for (const Caption& c : { Caption { "label_2", "Find missing numbers" }, Caption { "label_3", "Find the ratio" },
             Caption { "label", "Represent as" } })
        EXPECT_EQ(widget<QLabel>(d, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    const Caption complexityRadios[] = { { "radioButtonFillInForEvery", "For every..." },
        { "radioButtonFillInThereAre", "There are..." }, { "radioButtonFillInRatioType1", "Ratio A:B" },
        { "radioButtonFillInRatioType2", "Ratio A to B" }, { "radioButtonFillInRatioType3", "Ratio A/B" },
        { "radioButtonFillInAny", "Any" }, { "radioButtonRatioType1", "A:B" }, { "radioButtonRatioType2", "A to B" },
        { "radioButtonComplexityRatioType3", "A/B" }, { "radioButtonRatioAllTypes", "All three" },
        { "radioButtonRepresentDiagram", "Diagram" } };
    for (const Caption& c : complexityRadios) {
        EXPECT_EQ(widget<QRadioButton>(d, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(d->node(QLatin1String(c.name))->radioGroup(), QStringLiteral("buttonGroupComplexity"));
    }
    for (const Caption& c : { Caption { "radioButtonProvideWording", "Wording" },
             Caption { "radioButtonProvideIllustration", "Illustration" }, Caption { "radioButtonProvideDiagram", "Diagram" },
             Caption { "radioButtonComplexityOneBlank", "One" }, Caption { "radioButtonComplexityTwoBlanks", "Two" },
             Caption { "radioButtonComplexityEitherBlanks", "Either" } })
        EXPECT_EQ(widget<QRadioButton>(d, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowUnsimplifiedRatios")->text(), QStringLiteral("Allow unsimplified ratios"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAmbiguity")->text(), QStringLiteral("Use is/are and (s)"));

    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideIllustration")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityOneBlank")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFillInRatioType1")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowUnsimplifiedRatios")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAmbiguity")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAmbiguity")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityTwoBlanks")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDiagram")->isEnabled());

    // Which controls each form leaves enabled: the blanks up to "Any", the wording up to
    // "There are...", the given diagram unless the diagram is asked for.
    for (const Caption& c : complexityRadios) {
        clickIndicator(widget<QRadioButton>(d, c.name));
        const int form = d->fields.complexity;
        EXPECT_TRUE(widget<QRadioButton>(d, c.name)->isChecked()) << c.name;
        for (const Caption& other : complexityRadios) {
            if (std::strcmp(other.name, c.name) != 0)
                EXPECT_FALSE(widget<QRadioButton>(d, other.name)->isChecked()) << "one form across the columns";
        }
        for (const char* blank : { "radioButtonComplexityOneBlank", "radioButtonComplexityTwoBlanks",
                 "radioButtonComplexityEitherBlanks" })
            EXPECT_EQ(widget<QRadioButton>(d, blank)->isEnabled(), form <= 5) << c.name;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAmbiguity")->isEnabled(), form <= 1) << c.name;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isEnabled(), form != 10) << c.name;
    }
    EXPECT_EQ(d->fields.complexity, 10);
    // Asking for the diagram keeps the given one out of reach, and the other way round;
    // nothing is unchecked.
    clickIndicator(widget<QRadioButton>(d, "radioButtonFillInForEvery"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideDiagram"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonRepresentDiagram")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFillInForEvery")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxAmbiguity"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityEitherBlanks"));
    EXPECT_EQ(d->fields.provide, 2);
    EXPECT_EQ(d->fields.useIsAreAndS, 1);
    EXPECT_EQ(d->fields.blanks, 2);
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(Ratios, PresetsSetTheirFieldsAndKeepTheWordingAndTheQuestionType)
{
    MRatiosGenerator set;
    MRatiosOptions* d = set.dialog();
    set.setMultipleChoice(true);
    set.fields = { 2, 2, 1, 1, 0 };
    set.optionsToDialog();
    showAndExpose(d);
    struct Preset
    {
        const char* button;
        RatiosFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 0, 0, 0, 1, 10 } }, Preset { "easy", { 1, 0, 0, 1, 2 } },
             Preset { "medium", { 0, 0, 0, 1, 6 } }, Preset { "hard", { 0, 0, 0, 1, 10 } },
             Preset { "easy", { 1, 0, 0, 1, 2 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideIllustration")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityOneBlank")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAmbiguity")->isChecked()) << "no preset changes the wording";
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    QTest::qWait(50);
    d->grab().save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()
        + QStringLiteral("/generators-ratios-dialog.png"));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_EQ(set.fields.provide, 1);
    EXPECT_EQ(set.answerType(), 1);
}

TEST_F(Ratios, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MRatiosGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 1, 0, 7 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(1).u8(1).u8(0).i32(7);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());
    // Out of range values come back in range; a diagram given and asked for at once falls
    // back to the default illustration.
    MRatiosGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(-3).u8(1).u8(1).i32(40)));
    EXPECT_EQ(clamped.fields.provide, 1);
    EXPECT_EQ(clamped.fields.blanks, 0);
    EXPECT_EQ(clamped.fields.complexity, 10);
    EXPECT_EQ(clamped.fields.useIsAreAndS, 1);
    EXPECT_EQ(clamped.answerType(), 0);
    expectNewerAndCutRecordsRefused<MRatiosGenerator>(record, tail);
}

TEST_F(Ratios, DirectionsFollowTheProvideSettingAndTheForm)
{
    MRatiosGenerator set;
    struct Case
    {
        int provide;
        int blanks;
        int complexity;
        const char* directions;
    };
    for (const Case& c : { Case { 0, 0, 0, "Complete each statement by determining the missing number." },
             Case { 1, 1, 5,
                 "For each problem, an illustration represents a scenario with two types of items.  "
                 "Complete each statement by determining the missing numbers." },
             Case { 2, 2, 3,
                 "For each problem, a diagram represents a scenario with two types of items.  "
                 "Complete each statement by determining the missing numbers." },
             Case { 1, 1, 8,
                 "For each problem, an illustration represents a scenario with two types of items.  "
                 "Determine each ratio." },
             Case { 0, 0, 10, "Draw a diagram to represent each ratio." } }) {
        set.fields.provide = c.provide;
        set.fields.blanks = c.blanks;
        set.fields.complexity = c.complexity;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Introduction to Ratios"));
    }
}

// Each question is read back from its page: the counts from the sentence, the pictures or
// the tape, the terms and words of the statement, and the answer and wrong choices from the
// choices' own text or tapes; all are checked here against one another.
TEST_F(Ratios, SweepAnswersAndChoicesAgreeWithTheScenario)
{
    MRatiosGenerator set;
    QList<RatiosFields> combos = sampleSettings(kRatiosTable, 30, 701);
    // Every form under every way of showing the scenario, as well.
    for (int provide = 0; provide < 3; ++provide) {
        for (int complexity = 0; complexity <= 10; ++complexity) {
            RatiosFields f { provide, complexity % 3, complexity % 2, (complexity / 2) % 2, complexity };
            kRatiosTable.clamp(f);
            combos << f;
        }
    }
    sweepQuestions<MRatiosGenerator, RatiosFields>(set, combos, 7011, checkRatioQuestion);
}

// The ratio's terms, the picture pair and the form make the signature: questions that share
// one have the same terms and pictures, differing at most in which kind is named first. Within one question
// no two choices share a value, unsimplified ratios included.
TEST_F(Ratios, SignaturesAndValuesStayDistinct)
{
    MRatiosGenerator set;
    set.fields = { 1, 0, 1, 0, 6 }; // unsimplified ratios named in the colon form
    set.setMultipleChoice(true);
    zvSrand(70);
    QHash<QList<qint32>, QString> questionOf;
    bool unsimplified = false;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const auto& s = q->signature();
        EXPECT_EQ(s[4], 7);
        EXPECT_EQ(s[5], 0);
        QList<std::pair<int, int>> values;
        for (int c = 0; c < q->choiceCount(); ++c) {
            const QList<int> t = ratioChoiceOf(q->choice(c), 6).terms;
            ASSERT_EQ(t.size(), 2);
            for (const auto& v : values)
                EXPECT_NE(v.first * t.at(1), v.second * t.at(0)) << "two choices of one value";
            values.push_back({ t.at(0), t.at(1) });
        }
        const QList<int> answer = ratioChoiceOf(q->choice(q->answerIndex()), 6).terms;
        unsimplified = unsimplified || ratioGcd(answer.at(0), answer.at(1)) > 1;
        const MMathList question = q->getQuestion();
        const RatioQuestionParts parts = ratioPartsOf(question);
        ASSERT_NE(parts.figure, nullptr);
        QStringList pictures;
        for (const RatioShownItem& row : ratioPictureRows(*parts.figure))
            pictures << row.words.value(1);
        pictures.sort();
        const QString key = QStringLiteral("%1:%2 ").arg(answer.at(0)).arg(answer.at(1)) + pictures.join(QLatin1Char('|'));
        const QList<qint32> sig(s.begin(), s.end());
        if (questionOf.contains(sig)) {
            EXPECT_EQ(questionOf.value(sig), key);
        }
        questionOf.insert(sig, key);
    }
    EXPECT_TRUE(unsimplified);
}

TEST_F(Ratios, SpaceAfterAndAnsweredSheet)
{
    MRatiosGenerator set;
    zvSrand(17);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<RatiosFields> { { 1, 0, 0, 0, 2 }, { 0, 1, 0, 1, 0 }, { 2, 2, 1, 0, 9 }, { 0, 0, 0, 0, 10 } },
        QStringLiteral("generators-ratios-answers.png"), 2);
}

} // namespace ratios_test

#include "tests/generators/texts/TextFormChecks.h"

#include "document/MExpQuestion.h"
#include "document/MQuestion.h"
#include "figures/MGeometryElement.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/texts/HeardFigureChecks.h"
#include "tests/generators/texts/MeasureWords.h"
#include "tests/math/KatexCommands.h"
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

namespace zvtest {

// In the batched build this file shares a unit with other tests: its helpers' names are used
// by no other file of the program.
namespace {

const char* const kFaultNames[TextFormChecks::kFaultKinds] = { "LaTeX a strict renderer refuses", "markup in spoken text",
    "hidden answer spoken", "figure speaks another number", "answer not said once", "phrase said twice over",
    "\"a\" before a vowel", "article unlike the number said", "two blanks in a row",
    "hyphen for a minus sign", "sentence said twice", "measure without what it measures", "\"?\" spoken",
    "plural after 1", "grid said blank under a shape", "drawn name unsaid", "different pictures said alike",
    "stray blank", "heard arithmetic unlike the key", "introduction with nothing after it", "sign said as a sign",
    "answer describes a figure not drawn", "drawn measure unsaid", "drawn answer unsaid" };

// Why a LaTeX text would stop a strict renderer, as far as the test can judge it: a text
// command with no argument, an HTML entity, a character outside ASCII in words, a command the
// renderer does not know, or braces that do not pair. Empty when none.
QString latexFault(const std::string& latex)
{
    static const QRegularExpression bareText(QStringLiteral(R"(\\text(?![a-zA-Z{])(\s*$|\s+[^a-zA-Z\s]))"));
    static const QRegularExpression entity(QStringLiteral(R"(&(#[0-9]+|[a-zA-Z]+);)"));
    const QString text = QString::fromStdString(latex);
    if (bareText.match(text).hasMatch())
        return QStringLiteral("a text command without its words");
    if (entity.match(text).hasMatch())
        return QStringLiteral("an HTML entity");
    for (const std::string& words : latexTextWords(latex)) {
        for (unsigned char c : words) {
            if (c >= 0x80)
                return QStringLiteral("a character outside ASCII in words");
        }
    }
    if (!unknownLatexCommands(latex).empty())
        return QStringLiteral("an unknown command ") + QString::fromStdString(unknownLatexCommands(latex).front());
    int depth = 0;
    for (size_t i = 0; i < latex.size(); ++i) {
        if (latex[i] == '\\') {
            ++i;
            continue;
        }
        depth += latex[i] == '{' ? 1 : latex[i] == '}' ? -1 : 0;
        if (depth < 0)
            break;
    }
    return depth == 0 ? QString() : QStringLiteral("braces that do not pair");
}

// Each item of the list that has a LaTeX text, those on the lines of a vertical list too.
template <class Visit> void forEachItem(const MMathList& list, Visit visit)
{
    for (int i = 0; const MMathObject* item = list.itemAt(i); ++i) {
        visit(*item);
        if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                forEachItem(*lines->lineAt(l), visit);
        }
    }
}

// The page's markup: its line and span elements, and HTML entities.
bool hasMarkup(const QString& spoken)
{
    static const QRegularExpression markup(
        QStringLiteral(R"(</?(V|L|span|b|i|u|sub|sup|br)\b[^>]*>|&(#[0-9]+|[a-zA-Z]+);)"));
    return markup.match(spoken).hasMatch();
}

// The numbers of a text as written, "7.56" and "756" apart.
QStringList numbersIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(\d+(\.\d+)?)"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// "an" where the number is said with eight, eleven or eighteen first: 8, 80, 800, 8,000,
// 11,000, 18.5; the leading group of thousands gives the first word.
const char* articleForNumber(QString digits)
{
    const QStringList groups = digits.split(QLatin1Char(','));
    QString leading = groups.front();
    if (groups.size() == 1 && leading.size() > 3)
        leading = leading.left((leading.size() - 1) % 3 + 1);
    return leading.startsWith(QLatin1Char('8')) || leading == QLatin1String("11") || leading == QLatin1String("18")
        ? "an"
        : "a";
}

// Two words items where the first ends with a blank and the next begins with one: each
// brought the blank between them, and the page prints a gap twice as wide. Wide gaps an item
// holds itself ("  and  ", two blanks after a sentence) are its own spacing.
bool hasDoubledBlank(const MMathList& list)
{
    const CString* before = nullptr;
    for (int i = 0; const MMathObject* item = list.itemAt(i); ++i) {
        const CString* words = item->text();
        if (before && words && before->GetLength() > 0 && words->GetLength() > 0
            && before->GetAt(before->GetLength() - 1) == ' ' && words->GetAt(0) == ' ')
            return true;
        before = words;
    }
    return false;
}

// A number in words led by a hyphen ("-100 meters", "-$2000"): math and every other page
// print it with the minus sign.
bool hasHyphenForMinus(const MMathList& list)
{
    static const QRegularExpression hyphen(QStringLiteral(R"((?<![\w)])-\$?\d)"));
    for (int i = 0; const MMathObject* item = list.itemAt(i); ++i) {
        if (item->text() && hyphen.match(item->text()->ToQString()).hasMatch())
            return true;
    }
    return false;
}

// Every shape drawn in the figure, the figure first, then its parts at any depth.
void forEachShape(const MShape& figure, const std::function<void(const MShape&)>& visit)
{
    visit(figure);
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i)
        if (const MShape* inner = e->asShape())
            forEachShape(*inner, visit);
}

// The shape draws an outline or a shaded region of its own (a polygon), at any depth.
bool drawsPolygon(const MShape& figure)
{
    bool found = false;
    forEachShape(figure, [&found](const MShape& shape) {
        found = found || dynamic_cast<const MPolygon*>(&shape);
        for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i)
            found = found || dynamic_cast<const MSimplePolygon*>(e);
    });
    return found;
}

// The texts of the labels a figure draws, as the page shows them at this stage: a label in the
// answer colour is not shown with the answers hidden.
QStringList drawnLabelTexts(const MShape& figure, int shown)
{
    QStringList texts;
    forEachShape(figure, [&](const MShape& shape) {
        for (const MLabel* label : shape.labelList()) {
            if (!label->description(shown).IsEmpty())
                texts << plainPageText(label->content().accessibleText(1).ToQString());
        }
    });
    return texts;
}

// The point names a figure draws (a capital letter, perhaps primed or numbered) as they show.
QStringList drawnPointNames(const MShape& figure, int shown)
{
    static const QRegularExpression pointName(QStringLiteral("^[A-Z]'{0,2}[0-9]?$"));
    return drawnLabelTexts(figure, shown).filter(pointName);
}

// The measures written on a figure (a number with its unit, "6 in", "2 1/2 ft") as shown at
// this stage: their numbers as the page writes them.
QStringList drawnMeasures(const MShape& figure, int shown)
{
    static const QRegularExpression measure(QStringLiteral(R"(^(-?\d[\d,]*(?:\.\d+)?(?: \d+/\d+)?|\d+/\d+) ?[a-zA-Z]+[²³]?$)"));
    QStringList numbers;
    for (const QString& text : drawnLabelTexts(figure, shown)) {
        if (const QRegularExpressionMatch m = measure.match(text); m.hasMatch())
            numbers << m.captured(1);
    }
    return numbers;
}

// The text says the drawn words as a word of their own: not inside a longer number or word.
bool saysDrawnWords(const QString& heard, const QString& drawn)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w.,/])") + QRegularExpression::escape(drawn)
        + QStringLiteral("(?![\\w/]|[.,]\\d)"));
    return word.match(heard).hasMatch();
}

// A solid's labelled edges are said as its edges (a length, a width, a height, base edges),
// never as a flat face's sides or a bare segment; a right triangle's labelled leg at its
// right-angle mark, with no altitude drawn, is its height. Empty when right.
QString unnamedEdgeOrLeg(const MShape& figure, const QString& described)
{
    bool base = false, edge = false, altitude = false, rightMark = false;
    int sides = 0, labelledSides = 0;
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i) {
        const QString name = e->name.ToQString();
        const MShape* part = e->asShape();
        base = base || (dynamic_cast<const MPolygon*>(e) && name.endsWith(QLatin1String("Base")));
        edge = edge || (dynamic_cast<const MLineSegment*>(e) && name.contains(QLatin1String("Edge ")));
        altitude = altitude || name.contains(QLatin1String("Altitude"));
        rightMark = rightMark || name.contains(QLatin1String("Right Angle Bracket"));
        if (dynamic_cast<const MLineSegment*>(e) && (name.startsWith(QLatin1String("Side ")) || name.contains(QLatin1String(" Side ")))) {
            ++sides;
            labelledSides += part && !part->labelList().isEmpty() ? 1 : 0;
        }
    }
    if (base && edge && (described.contains(QLatin1String("sides:")) || described.contains(QLatin1String("a line segment with"))))
        return QStringLiteral("a solid's edges said as flat sides");
    if (sides == 3 && labelledSides >= 2 && rightMark && !altitude && !described.contains(QLatin1String("height")))
        return QStringLiteral("a right triangle's legs said without the height");
    return QString();
}

// Each figure of the question, those in its texts too.
QList<const MShape*> allFigures(MExpQuestion& q)
{
    QList<const MShape*> figures;
    for (const MShape* figure : q.figures())
        figures << figure;
    for (const MMathList* list : q.contentLists())
        forEachItem(*list, [&figures](const MMathObject& item) {
            if (const MShape* figure = item.shape())
                figures << figure;
        });
    return figures;
}

} // namespace

const char* TextFormChecks::faultName(Fault kind)
{
    return kFaultNames[kind];
}

std::string TextFormChecks::counts() const
{
    std::ostringstream line;
    line << m_questions << " questions, " << m_texts << " texts";
    for (int k = 0; k < kFaultKinds; ++k)
        line << "; " << kFaultNames[k] << ": " << m_faults[k];
    return line.str();
}

void TextFormChecks::fault(Fault kind, const QString& where, const QString& what)
{
    ++m_faults[kind];
    // A few of each kind are enough to find the fault.
    if (m_reported[kind]++ < 3)
        ADD_FAILURE() << faultName(kind) << ", " << where.toStdString() << ":\n" << what.toStdString();
}

void TextFormChecks::checkLatex(const MMathList& list, const QString& where)
{
    forEachItem(list, [&](const MMathObject& item) {
        if (!item.canWriteText(0))
            return;
        ++m_texts;
        const std::string latex = item.text(0).ToQString().toStdString();
        const QString why = latexFault(latex);
        if (!why.isEmpty())
            fault(BadLatex, where, why + ": " + QString::fromStdString(latex));
    });
}

void TextFormChecks::checkSpoken(const QString& spoken, const QString& where)
{
    // A figure's phrase that takes its own phrase as its first part ("a line segment with a
    // line segment with 6 km"), and "a" before a word that starts with a vowel.
    static const QRegularExpression repeated(QStringLiteral(R"(\b(an? [a-z]+( [a-z]+)?) with \1 with\b)"));
    static const QRegularExpression article(QStringLiteral(R"(\ba (?!one)[aeioAEIO][a-z])"));
    ++m_texts;
    if (hasMarkup(spoken))
        fault(MarkupSpoken, where, spoken);
    if (repeated.match(spoken).hasMatch())
        fault(RepeatedPhrase, where, spoken);
    if (article.match(spoken).hasMatch())
        fault(WrongArticle, where, spoken);
    // Not the end of a name ("Xi'an 6501190").
    static const QRegularExpression numberArticle(QStringLiteral(R"((?<![\w'\x{2019}])([aA]n?) \$?(\d[\d,]*))"));
    for (auto it = numberArticle.globalMatch(spoken); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).toLower() != QLatin1String(articleForNumber(m.captured(2)))) {
            fault(NumberArticle, where, spoken);
            break;
        }
    }
}

// A long division figure says the division the question states; when it is drawn shifted
// it says so. A column figure's answer is the answer the question states, said once.
void TextFormChecks::checkFigureNumbers(MExpQuestion& q, const QString& hidden, const QString& shown, const QString& where)
{
    static const QRegularExpression division(QStringLiteral(R"((\d+(?:\.\d+)?) divided by (\d+(?:\.\d+)?))"));
    const qsizetype layout = hidden.indexOf(QStringLiteral("long division layout"));
    if (layout >= 0) {
        // Some division the figure names is the one stated, as numbers (236.0 is 236).
        QList<double> statedNumbers;
        for (const QString& n : numbersIn(q.getQuestion().toInputText().ToQString()))
            statedNumbers << n.toDouble();
        bool named = false;
        for (auto it = division.globalMatch(hidden.mid(layout)); it.hasNext() && !named;) {
            const QRegularExpressionMatch m = it.next();
            named = statedNumbers.contains(m.captured(1).toDouble()) && statedNumbers.contains(m.captured(2).toDouble());
        }
        if (!named)
            fault(OtherNumberSpoken, where, hidden);
    }
    const qsizetype at = shown.indexOf(QStringLiteral("Answer:"));
    if (at < 0 || q.answerFormat() != MQuestion::FreeResponse)
        return;
    // Right after the answer, no list of its single digits: it is said as its number.
    static const QRegularExpression digitList(QStringLiteral(R"(^Answer:\s+\S+\s+[\d.](, [\d.])+(\s|$))"));
    if (digitList.match(shown.mid(at)).hasMatch())
        fault(AnswerNotOnce, where, shown.mid(at));
}

// With the answers hidden, a free-response question says nothing of what its answer says,
// unless the answer is short enough to be one of the question's own numbers or words.
void TextFormChecks::checkHiddenAnswer(MExpQuestion& q, const QString& hidden, const QString& where)
{
    if (q.answerFormat() != MQuestion::FreeResponse)
        return;
    const MMathList& source = q.usesSpecialFreeResponseAnswer() ? q.specialFreeResponseAnswer
                                                                : q.choice(q.answerIndex());
    const QString answer = source.accessibleText(1).ToQString().simplified();
    constexpr int kLongestOwnWords = 24;
    if (answer.size() > kLongestOwnWords && hidden.simplified().contains(answer))
        fault(HiddenAnswerSpoken, where, hidden);
    if (q.workShape() && q.answerShape()) {
        const QString work = q.workShape()->description(0).ToQString();
        const QString answered = q.answerShape()->description(1).ToQString();
        if (!answered.isEmpty() && work.contains(answered))
            fault(HiddenAnswerSpoken, where, work);
    }
}

// A sentence of a few words is said once in a text: an answer's figure or a table read a
// second time tells the listener nothing new.
void TextFormChecks::checkSaidOnce(const QString& spoken, const QString& where)
{
    // Lines are wrapped with runs of spaces inside a sentence: only its end divides.
    static const QRegularExpression boundary(QStringLiteral(R"((?<=[.?!])\s+)"));
    QStringList heard;
    for (const QString& piece : spoken.split(boundary, Qt::SkipEmptyParts)) {
        const QString sentence = piece.simplified();
        if (sentence.count(u' ') < 3)
            continue;
        if (heard.contains(sentence)) {
            fault(SaidTwice, where, QStringLiteral("\"%1\" in: %2").arg(sentence, spoken));
            return;
        }
        heard << sentence;
    }
}

// Words a listener cannot take for what the page shows: a question mark that stands for an
// unknown measure, and a count of one with a plural noun ("1 boxes").
void TextFormChecks::checkWords(const QString& spoken, const QString& where)
{
    static const QRegularExpression unknown(QStringLiteral(R"((^|[\s(,:;])\?|`\?`)"));
    // Singular nouns end in "us", "ss" or "is" too ("1 octopus", "1 glass", "1 iris").
    static const QRegularExpression oneMany(QStringLiteral(R"((?<![\d.,/`-])`?\b1`? ([a-z]+(es|[^sui]s))\b)"));
    static const QStringList notNouns { QStringLiteral("times"), QStringLiteral("plus"), QStringLiteral("minus"),
        QStringLiteral("equals"), QStringLiteral("is"), QStringLiteral("was"), QStringLiteral("has"),
        QStringLiteral("does"), QStringLiteral("goes"), QStringLiteral("makes"), QStringLiteral("gets"),
        // A noun that names one thing in the plural's form ("1 sales associate").
        QStringLiteral("sales") };
    if (unknown.match(spoken).hasMatch())
        fault(UnknownAsQuestionMark, where, spoken);
    for (auto it = oneMany.globalMatch(spoken); it.hasNext();) {
        if (!notNouns.contains(it.next().captured(1))) {
            fault(PluralAfterOne, where, spoken);
            break;
        }
    }
}

// Parts of a spoken text meet at one gap: two blanks after the end of a sentence, a colon
// or a choice's letter, before a capital that begins a sentence or the next choice, or
// before the mark of the right choice; one blank elsewhere. Nothing is heard before the
// first word or after the last.
void TextFormChecks::checkBlanks(const QString& spoken, const QString& where)
{
    static const QRegularExpression stray(QStringLiteral(R"(^\s|\s$|\s{3}|(?<![.?!:)])\s\s(?![A-Z]|\(correct\)))"));
    const QRegularExpressionMatch m = stray.match(spoken);
    if (m.hasMatch())
        fault(StrayBlank, where,
            QStringLiteral("[%1] in: %2").arg(spoken.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 40), spoken));
}

// Where a figure marks a height, a slant height or a diagonal and labels it, the
// description names it: by the numbers alone a listener cannot tell a base from a height.
void TextFormChecks::checkMeasuresNamed(const MShape& figure, const QString& where)
{
    const QString described = figure.description(1).ToQString();
    if (described.isEmpty())
        return;
    const auto labelled = [](const MShape& part) {
        const QList<MLabel*> labels = part.labelList();
        return std::any_of(labels.begin(), labels.end(), [](const MLabel* l) { return !l->description(1).IsEmpty(); });
    };
    struct Marked
    {
        const char* inName;
        const char* said;
    };
    static const Marked kMarked[] = { { " Altitude", "height" }, { " Diagonal", "diagonal" } };
    for (const MLabel* label : figure.labelList()) {
        if (label->name.Find("Slant Height", 0) >= 0 && !label->description(1).IsEmpty()
            && !described.contains(QLatin1String("slant height"), Qt::CaseInsensitive)) {
            fault(MeasureUnnamed, where, QStringLiteral("slant height not said in: %1").arg(described));
            return;
        }
    }
    if (const QString why = unnamedEdgeOrLeg(figure, described) + unplacedMeasures(figure, described); !why.isEmpty()) {
        fault(MeasureUnnamed, where, why + QStringLiteral(" in: ") + described);
        return;
    }
    QList<const MShape*> parts { &figure };
    for (int i = 0; i < parts.size(); ++i) {
        for (ListPosition pos = parts[i]->elements.GetHeadPosition(); pos; pos = pos->next) {
            const auto* part = dynamic_cast<const MShape*>(static_cast<const MGeometryElement*>(pos->data));
            if (!part)
                continue;
            parts << part;
            const QString name = part->name.ToQString();
            for (const Marked& m : kMarked) {
                if (name.contains(QLatin1String(m.inName)) && !name.contains(QLatin1String("Bracket"))
                    && !name.contains(QLatin1String("Extension")) && labelled(*part)
                    && !described.contains(QLatin1String(m.said), Qt::CaseInsensitive)) {
                    fault(MeasureUnnamed, where, QStringLiteral("%1 not said in: %2").arg(QLatin1String(m.said), described));
                    return;
                }
            }
        }
    }
}

// A grid said to be blank draws no shape on it. A figure of two grids side by side, one drawn
// on and one left blank for the work, says the second blank by that grid's own sentence: the
// sentence is judged at the part that says it.
void TextFormChecks::checkGridNotBlank(const MShape& figure, int shown, const QString& said, const QString& where)
{
    static const QRegularExpression blankGrid(QStringLiteral(R"(\bblank\b[^.]*\bgrid\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only what the figure says is heard: without a blank grid in it there is nothing to judge.
    if (!blankGrid.match(said).hasMatch())
        return;
    const auto saysBlank = [shown](const MShape& shape) {
        return blankGrid.match(shape.description(shown).ToQString()).hasMatch();
    };
    // Saying a figure costs more than walking its parts, so only those that draw are heard.
    forEachShape(figure, [&](const MShape& shape) {
        if (!drawsPolygon(shape) || !saysBlank(shape))
            return;
        for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i)
            if (const MShape* part = e->asShape(); part && saysBlank(*part))
                return;
        fault(BlankGridDrawnOn, where, shape.description(shown).ToQString());
    });
}

// Every point name drawn on a figure is a word of what the figure says.
void TextFormChecks::checkDrawnNamesSaid(const MShape& figure, int shown, const QString& said, const QString& where)
{
    // "A" opening a sentence before a word is the article, as the figures' own rule reads it.
    static const QRegularExpression article(QStringLiteral(R"((^|[.:]\s+)A(?= [a-z])(?! (is|was|lies|has|and|or|to)\b))"));
    const QList<QString> names = drawnPointNames(figure, shown);
    const QString heard = names.contains(QStringLiteral("A")) ? QString(said).replace(article, QStringLiteral("\\1a")) : said;
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("(?<![\\w'])") + QRegularExpression::escape(name)
            + QStringLiteral("(?![\\w'])"));
        if (!word.match(heard).hasMatch()) {
            fault(DrawnNameUnsaid, where, name + QStringLiteral(" not in: ") + said);
            return;
        }
    }
}

QString TextFormChecks::unsaidMeasureFault(const MShape& figure, int shown, const QString& said)
{
    // A fraction may be said with blanks round its bar ("2 / 3 jar").
    static const QRegularExpression spacedBar(QStringLiteral("(\\d) / (\\d)"));
    const QString heard = QString(said).remove(QLatin1Char('`')).replace(spacedBar, QStringLiteral("\\1/\\2"));
    for (const QString& number : drawnMeasures(figure, shown)) {
        if (!saysDrawnWords(heard, number))
            return number + QStringLiteral(" not in: ") + said;
    }
    return {};
}

// Where the key draws the answer over the work figure, every label in words the answer draws
// (a point's name, an equation) is said in the answer, and each part of a composite answer that
// is not a plane or a line (the values filled into a table beside the plane) is said as that
// part says itself. Digits written into a layout or a table are said by their figure's own
// sentence (the sum, the values filled in), not one by one.
//
// An answer that is a drawing (over the work figure, or the answer's own figure) is said in
// the answer's part: not left out, not the question's blank figure said again, and with every
// number the answer's own figure says of what it draws (the squares shaded, each dot, bar and
// part of a box plot), whichever of the two the key shows.
void TextFormChecks::checkDrawnAnswerSaid(MExpQuestion& q, const QString& shown, const QString& where)
{
    if (q.answerFormat() != MQuestion::FreeResponse)
        return;
    const MMathList& source = q.usesSpecialFreeResponseAnswer() ? q.specialFreeResponseAnswer : q.choice(q.answerIndex());
    QString ownFigure;
    forEachItem(source, [&ownFigure](const MMathObject& item) {
        if (const MShape* figure = item.shape())
            ownFigure += QLatin1Char(' ') + plainPageText(figure->description(1).ToQString());
    });
    if (!q.answerDrawnOverWork() && ownFigure.trimmed().isEmpty())
        return;
    const qsizetype answerAt = shown.lastIndexOf(QLatin1String("Answer:"));
    const QString heard = plainPageText(shown.mid(std::max<qsizetype>(0, answerAt)));
    const QString answerPart = answerAt < 0 ? QString() : heard.mid(int(std::strlen("Answer:"))).trimmed();
    if (answerPart.isEmpty()) {
        fault(DrawnAnswerUnsaid, where, QStringLiteral("no answer said in: ") + shown);
        return;
    }
    if (q.workShape() && answerPart == plainPageText(q.workShape()->description(1).ToQString()).trimmed()) {
        fault(DrawnAnswerUnsaid, where, QStringLiteral("the answer said as the question's figure: ") + answerPart);
        return;
    }
    const QString ownFigureWhole = ownFigure.trimmed();
    // What a plane or a number line says of itself (its range, its gridlines) the work figure
    // says; the numbers of what is drawn on it are the answer's.
    for (const QString& shownItems : { QStringLiteral("Showing "), QStringLiteral("On the number line: ") })
        if (const qsizetype at = ownFigure.indexOf(shownItems); at >= 0)
            ownFigure = ownFigure.mid(at);
    // A number the question's figure says already (the table's given values, the grid's 100
    // squares) the answer need not say again.
    const QString question = q.workShape() ? plainPageText(q.workShape()->description(0).ToQString()) : QString();
    const auto says = [](const QString& text, const QString& n) {
        return QRegularExpression(QStringLiteral(R"((^|[^\d.])%1($|[^\d]|\.(?!\d)))").arg(QRegularExpression::escape(n)))
            .match(text)
            .hasMatch();
    };
    for (const QString& n : numbersIn(ownFigure)) {
        if (!says(question, n) && !says(answerPart, n)) {
            fault(DrawnAnswerUnsaid, where,
                QStringLiteral("%1 of the answer's figure (%2) not in: %3").arg(n, ownFigure.trimmed(), answerPart));
            return;
        }
    }
    // The answer's own figure said whole says the same picture the key draws over the work
    // figure, every label and part of it.
    if (!q.answerDrawnOverWork() || (!ownFigureWhole.isEmpty() && answerPart.contains(ownFigureWhole)))
        return;
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    for (const QString& text : drawnLabelTexts(*q.answerShape(), 1)) {
        if (text.contains(letter) && !saysDrawnWords(heard, text)) {
            fault(DrawnAnswerUnsaid, where, text + QStringLiteral(" not in: ") + heard);
            return;
        }
    }
    for (int i = 0; const MGeometryElement* e = q.answerShape()->elementAt(i); ++i) {
        const MShape* part = e->asShape();
        const QString said = part ? plainPageText(part->description(1).ToQString()) : QString();
        const bool plane = said.contains(QLatin1String("Showing ")) || said.contains(QLatin1String("On the number line: "));
        if (!said.isEmpty() && !plane && !heard.contains(said)) {
            fault(DrawnAnswerUnsaid, where, said + QStringLiteral(" not in: ") + heard);
            return;
        }
    }
}

void TextFormChecks::checkDrawnMeasuresSaid(const MShape& figure, int shown, const QString& said, const QString& where)
{
    if (const QString why = unsaidMeasureFault(figure, shown, said); !why.isEmpty())
        fault(DrawnMeasureUnsaid, where, why);
}

// Two choices whose pictures print differently are not said alike.
void TextFormChecks::checkChoicesTellApart(MExpQuestion& q, const QString& where)
{
    if (q.answerFormat() == MQuestion::FreeResponse)
        return;
    QStringList drawn, said;
    for (int i = 0; i < q.choicesShown(); ++i) {
        QString pictures;
        forEachItem(q.choice(i), [&pictures](const MMathObject& item) {
            if (MShape* figure = item.shape())
                pictures += drawnFigure(*figure);
        });
        drawn << pictures;
        said << q.choice(i).accessibleText(1).ToQString().simplified();
    }
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        for (qsizetype j = i + 1; j < drawn.size(); ++j) {
            if (!drawn[i].isEmpty() && !drawn[j].isEmpty() && drawn[i] != drawn[j] && said[i] == said[j]) {
                fault(DifferentChoicesAlike, where, said[i]);
                return;
            }
        }
    }
}

void TextFormChecks::checkFiguresSayWhatIsDrawn(MExpQuestion& q, const QString& where)
{
    const QList<MShape*> ownFigures = q.figures();
    const QList<const MShape*> own(ownFigures.begin(), ownFigures.end());
    for (const MShape* figure : allFigures(q)) {
        for (int shown : { 0, 1 }) {
            // A figure is said once for every check of it: saying it is most of their work.
            const QString said = figure->description(shown).ToQString();
            if (own.contains(figure)) {
                checkSpoken(said, where);
                checkWords(said, where);
                checkHeard(said, where);
            }
            checkGridNotBlank(*figure, shown, said, where);
            checkDrawnNamesSaid(*figure, shown, said, where);
            checkDrawnMeasuresSaid(*figure, shown, said, where);
        }
    }
    checkChoicesTellApart(q, where);
}

void TextFormChecks::checkHeard(const QString& spoken, const QString& where)
{
    if (const QString why = emptyIntroductionFault(spoken); !why.isEmpty())
        fault(IntroducesNothing, where, why);
    if (const QString why = spokenSignFault(spoken); !why.isEmpty())
        fault(SignSpoken, where, why);
}

void TextFormChecks::checkQuestion(MExpQuestion& q, const QString& where)
{
    ++m_questions;
    for (const MMathList* list : q.contentLists()) {
        checkLatex(*list, where);
        if (hasDoubledBlank(*list))
            fault(DoubledBlank, where, list->accessibleText(1).ToQString());
        if (hasHyphenForMinus(*list))
            fault(HyphenForMinus, where, list->accessibleText(1).ToQString());
        const QString listShown = list->accessibleText(1).ToQString();
        checkSpoken(list->accessibleText(0).ToQString(), where);
        checkSpoken(listShown, where);
        checkSaidOnce(listShown, where);
        forEachItem(*list, [&](const MMathObject& item) {
            if (const MShape* figure = item.shape())
                checkMeasuresNamed(*figure, where);
        });
    }
    for (const MShape* figure : q.figures())
        checkMeasuresNamed(*figure, where);
    const int wasRevealed = q.answersRevealed() ? 1 : 0;
    q.setAnswersRevealed(0);
    const QString hidden = q.accessibleText().ToQString();
    q.setAnswersRevealed(1);
    const QString shown = q.accessibleText().ToQString();
    q.setAnswersRevealed(wasRevealed);
    checkSpoken(hidden, where);
    checkSpoken(shown, where);
    checkHeard(hidden, where);
    checkHeard(shown, where);
    if (const QString why = q.answerFormat() == MQuestion::FreeResponse ? heardArithmeticFault(hidden, shown) : QString();
        !why.isEmpty())
        fault(HeardAreaDiffers, where, why);
    if (const QString why = answerFigureUnlikeDrawnFault(q, shown); !why.isEmpty())
        fault(AnswerFigureUndrawn, where, why);
    checkDrawnAnswerSaid(q, shown, where);
    checkBlanks(hidden, where);
    checkBlanks(shown, where);
    checkWords(shown, where);
    if (q.answerFormat() == MQuestion::FreeResponse)
        checkSaidOnce(shown, where);
    checkHiddenAnswer(q, hidden, where);
    checkFigureNumbers(q, hidden, shown, where);
    checkFiguresSayWhatIsDrawn(q, where);
}

} // namespace zvtest

/*
 * Reads generated questions back as exact numbers, units and drawings, so tests can judge what a
 * page shows without asking the generator. Text reading goes through one path: a list becomes
 * markup with math in brackets, its lines are joined, and the markup is scanned into fractions.
 * Diagram reading walks the figures of the question text, the work and the answer, and uses the
 * same number reader for labels. The last function is separate: it fills sets from given seeds at
 * the hard preset and reports the first question whose numbers or written forms give the key away.
 */
#include "tests/generators/fraction-division/FractionDivisionWordChecks.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include <QtCore/QRegularExpression>
#include <cmath>
#include <memory>

namespace zvtest {

namespace {

// The list's lines, each as markup: math in brackets, words as they read.
QStringList fdwMarkupLines(const MMathList& list)
{
    // The list is copied because line() cannot be called on a const list.
    MMathList copy(list);
    QStringList lines;
    const int n = copy.lineCount();
    // With one line or none, the list itself holds the content, so it is read whole instead of
    // through line().
    if (n <= 1) {
        lines << copy.toInputMarkup().ToQString();
        return lines;
    }
    for (int i = 0; i < n; ++i) {
        if (MMathList* line = copy.line(i))
            lines << line->toInputMarkup().ToQString();
    }
    return lines;
}

// One number written as "7", "1,000", "2.5", "3/4" or "(3)/(4)"; false for anything else.
bool fdwParseOne(QString text, ExactRational& out)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char(','));
    static const QRegularExpression fraction(QStringLiteral("^\\(?(\\d+)\\)?/\\(?(\\d+)\\)?$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    if (const auto m = fraction.match(text); m.hasMatch()) {
        out = ExactRational(m.captured(1).toLongLong(), m.captured(2).toLongLong());
        return true;
    }
    if (const auto m = decimal.match(text); m.hasMatch()) {
        // The denominator grows by the count of decimal digits, so leading zeros keep their place:
        // "2.05" gives 2 + 5/100. A whole number has no such digits and adds 0/1.
        qint64 den = 1;
        for (int i = 0; i < m.captured(2).size(); ++i)
            den *= 10;
        out = ExactRational(m.captured(1).toLongLong()) + ExactRational(m.captured(2).toLongLong(), den);
        return true;
    }
    return false;
}

// Adds to the counts already in d, so one diagram can gather several figures. A rectangle or
// polygon that is itself a shape is counted as one piece and not entered; other shapes are
// searched recursively.
void fdwCollectShapes(MShape* shape, FdwDiagram& d)
{
    if (!shape)
        return;
    for (int i = 0;; ++i) {
        MGeometryElement* e = shape->elementAt(i);
        if (!e)
            break;
        if (auto* inner = dynamic_cast<MShape*>(e)) {
            if (dynamic_cast<MRectangle*>(e))
                ++d.boxes;
            else if (dynamic_cast<MSimplePolygon*>(e))
                ++d.shaded;
            else
                fdwCollectShapes(inner, d);
        } else if (dynamic_cast<MSimplePolygon*>(e)) {
            ++d.shaded;
        } else if (auto* label = dynamic_cast<MLabel*>(e)) {
            // A label counts only if it holds exactly one number, so "3/4" is stored as 0.75 and a
            // label of plain words is passed over.
            const QList<ExactRational> values = fdwNumbersIn(label->content());
            if (values.size() == 1)
                d.labelValues << double(values.first().num) / double(values.first().den);
        }
    }
}

} // namespace

// Numbers come back in reading order, with a mixed number as one value: "[2][3/4]" first stores 2,
// then replaces it with 11/4. Groups that are not a single number are skipped.
QList<ExactRational> fdwNumbersInText(const QString& markup)
{
    // Math groups in brackets, and plain numbers between them.
    static const QRegularExpression token(QStringLiteral("\\[([^\\]]*)\\]|(\\d[\\d,]*(?:\\.\\d+)?)"));
    QList<ExactRational> numbers;
    bool lastWasWholeGroup = false;
    int lastEnd = -1;
    for (auto it = token.globalMatch(markup); it.hasNext();) {
        const auto m = it.next();
        ExactRational value;
        const bool group = m.capturedStart(1) >= 0;
        if (!fdwParseOne(group ? m.captured(1) : m.captured(2), value)) {
            lastWasWholeGroup = false;
            continue;
        }
        // A whole group right before a proper fraction group is one mixed number.
        const bool adjacent = lastEnd >= 0 && markup.mid(lastEnd, m.capturedStart() - lastEnd).trimmed().isEmpty();
        // Words between the groups, a plain-text whole number or an improper second group keep the
        // two values apart: "[2] and [3/4]" stays 2 and 3/4. The flag also guarantees that there
        // is a last number to take.
        if (group && lastWasWholeGroup && adjacent && !value.whole() && value.num < value.den) {
            const ExactRational w = numbers.takeLast();
            numbers << w + value;
            lastWasWholeGroup = false;
        } else {
            numbers << value;
            lastWasWholeGroup = group && value.whole();
        }
        lastEnd = m.capturedEnd();
    }
    return numbers;
}

QString fdwListText(const MMathList& list)
{
    return fdwMarkupLines(list).join(QLatin1Char(' '));
}

QList<ExactRational> fdwNumbersIn(const MMathList& list)
{
    // Lines joined: wrapping may put a mixed number's whole part and fraction on two lines.
    return fdwNumbersInText(fdwListText(list));
}

// True only when the numerator is strictly greater, so "[7/3]" counts but "[4/4]" does not.
bool fdwWritesImproper(const MMathList& list)
{
    static const QRegularExpression improper(
        QStringLiteral("\\[\\s*\\(?\\s*(\\d+)\\s*\\)?\\s*/\\s*\\(?\\s*(\\d+)\\s*\\)?\\s*\\]"));
    for (const QString& line : fdwMarkupLines(list)) {
        for (auto it = improper.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1).toLongLong() > m.captured(2).toLongLong())
                return true;
        }
    }
    return false;
}

// What is left once bracketed math and plain numbers are removed: "[3/4] cup" gives "cup", and a
// bare number gives an empty text.
QString fdwAnswerUnit(const MMathList& answer)
{
    QString text = fdwMarkupLines(answer).join(QLatin1Char(' '));
    static const QRegularExpression math(QStringLiteral("\\[[^\\]]*\\]|\\d[\\d,]*(?:\\.\\d+)?"));
    text.remove(math);
    return text.simplified();
}

// Label values are fractions turned into doubles, so they are compared within a small tolerance
// rather than exactly.
bool FdwDiagram::labels(double value) const
{
    for (double v : labelValues) {
        if (std::fabs(v - value) < 1e-6)
            return true;
    }
    return false;
}

// The pointers returned belong to the list's items, so the list must outlive their use.
QList<MShape*> fdwQuestionFigures(const MMathList& list)
{
    QList<MShape*> figures;
    MMathList& l = const_cast<MMathList&>(list);
    const int n = l.lineCount();
    for (int i = 0; i < std::max(n, 1); ++i) {
        MMathList* line = n <= 1 ? &l : l.line(i);
        if (!line)
            continue;
        for (int k = 0; k < line->count(); ++k) {
            if (MMathObject* item = line->itemAt(k); item && item->type() == MMathObject::Shape && item->shape())
                figures << item->shape();
        }
    }
    return figures;
}

FdwDiagram fdwReadDiagram(MExpQuestion& question)
{
    FdwDiagram d;
    // The question text is a copy: its figures live as long as it does.
    const MMathList text = question.getQuestion();
    QList<MShape*> shapes = fdwQuestionFigures(text);
    // Either shape may be null; the loop below skips those and shapes without elements, so neither
    // adds to the figure count.
    shapes << question.workShape() << question.answerShape();
    for (MShape* s : shapes) {
        if (!s || s->elementCount() == 0)
            continue;
        ++d.figures;
        fdwCollectShapes(s, d);
    }
    return d;
}

// Returns an empty text when no seed shows a fault. Each seed gets a new set, seeded just before
// filling, so a reported seed can be run again by itself.
QString fdwFirstGiveawayAtHard(const char* topic, const QList<int>& seeds)
{
    for (int seed : seeds) {
        std::unique_ptr<MGenerator> set = makeTopicSet(topic);
        if (!set)
            return QStringLiteral("no topic %1").arg(QLatin1String(topic));
        applyPreset(*set, TopicPreset::Hard, true);
        zvSrand(seed);
        fillTopicSet(*set, 15);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion& q = *set->questionAt(i);
            const QString asked = q.getQuestion().toDescriptionText().ToQString();
            const QStringList shown = shownChoiceTexts(q, false);
            QStringList faults = storyNumberFaults(asked, choiceTexts(q));
            faults += keyStoryNumberFaults(asked, shown, q.answerIndex());
            faults += keyFormFaults(shown, shownChoiceTexts(q, true), q.answerIndex());
            // The three texts go into one arg() call, so a percent sign and digit inside the
            // question are not taken for a placeholder.
            if (!faults.isEmpty())
                return QStringLiteral("seed %1: %2\n%3\n%4")
                    .arg(seed)
                    .arg(faults.join(QLatin1String("; ")), asked, shown.join(QLatin1String(" | ")));
        }
    }
    return {};
}

} // namespace zvtest

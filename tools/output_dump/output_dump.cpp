// Writes the program's whole output at fixed seeds into a folder, for scripts/compare-output.sh
// to set beside the same output of another commit: for every topic of the catalogue, each of its
// presets and both answer forms, a small set whose pages are drawn in each print mode (the
// worksheet, the answer sheet after it, the worksheet with the answers in context) as PNG
// pictures, the page counts, and every text of every question; then a fixed table of typed
// questions and of inputs to the expression engine.
//
//   zv_output_dump OUTDIR [--questions N] [--dpi D] [--shard K/N] [--only NAME]
//
// One topic's output depends on nothing but its own name and seeds, so topics may be written
// by several processes (--shard) and a topic added or removed leaves the others as they were.
// Everything runs on this thread: the draws come from the per-thread generator.
//
// Only what the project offered when this program was written is used, so that it builds in an
// older tree as well.
#include "core/drawing/MDrawContext.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRestartGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"
#include "math/tree/MExpression.h"
#include "tests/generators/PresetSweep.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <zlib.h>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

struct DumpSettings
{
    QString out;
    int questions = 4;
    int dpi = 50;
    int shard = 0;
    int shards = 1;
    QString only;
};

// A seed of the name alone (FNV-1a), the same on every machine and in every process.
unsigned seedOf(const QString& name)
{
    quint32 h = 2166136261u;
    for (const char c : name.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    const quint32 n = quint32(data.size());
    const char length[4] = { char(n >> 24), char(n >> 16), char(n >> 8), char(n) };
    png.append(length, 4);
    QByteArray body(type, 4);
    body += data;
    png += body;
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    const char c[4] = { char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc) };
    png.append(c, 4);
}

// The picture as an 8-bit RGB PNG whose rows are all unfiltered, so that the comparing script
// reads its pixels with the standard library alone, fast.
QByteArray plainPng(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width();
    const int h = rgb.height();
    QByteArray raw;
    raw.reserve((3 * w + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.append('\0');
        raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), 3 * w);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(int(packedSize), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), 6);
    packed.resize(int(packedSize));
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char(quint32(w) >> (24 - 8 * i));
        header[4 + i] = char(quint32(h) >> (24 - 8 * i));
    }
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// One line of a texts file: a value on one line, its line breaks written as "\n".
QByteArray line(const QString& key, const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    v.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return (key + QStringLiteral(": ") + v + QLatin1Char('\n')).toUtf8();
}

QString text(const CString& s)
{
    return s.ToQString();
}

void listTexts(QByteArray& out, const QString& name, const MMathList& list)
{
    out += line(name + QStringLiteral(".input"), text(list.toInputText()));
    out += line(name + QStringLiteral(".latex"), text(list.delimitedText(0)));
    out += line(name + QStringLiteral(".asciimath"), text(list.delimitedText(1)));
    out += line(name + QStringLiteral(".spoken"), text(list.accessibleText(0)));
    out += line(name + QStringLiteral(".spoken-with-answer"), text(list.accessibleText(1)));
}

// The list as typed, a list of lines line by line (a copy: reaching a line may rebuild it).
QString typedText(MMathList list)
{
    const QString typed = text(list.toInputText());
    if (list.lineCount() == 0 || (list.lineCount() == 1 && typed != QLatin1String("(VERTICAL LIST)")))
        return typed;
    QStringList lines;
    for (int i = 0; i < list.lineCount(); ++i) {
        if (MMathList* l = list.line(i))
            lines << typedText(*l);
    }
    return lines.join(QStringLiteral(" / "));
}

// What the question asks: its text, its choices and its special answer as typed, and the
// numbers it says with the answers hidden (the figures have no typed form, their words hold
// their values). Another draw changes it; a change in how the same question is drawn, written
// or worded leaves it, unless the change adds or drops a number.
QString asks(MExpQuestion& q)
{
    QStringList parts { typedText(q.getQuestion()) };
    for (int i = 0; i < MExpQuestion::kChoicePlaces; ++i)
        parts << typedText(q.choice(i));
    parts << typedText(q.specialFreeResponseAnswer);
    const int revealed = q.answersRevealed();
    q.setAnswersRevealed(0);
    const QString heard = text(q.accessibleText());
    q.setAnswersRevealed(revealed);
    static const QRegularExpression number(QStringLiteral("[0-9]+(?:[.,][0-9]+)*"));
    QStringList numbers;
    for (auto it = number.globalMatch(heard); it.hasNext();)
        numbers << it.next().captured();
    parts << QStringLiteral("numbers heard: ") + numbers.join(QLatin1Char(' '));
    return parts.join(QStringLiteral(" | "));
}

// Every text of the question: what it asks (the first line, which tells a new draw from a
// changed text), its lists in each form, its figures' words, and the whole of it as heard
// with the answers hidden and shown.
QByteArray questionTexts(MExpQuestion& q)
{
    QByteArray out;
    out += line(QStringLiteral("asks"), asks(q));
    out += line(QStringLiteral("number"), QString::number(q.number()));
    out += line(QStringLiteral("format"), QString::number(q.answerFormat()));
    out += line(QStringLiteral("answer-index"), QString::number(q.answerIndex()));
    out += line(QStringLiteral("own-directions"), text(q.questionDirections));
    listTexts(out, QStringLiteral("question"), q.getQuestion());
    for (int i = 0; i < q.choiceCount() && i < MExpQuestion::kChoicePlaces; ++i)
        listTexts(out, QStringLiteral("choice%1").arg(i + 1), q.choice(i));
    if (!q.specialFreeResponseAnswer.isEmpty())
        listTexts(out, QStringLiteral("answer"), q.specialFreeResponseAnswer);
    const QList<MShape*> figures = q.figures();
    for (int i = 0; i < figures.size(); ++i) {
        out += line(QStringLiteral("figure%1.words").arg(i + 1), text(figures[i]->description(0)));
        out += line(QStringLiteral("figure%1.words-with-answer").arg(i + 1), text(figures[i]->description(1)));
    }
    const int revealed = q.answersRevealed();
    q.setAnswersRevealed(0);
    out += line(QStringLiteral("heard"), text(q.accessibleText()));
    q.setAnswersRevealed(1);
    out += line(QStringLiteral("heard-with-answer"), text(q.accessibleText()));
    q.setAnswersRevealed(revealed);
    return out;
}

QImage pagePicture(MDocument& doc, int page, bool withKey, int dpi)
{
    const MIntSize size = doc.pageSizeTwips();
    QImage picture(size.cx * dpi / 1440, size.cy * dpi / 1440, QImage::Format_RGB32);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    picture.fill(Qt::white);
    MDrawContext dc(&picture);
    dc.setTwipsMapping(0, 1.0);
    doc.renderPage(dc, page, false, withKey, nullptr);
    dc.end();
    return picture;
}

// The document's pages in each print mode and every text of its questions, into the folder:
// sheet-N.png (the worksheet, answers hidden), key-N.png (the answer sheet printed after it)
// and context-N.png (the worksheet with the answers in context), pages.txt and texts.txt.
// texts.txt opens with the next value of the random generator once the questions were made,
// which another way of drawing them changes and another way of writing or drawing them keeps.
void writeDocument(MDocument& doc, const QString& folder, int dpi, int nextDraw)
{
    QDir().mkpath(folder);
    QByteArray texts = line(QStringLiteral("next-draw"), QString::number(nextDraw));
    for (int s = 0; s < doc.questionSetCount(); ++s) {
        MGenerator* set = doc.questionSetAt(s);
        texts += line(QStringLiteral("set%1.directions").arg(s + 1), text(set->effectiveDirections()));
        texts += line(QStringLiteral("set%1.description").arg(s + 1), text(set->getDescription()));
        texts += line(QStringLiteral("set%1.questions").arg(s + 1), QString::number(set->questionCount()));
        for (int i = 0; i < set->questionCount(); ++i) {
            texts += QStringLiteral("=== question %1.%2\n").arg(s + 1).arg(i + 1).toUtf8();
            texts += questionTexts(*set->questionAt(i));
        }
    }
    writeFile(folder + QStringLiteral("/texts.txt"), texts);

    // The counts the print path gives (with the answers hidden, as a teacher prints), and the
    // pages the flow takes with the answers shown, which the pictures in context follow.
    doc.setAnswersRevealed(false);
    const int worksheet = doc.pageCount(3, true);
    const int key = doc.pageCount(0, false);
    const int inContext = doc.pageCount(2, false);
    for (int p = 1; p <= worksheet; ++p)
        writeFile(folder + QStringLiteral("/sheet-%1.png").arg(p), plainPng(pagePicture(doc, p, false, dpi)));
    for (int p = 1; p <= key; ++p)
        writeFile(folder + QStringLiteral("/key-%1.png").arg(p), plainPng(pagePicture(doc, worksheet + p, true, dpi)));
    doc.setAnswersRevealed(true);
    const int shown = doc.pageCount(3, true);
    for (int p = 1; p <= shown; ++p)
        writeFile(folder + QStringLiteral("/context-%1.png").arg(p), plainPng(pagePicture(doc, p, false, dpi)));
    doc.setAnswersRevealed(false);
    writeFile(folder + QStringLiteral("/pages.txt"),
        QStringLiteral("worksheet %1\nanswer sheet %2\nanswers in context %3\nlaid out with the answers shown %4\n")
            .arg(worksheet)
            .arg(key)
            .arg(inContext)
            .arg(shown)
            .toUtf8());
}

void startDocument(MDocument& doc)
{
    doc.reset();
    doc.setAnswersRevealed(false);
}

void finishDocument(MDocument& doc)
{
    doc.renumber();
    doc.layoutPages(false, false);
}

void dumpTopic(const CString& className, const DumpSettings& settings)
{
    MDocument& doc = theGlobalObject.document();
    const QString topic = className.ToQString();
    for (zvtest::TopicPreset preset : zvtest::kTopicPresets) {
        for (const bool multipleChoice : { false, true }) {
            const QString combo = zvtest::presetName(preset).toLower()
                + (multipleChoice ? QStringLiteral("-multiple-choice") : QStringLiteral("-free-response"));
            startDocument(doc);
            std::unique_ptr<MGenerator> set = zvtest::makeTopicSet(className.data());
            if (!set)
                continue;
            zvSrand(seedOf(topic + QLatin1Char('/') + combo));
            set->setAnswersRevealed(0);
            zvtest::applyPreset(*set, preset, multipleChoice);
            zvtest::fillTopicSet(*set, settings.questions);
            if (auto* restart = dynamic_cast<MRestartGenerator*>(set.get()))
                restart->setDirections();
            const int nextDraw = zvRand();
            doc.questionSets.AddTail(set.release());
            finishDocument(doc);
            writeDocument(
                doc, settings.out + QLatin1Char('/') + topic + QLatin1Char('/') + combo, settings.dpi, nextDraw);
        }
    }
    doc.reset();
}

void addGraphLine(MUserGraphElementList& list, const char* command)
{
    auto* element = new MUserGraphElement;
    element->command = command;
    list.append(element);
}

// Typed questions as a teacher writes them: words, math in brackets, choices, and graphs.
struct TypedQuestion
{
    const char* question;
    const char* answer;
    const char* choices[4];
    const char* questionGraph;
    const char* answerGraph;
};
const TypedQuestion kTypedQuestions[] = {
    { "How many sides has a square?", "4", {}, nullptr, nullptr },
    { "What is [3 + 4]?", "[7]", { "[6]", "[8]", "[12]", nullptr }, nullptr, nullptr },
    { "Is [4] between [-sqrt(9)] and [3^2]?", "Yes", { "No", nullptr, nullptr, nullptr }, nullptr, nullptr },
    { "Simplify [3/4 + 1/6].", "[11/12]", { "[4/10]", "[1/3]", nullptr, nullptr }, nullptr, nullptr },
    { "Solve [2x - 5 = 11].", "[x = 8]", { "[x = 3]", "[x = -3]", "[x = 16]", nullptr }, nullptr, nullptr },
    { "Write [0.375] as a percent.", "37.5%", { "3.75%", "375%", nullptr, nullptr }, nullptr, nullptr },
    { "Graph the solutions of [x < 8].", "[x < 8]", {}, nullptr, nullptr },
    { "Plot the point [(2, 1)].", "[(2, 1)]", {}, "y = x", "(2, 1)" },
    { "Which graph shows the line?", "[y = x]", { "[y = -x]", nullptr, nullptr, nullptr }, "y = x", "y = x" },
    { "Find the area in square centimetres of a rectangle [6] cm by [4.5] cm.", "[27]",
        { "[21]", "[10.5]", nullptr, nullptr }, nullptr, nullptr },
};

void dumpTypedQuestions(const DumpSettings& settings)
{
    MDocument& doc = theGlobalObject.document();
    for (const bool multipleChoice : { false, true }) {
        startDocument(doc);
        zvSrand(seedOf(QStringLiteral("typed questions")));
        for (const TypedQuestion& typed : kTypedQuestions) {
            auto set = std::make_unique<MCustomQuestionGenerator>();
            MCustomQuestionFields& f = set->fields;
            f.multipleChoice = multipleChoice ? 1 : 0;
            f.questionText = typed.question;
            f.answerText = typed.answer;
            for (int i = 0; i < 4; ++i)
                f.choiceText[i] = typed.choices[i] ? CString(typed.choices[i]) : CString();
            if (typed.questionGraph) {
                f.questionHasGraph = 1;
                addGraphLine(f.questionGraph.questionElements, typed.questionGraph);
            }
            if (typed.answerGraph) {
                f.answerHasGraph = 1;
                addGraphLine(f.answerGraph.elements, typed.answerGraph);
            }
            set->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
            set->setAnswersRevealed(0);
            zvtest::fillTopicSet(*set, 1);
            doc.questionSets.AddTail(set.release());
        }
        const int nextDraw = zvRand();
        finishDocument(doc);
        writeDocument(doc,
            settings.out + QStringLiteral("/typed-questions/")
                + (multipleChoice ? QStringLiteral("multiple-choice") : QStringLiteral("free-response")),
            settings.dpi, nextDraw);
    }
    doc.reset();
}

// Inputs to the expression engine, each read and brought to the normal form of each mode.
const char* const kEngineInputs[] = { "3x + 2x - 7", "2(x + 3) - 4x", "(x + 1)(x - 1)", "x^2 - 5x + 6", "3/4 + 1/6",
    "0.375 * 8", "-(-4) - 7", "2^3 * 2^2", "(2x^2y)^3", "12/18", "sqrt(72)", "4.5 / 0.15", "|-7| + |3|", "6x^2 + 9x",
    "x/2 + x/3", "10 - 3(2 - x)", "1.2e3 + 0.8", "(3 - 5)^2 / 4", "7 % 3", "2a + 3b - a + 4b", "x^3 - 8", "(a + b)^2",
    "5/0", "48 / 6 * 2", "-2^2" };
const int kEngineModes[] = { 600, 601, 603, 604, 605, 606, 610, 700 };

void dumpEngineInputs(const DumpSettings& settings)
{
    QByteArray out;
    for (const char* input : kEngineInputs) {
        out += QStringLiteral("=== question %1\n").arg(QLatin1String(input)).toUtf8();
        const MExpression read(input);
        CString readText;
        read.toInputText(readText);
        out += line(QStringLiteral("asks"), QLatin1String(input));
        out += line(QStringLiteral("read"), text(readText));
        out += line(QStringLiteral("read.latex"), text(read.text(0)));
        out += line(QStringLiteral("read.asciimath"), text(read.text(1)));
        for (const int mode : kEngineModes) {
            MExpression e(input);
            e.transform(mode, nullptr);
            CString formed;
            e.toInputText(formed);
            out += line(QStringLiteral("mode%1").arg(mode), text(formed));
            out += line(QStringLiteral("mode%1.latex").arg(mode), text(e.text(0)));
        }
    }
    const QString folder = settings.out + QStringLiteral("/engine-inputs/all");
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/texts.txt"), out);
}

bool parseArguments(const QStringList& args, DumpSettings& settings)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--questions") && hasValue)
            settings.questions = args[++i].toInt();
        else if (a == QLatin1String("--dpi") && hasValue)
            settings.dpi = args[++i].toInt();
        else if (a == QLatin1String("--only") && hasValue)
            settings.only = args[++i];
        else if (a == QLatin1String("--shard") && hasValue) {
            const QStringList parts = args[++i].split(QLatin1Char('/'));
            if (parts.size() != 2)
                return false;
            settings.shard = parts[0].toInt();
            settings.shards = parts[1].toInt();
        } else if (!a.startsWith(QLatin1String("--")) && settings.out.isEmpty())
            settings.out = a;
        else
            return false;
    }
    return !settings.out.isEmpty() && settings.questions > 0 && settings.dpi > 0 && settings.shards > 0
        && settings.shard >= 0 && settings.shard < settings.shards;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own settings or files is read or written.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    DumpSettings settings;
    if (!parseArguments(QCoreApplication::arguments(), settings)) {
        std::fprintf(stderr, "usage: zv_output_dump OUTDIR [--questions N] [--dpi D] [--shard K/N] [--only NAME]\n");
        return 2;
    }
    theGlobalObject.preferences.setDefaults();

    // The catalogue's topics, then the two tables, dealt out in turn to the shards.
    QStringList items;
    for (const CString& name : zvtest::catalogueTopics())
        items << name.ToQString();
    items << QStringLiteral("typed-questions") << QStringLiteral("engine-inputs");
    for (int i = 0; i < items.size(); ++i) {
        if (i % settings.shards != settings.shard || (!settings.only.isEmpty() && items[i] != settings.only))
            continue;
        if (items[i] == QLatin1String("typed-questions"))
            dumpTypedQuestions(settings);
        else if (items[i] == QLatin1String("engine-inputs"))
            dumpEngineInputs(settings);
        else
            dumpTopic(CString(items[i].toUtf8().constData()), settings);
        std::printf("%s\n", qPrintable(items[i]));
        std::fflush(stdout);
    }
    theGlobalObject.document().reset();
    return 0;
}

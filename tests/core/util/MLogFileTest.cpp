/*
 * Checks the log by what it leaves on disk: a typical test gives an MLogFile a path in the temp
 * folder, writes through log or add, and reads the file back. Both calls return 1 for a line
 * written or deliberately dropped and 0 for one refused or lost. Once a file grows past
 * MLogFile::lineCap lines, a write also cuts it back, so threads sharing a log need append and
 * rewrite to be one step. The last tests send Qt messages to the global log, whose path their
 * fixture sets and clears.
 */
#include "core/util/MLogFile.h"
#include "core/util/MGlobalObject.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QString tempPath(const QString& relative)
{
    return zvtest::testTempDir() + QLatin1Char('/') + relative;
}

// A file that can't be opened reads as empty, so a test that needs to know whether the file exists
// must ask QFile::exists.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// As text, so that a failure shows the lines rather than a byte dump.
std::string readAll(const QString& path)
{
    return readBytes(path).toStdString();
}

// The global log stamps its lines; the stamp's own form is checked elsewhere.
std::string withoutStamps(const std::string& text)
{
    // Multiline mode lets ^ match after every newline, so the stamp is taken off each line and not
    // just the first.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d  "), QRegularExpression::MultilineOption);
    return QString::fromStdString(text).remove(stamp).toStdString();
}

void writeAll(const QString& path, const std::string& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string numberedLines(const char* stem, int first, int last)
{
    std::string out;
    for (int i = first; i <= last; ++i)
        out += stem + std::to_string(i) + '\n';
    return out;
}

// For texts of thousands of lines: where they part, rather than both in full.
testing::AssertionResult sameText(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Backs up to the start of the line that differs. Searching from at - 1 passes over a newline
    // at the point of difference itself: "L1\nL2\n" against "L1\nL2x\n" parts at byte 5, the
    // search from 4 finds the newline at 2, and the excerpt starts at "L2".
    const size_t from = actual.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t start = from == std::string::npos ? 0 : from + 1;
    return testing::AssertionFailure() << "texts part at byte " << at << ": actual \"" << actual.substr(start, 40)
                                       << "\" expected \"" << expected.substr(start, 40) << "\"";
}

// Two lines, which the cap doesn't count: a file just cut holds lineCap + 2.
const std::string cutHeader = "...Beginning has been removed...\n--------------------------------\n";

} // namespace

TEST(MLogFile, WritesTagPrefixAndMessageOneLineEach)
{
    const QString path = tempPath("debug.log");
    MLogFile log(CString(path), MLogFile::Debug, 0);
    struct Case
    {
        int level;
        const char* message;
        const char* line;
    };
    // Level 7 has no tag of its own and gets four spaces, as wide as the other tags, so the
    // messages line up. Newlines at both ends of a message are stripped, and a single one closes
    // the line.
    const Case cases[] = {
        { 0, "debug", "(D) debug\n" },
        { 1, "info", "(I) info\n" },
        { 2, "warn", "(W) warn\n" },
        { 3, "error", "(!) error\n" },
        { 7, "other", "    other\n" },
        { 1, "\n\ntwo newlines both ends\n\n", "(I) two newlines both ends\n" },
    };
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(log.add(c.level, CString(c.message), 1), 1) << c.message;
        expected += c.line;
    }
    log.appendToPrefix("   ");
    EXPECT_EQ(log.log(2, "%s=%d", "n", 42), 1);
    expected += "(W)    n=42\n";
    EXPECT_EQ(readAll(path), expected);
}

TEST(MLogFile, TimeStampPrecedesTheTag)
{
    const QString path = tempPath("debug.log");
    MLogFile log(CString(path), MLogFile::Information, 1);
    ASSERT_EQ(log.log(1, "hello"), 1);
    const QString text = QString::fromStdString(readAll(path));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d  \\(I\\) hello\\n$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST(MLogFile, DroppedAndPathlessLinesSucceedWithoutAFile)
{
    const QString path = tempPath("debug.log");
    // Information is the lowest level kept, so level 0 is dropped; that is still a success, and
    // the file isn't even created.
    MLogFile log(CString(path), MLogFile::Information, 0);
    EXPECT_EQ(log.log(0, "dropped"), 1);
    EXPECT_EQ(log.add(0, CString("dropped"), 1), 1);
    EXPECT_FALSE(QFile::exists(path));

    MLogFile silent(CString(), MLogFile::Debug, 1);
    EXPECT_EQ(silent.add(3, CString("nowhere"), 1), 1);
    EXPECT_TRUE(QDir(zvtest::testTempDir()).entryList(QDir::Files).isEmpty());
}

TEST(MLogFile, CreatesMissingFoldersAndFailsWhenItCannot)
{
    const QString path = tempPath("a/b/c/debug.log");
    MLogFile log(CString(path), MLogFile::Information, 0);
    EXPECT_EQ(log.log(1, "first"), 1);
    EXPECT_EQ(readAll(path), "(I) first\n");

    // A plain file where a folder must go: the folder cannot be made.
    writeAll(tempPath("blocker"), "x");
    MLogFile blocked(CString(tempPath("blocker/sub/debug.log")), MLogFile::Information, 0);
    EXPECT_EQ(blocked.log(1, "lost"), 0);
    EXPECT_EQ(readAll(tempPath("blocker")), "x");
}

TEST(MLogFile, CutsBackToTheLastLinesPastTheCap)
{
    const QString path = tempPath("debug.log");
    MLogFile log(CString(path), MLogFile::Information, 0);

    writeAll(path, numberedLines("L", 1, MLogFile::lineCap));
    log.enforceMaxFileLength(1);
    EXPECT_TRUE(sameText(readAll(path), numberedLines("L", 1, MLogFile::lineCap))) << "at the cap nothing changes";

    writeAll(path, numberedLines("L", 1, MLogFile::lineCap + 1));
    log.enforceMaxFileLength(1);
    EXPECT_TRUE(sameText(readAll(path), cutHeader + numberedLines("L", 2, MLogFile::lineCap + 1)));

    // Each further line rewrites the file; the old header lines are cut like any other.
    log.log(1, "next");
    // The write brings the file to lineCap + 3 lines; the last lineCap of them are kept, which
    // drops both header lines and L2, and a new header goes on top.
    EXPECT_TRUE(sameText(readAll(path), cutHeader + numberedLines("L", 3, MLogFile::lineCap + 1) + "(I) next\n"));
}

TEST(MLogFile, RemoveFromPrefixOnlyRemovesAMatchingEnd)
{
    const QString path = tempPath("debug.log");
    MLogFile log(CString(path), MLogFile::Information, 0);
    log.appendToPrefix("ab");
    log.appendToPrefix("   ");

    // A failed removal leaves the prefix alone and logs its own warning, which carries that prefix
    // like any other line.
    EXPECT_EQ(log.removeFromPrefix(CString("xy")), 0);
    EXPECT_EQ(log.prefix(), "ab   ");
    EXPECT_EQ(readAll(path), "(W) ab   MLogFile::removeFromPrefix: Unable to find 'xy' at end of 'ab   '\n");

    EXPECT_EQ(log.removeFromPrefix(CString()), 1);
    EXPECT_EQ(log.removeFromPrefix(CString("   ")), 1);
    EXPECT_EQ(log.prefix(), "ab");
    EXPECT_EQ(log.removeFromPrefix(CString("xab")), 0) << "longer than the prefix";
    EXPECT_EQ(log.removeFromPrefix(CString("ab")), 1);
    EXPECT_TRUE(log.prefix().IsEmpty());
}

// Two threads append while every line forces a cut-back rewrite: no line may be lost to a
// rewrite, split, or merged with another.
TEST(MLogFile, ConcurrentWritesAndCutBacksKeepEveryLineWhole)
{
    const QString path = tempPath("debug.log");
    // Starting at the cap makes the very first line force a cut, and the header keeps the file
    // past the cap for every later one.
    writeAll(path, numberedLines("seed ", 1, MLogFile::lineCap));
    MLogFile log(CString(path), MLogFile::Information, 0);
    // The 240 lines of both threads must fit in lineCap, or the cut would rightly drop early ones
    // and the counts at the end would fail.
    constexpr int perThread = 120;
    auto writer = [&log](int id) {
        for (int i = 0; i < perThread; ++i)
            log.log(1, "thread %d line %d with some padding to make torn writes visible", id, i);
    };
    std::thread a(writer, 1);
    std::thread b(writer, 2);
    a.join();
    b.join();

    const QList<QByteArray> lines = readBytes(path).split('\n');
    ASSERT_EQ(lines.size(), 2 + MLogFile::lineCap + 1) << "header, the cap, and the empty tail after the last newline";
    int next[3] = { 0, 0, 0 };
    const QRegularExpression pattern(
        QStringLiteral("^\\(I\\) thread (\\d) line (\\d+) with some padding to make torn writes visible$"));
    for (const QByteArray& line : lines) {
        if (!line.startsWith("(I)"))
            continue;
        const auto m = pattern.match(QString::fromUtf8(line));
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        const int id = m.captured(1).toInt();
        EXPECT_EQ(m.captured(2).toInt(), next[id]++) << "lines of one thread stay in order";
    }
    EXPECT_EQ(next[1], perThread);
    EXPECT_EQ(next[2], perThread);
}

// The nesting count stops a write that makes Qt warn from feeding the warning back into the
// log without end: with two adds in progress a third is refused at once. Two adds are held
// in progress here by a log file that is a FIFO nobody reads yet, so the first blocks
// opening it and the second waits for the first.
TEST(MLogFile, AThirdAddInProgressIsRefused)
{
    const QString path = tempPath("debug.log");
    const QByteArray fifo = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    MLogFile log(CString(path), MLogFile::Information, 0);

    constexpr int threads = 3;
    std::atomic<int> results[threads];
    // -1 marks an add still in progress, since add returns 0 or 1.
    for (auto& r : results)
        r = -1;
    std::vector<std::thread> adders;
    for (int i = 0; i < threads; ++i)
        adders.emplace_back([&, i] { results[i] = log.add(1, CString("line"), 1); });

    auto finished = [&] {
        int n = 0;
        for (const auto& r : results)
            n += r.load() != -1;
        return n;
    };
    auto waitFor = [&](int n) {
        for (int ms = 0; ms < 10000 && finished() < n; ms += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return finished() >= n;
    };
    const bool oneFinished = waitFor(1);
    // Gives a second add time to finish, should it wrongly be let through, before the count is
    // taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(oneFinished);
    EXPECT_EQ(finished(), 1) << "the other two stay in progress";
    for (const auto& r : results) {
        if (r.load() != -1) {
            EXPECT_EQ(r.load(), 0) << "refused, not written";
        }
    }

    // Release: later opens find a plain file; the blocked one gets a reader.
    const QByteArray parked = fifo + ".parked";
    // The order matters. The rename frees the path but leaves the blocked open waiting on the same
    // FIFO, so the second add will find a plain file there. That file must be made before a reader
    // lets the first add finish, or truncating it could wipe out the second add's line.
    ASSERT_EQ(::rename(fifo.constData(), parked.constData()), 0);
    writeAll(path, "");
    const int reader = ::open(parked.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Joining threads that never finish would hang, and destroying them unjoined would end the
    // program anyway, so it is ended here with a message.
    if (!waitFor(threads)) {
        ADD_FAILURE() << "the held adds never finished";
        std::abort();
    }
    // The reader stays open until the joins are done: a write to a FIFO without a reader raises
    // SIGPIPE.
    for (auto& t : adders)
        t.join();
    ::close(reader);
    ::unlink(parked.constData());
    EXPECT_EQ(readAll(path), "(I) line\n") << "the add that waited wrote its line";
}

// Points the global log at qt.log for each test and clears its path afterwards, so that later
// messages go nowhere.
class LogMessageHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = tempPath("qt.log");
        theGlobalObject.log.setPath(CString(m_path));
    }
    void TearDown() override { theGlobalObject.log.setPath(CString()); }

    std::string logged() const { return withoutStamps(readAll(m_path)); }

    QString m_path;
};

TEST_F(LogMessageHandler, LevelAndSourceFollowTheMessageTypeAndOrigin)
{
    struct Case
    {
        QtMsgType type;
        const char* file;
        int line;
        const char* message;
        const char* written; // null: dropped below the minimum level
    };
    const Case cases[] = {
        { QtWarningMsg, "/src/widgets/qwidget.cpp", 12, "w1", "(W) w1    (qwidget.cpp:12)\n" },
        { QtDebugMsg, "qwidget.cpp", 12, "d1", "(I) d1    (qwidget.cpp:12)\n" },
        { QtDebugMsg, "C:\\src\\Qfoo.cpp", 3, "d2", "(I) d2    (Qfoo.cpp:3)\n" },
        { QtDebugMsg, "/src/app/main.cpp", 12, "quiet", nullptr },
        { QtDebugMsg, nullptr, 0, "qt's own", "(I) qt's own\n" },
        { QtDebugMsg, nullptr, 0, "ours", nullptr },
        { QtInfoMsg, nullptr, 7, "i1", "(I) i1    (line 7)\n" },
        { QtWarningMsg, "main.cpp", 0, "w2 %1 %2", "(W) w2 %1 %2    (main.cpp)\n" },
        { QtCriticalMsg, "main.cpp", 5, "c1", "(!) c1    (main.cpp:5)\n" },
        { QtFatalMsg, nullptr, 0, "f1", "(!) f1\n" },
    };
    std::string expected;
    for (const Case& c : cases) {
        const QMessageLogContext context(c.file, c.line, nullptr, nullptr);
        // A critical message is recorded and the program carries on; only Qt ends it after
        // a fatal one, which this direct call leaves out.
        logMessageHandler(c.type, context, QString::fromUtf8(c.message));
        if (c.written)
            expected += c.written;
        // Comparing the whole log after every row also proves that a dropped message wrote
        // nothing.
        EXPECT_EQ(logged(), expected) << c.message;
    }
}

TEST_F(LogMessageHandler, InstalledHandlerReceivesQtMessagesUntilRemoved)
{
    installLogMessageHandler(&theGlobalObject.log);
    QMessageLogger("qobject.cpp", 40, nullptr).warning("installed");
    QMessageLogger("qobject.cpp", 41, nullptr).critical("still running");
    // Passing null puts Qt's default handler back, so messages after this test no longer reach the
    // log.
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(logged(), "(W) installed    (qobject.cpp:40)\n(!) still running    (qobject.cpp:41)\n");
}

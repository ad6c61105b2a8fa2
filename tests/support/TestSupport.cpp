/*
 * Builds expected bytes, draws items into images, runs other programs and unpacks gzip data for
 * the tests. The poppler helpers share one path: the tool is looked up, runProgram spawns it with
 * its output sent to two files in the current test's folder, and fileBytes reads them back once
 * the child has ended. Those file names are the same for every run, so runs must follow one
 * another, within a test. runPoppler records failures itself, while pdfReadsCleanly hands its
 * verdict to the caller.
 */
#include "tests/support/TestSupport.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace zvtest {

int sampleRuns(int quick, int deep)
{
    // Read once, at the first call: changing the variable later in the process has no effect.
    // Unset or not a number counts as 0, the quick run.
    static const bool deepRun = qEnvironmentVariableIntValue("ZV_DEEP_SWEEP") > 0;
    return deepRun ? deep : quick;
}

Bytes& Bytes::u8(unsigned v)
{
    m_bytes.append(static_cast<char>(v & 0xFF));
    return *this;
}

// The low byte goes first and u8 drops the higher bits, so u16(0x1234) appends 34 12. The wider
// fields are built from this one and keep the same order.
Bytes& Bytes::u16(unsigned v) { return u8(v).u8(v >> 8); }
Bytes& Bytes::u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
Bytes& Bytes::u64(quint64 v) { return u32(static_cast<quint32>(v)).u32(static_cast<quint32>(v >> 32)); }

Bytes& Bytes::f64(double v)
{
    // Copies the bit pattern instead of converting the value: 1.0 becomes 00 00 00 00 00 00 F0 3F.
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
}

Bytes& Bytes::raw(const char* text)
{
    // Stops at the first zero byte, so data that holds zeros goes through the QByteArray overload,
    // hex or fill.
    m_bytes.append(text, static_cast<qsizetype>(std::strlen(text)));
    return *this;
}

Bytes& Bytes::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

Bytes& Bytes::hex(const char* spacedHex)
{
    m_bytes.append(QByteArray::fromHex(QByteArray(spacedHex).replace(' ', "")));
    return *this;
}

Bytes& Bytes::fill(int n, char ch)
{
    m_bytes.append(QByteArray(n, ch));
    return *this;
}

std::string toHex(const QByteArray& bytes) { return bytes.toHex(' ').toUpper().toStdString(); }

int iconInkGray(const QIcon& icon)
{
    // ARGB32 is not premultiplied, so a half-transparent pixel keeps its own colour and does not
    // count as darker than it is.
    const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0, count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pixels less than half opaque are left out, so faint smoothed edges do not shift the
            // mean.
            if (qAlpha(pixel) < 128)
                continue;
            sum += qGray(pixel);
            ++count;
        }
    return count ? int(sum / count) : -1;
}

QImage drawOnSheet(MPrintable& item, const MLayoutBox& box, int margin, double scale)
{
    // At scale 1 a pixel is 15 twips: a box 1500 wide with a margin of 150 gives 1800 / 15 = 120
    // pixels, and 240 at scale 2. Fractions are cut off.
    QImage image(int((box.width() + 2 * margin) * scale / 15), int((box.height() + 2 * margin) * scale / 15),
        QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled before anything is drawn.
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
    // The pen starts on the baseline, the ascent plus the margin below the top edge; with an
    // ascent of 200 and a margin of 100 its y is -300.
    MIntPoint pen(margin, -(box.ascent() + margin));
    MLayoutBox drawn;
    item.layout(&drawn, &context, &pen, 0);
    context.end();
    return image;
}

bool saveSheet(const QImage& image, const QString& name)
{
    return image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

ProgramRun runProgram(const QString& path, const QStringList& arguments)
{
    ProgramRun run;
    const QDir folder(testTempDir());
    const QByteArray outPath = QFile::encodeName(folder.filePath(QStringLiteral("program-stdout")));
    const QByteArray errPath = QFile::encodeName(folder.filePath(QStringLiteral("program-stderr")));
    // Owns the bytes argv points into, so it is filled before the pointers are taken and must stay
    // unchanged until the spawn.
    std::vector<QByteArray> texts { QFile::encodeName(path) };
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files rather than pipes: a child that writes a lot cannot block on a full pipe while the
    // loop below only waits for its end.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so strerror is given the result and not errno.
    if (spawned != 0) {
        run.errors = path + QStringLiteral(" could not be started: ") + QString::fromLocal8Bit(std::strerror(spawned));
        return run;
    }
    int status = 0;
    QElapsedTimer waited;
    waited.start();
    pid_t ended = 0;
    // With WNOHANG waitpid gives 0 while the child runs, its pid once it has ended and -1 on an
    // error.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 60000)
        QThread::msleep(5);
    if (ended == 0) {
        kill(child, SIGKILL);
        // Reaps the killed child. The result is not put in ended, which stays 0, so the run counts
        // as unfinished below.
        waitpid(child, &status, 0);
    }
    run.finished = ended == child && WIFEXITED(status);
    run.exitCode = run.finished ? WEXITSTATUS(status) : -1;
    run.output = QString::fromUtf8(fileBytes(QFile::decodeName(outPath)));
    run.errors = QString::fromUtf8(fileBytes(QFile::decodeName(errPath)));
    return run;
}

namespace {

struct PopplerRun : ProgramRun
{
    QString missing; // the complaint when the tool is not installed
};

PopplerRun runPopplerTool(const QString& tool, const QStringList& arguments)
{
    PopplerRun run;
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        run.missing = tool + QStringLiteral(" is missing: scripts/deps.sh installs poppler-utils");
        return run;
    }
    // Assigns only the base part; missing stays empty, which tells the callers that the tool was
    // found.
    static_cast<ProgramRun&>(run) = runProgram(path, arguments);
    return run;
}

testing::AssertionResult popplerReadCleanly(const PopplerRun& run, const QString& path)
{
    // Checked first, since a tool that never ran also has finished false and would get the less
    // helpful message below.
    if (!run.missing.isEmpty())
        return testing::AssertionFailure() << run.missing.toStdString();
    if (!run.finished || run.exitCode != 0 || !run.errors.isEmpty())
        return testing::AssertionFailure() << "poppler on " << path.toStdString() << " (exit " << run.exitCode
                                           << "):\n" << run.errors.toStdString();
    return testing::AssertionSuccess();
}

} // namespace

QString runPoppler(const QString& tool, const QStringList& arguments)
{
    const PopplerRun run = runPopplerTool(tool, arguments);
    EXPECT_TRUE(run.missing.isEmpty()) << run.missing.toStdString();
    if (!run.missing.isEmpty())
        return QString();
    EXPECT_TRUE(run.finished) << tool.toStdString();
    EXPECT_EQ(run.exitCode, 0) << tool.toStdString() << ": " << run.errors.toStdString();
    return run.output;
}

testing::AssertionResult pdfReadsCleanly(const QString& path)
{
    // The pages are drawn, not only parsed: most complaints come while a page's content is
    // read. Twenty dots an inch keeps that quick.
    const QString pages = QDir(testTempDir()).filePath(QStringLiteral("poppler-read"));
    const PopplerRun run = runPopplerTool(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("20"), path, pages });
    return popplerReadCleanly(run, path);
}

testing::AssertionResult pdfReadsCleanly(const QString& path, const QString& picturesStem, int dpi)
{
    const PopplerRun run = runPopplerTool(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path, picturesStem });
    return popplerReadCleanly(run, path);
}

QByteArray gunzip(const QByteArray& data)
{
    z_stream stream {};
    // 15 is the largest window, and the added 16 makes zlib accept a gzip header only, not a zlib
    // one.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    QByteArray out;
    int result = Z_OK;
    char chunk[1 << 14];
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        // Only the filled part of the chunk is kept: 40000 inflated bytes arrive as 16384, 16384
        // and 7232.
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the member ends early
    }
    inflateEnd(&stream);
    // Output of a damaged or cut-off member is dropped whole. A member that packs no bytes gives
    // the same empty result.
    return result == Z_STREAM_END ? out : QByteArray();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole milliseconds, the rest cut off: 2 s and 345678901 ns give 2345. Only the difference
    // between two calls on the same thread measures work.
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace zvtest

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <initializer_list>
#include <string>

class MLayoutBox;
class MPrintable;
class QIcon;
class QImage;
class QString;

namespace testing {
class AssertionResult;
}

namespace zvtest {

// Builds expected archive bytes independently of the archive writer: little-endian
// fields appended one by one, so golden tests never trust the code they check.
class Bytes
{
public:
    Bytes& u8(unsigned v);
    Bytes& u16(unsigned v);
    Bytes& u32(quint32 v);
    Bytes& i32(qint32 v) { return u32(static_cast<quint32>(v)); }
    Bytes& u64(quint64 v);
    Bytes& f64(double v);
    Bytes& raw(const char* text);            // the bytes of a C string, no terminator
    Bytes& raw(const QByteArray& bytes);
    Bytes& hex(const char* spacedHex);       // "FF FE 01"
    Bytes& fill(int n, char ch);
    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// "01 80 FF" for failure messages.
std::string toHex(const QByteArray& bytes);

// How many draws a sampled property test or a topic sweep makes: the quick count in the test
// command, which must stay inside its time on a loaded two-core machine, or the deep count
// when ZV_DEEP_SWEEP=1 asks for the deep run.
int sampleRuns(int quick, int deep);

// The bytes of one whole gzip member, inflated; nothing when the data is not one (a test
// reads what the program packed with its own compressor, so it never trusts that compressor).
QByteArray gunzip(const QByteArray& data);

// A folder that lives for the current test only.
QString testTempDir();

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);

// The item drawn on white at the given scale (pixels per 15 twips), its box inside a margin
// of twips on every side.
QImage drawOnSheet(MPrintable& item, const MLayoutBox& box, int margin, double scale);

// The mean grey (0 black .. 255 white) of an icon's ink drawn at 16 pixels: what a tool bar
// shows of it against its background. -1 when it draws nothing.
int iconInkGray(const QIcon& icon);

// Saves a drawn sheet beside the test program, where a reader looks for the pictures.
bool saveSheet(const QImage& image, const QString& name);

// A program run to its end (killed after 60 s) with no input.
struct ProgramRun
{
    bool finished = false; // it exited by itself
    int exitCode = -1;
    QString output;
    QString errors; // its error output, or why it could not be started
};
// Runs the program at the path. Spawned rather than started through QProcess: Qt forks its
// children with clone, which the thread sanitizer follows as a fork and then refuses every
// thread the test program starts afterwards (its state is shared with the child until exec).
// posix_spawn forks inside the C library, unseen, and is the way to start a program from a
// process that has threads.
ProgramRun runProgram(const QString& path, const QStringList& arguments);

// Runs a poppler tool (pdfinfo, pdftotext, pdftoppm) and gives its output; the tools come
// with the project's dependencies, so a missing one fails the test.
QString runPoppler(const QString& tool, const QStringList& arguments);

// Poppler draws every page of the PDF (at low resolution) and says nothing on its error
// output: any syntax error or warning, however harmless it looks, fails with its text.
testing::AssertionResult pdfReadsCleanly(const QString& path);
// The same reading drawn at dpi into PNG pictures of the pages (picturesStem-1.png, ...), for
// a caller that keeps pictures of the pages anyway: poppler draws them once, not twice.
testing::AssertionResult pdfReadsCleanly(const QString& path, const QString& picturesStem, int dpi);

// Milliseconds of CPU time this thread has used. A bound on an operation's work reads it, not
// the wall clock, so that it holds on a machine busy with other tests.
qint64 threadCpuMs();

} // namespace zvtest

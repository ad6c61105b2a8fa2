#include "tests/support/TestSupport.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPrintable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace zvtest {

int sampleRuns(int quick, int deep)
{
    static const bool deepRun = qEnvironmentVariableIntValue("ZV_DEEP_SWEEP") > 0;
    return deepRun ? deep : quick;
}

Bytes& Bytes::u8(unsigned v)
{
    m_bytes.append(static_cast<char>(v & 0xFF));
    return *this;
}

Bytes& Bytes::u16(unsigned v) { return u8(v).u8(v >> 8); }
Bytes& Bytes::u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
Bytes& Bytes::u64(quint64 v) { return u32(static_cast<quint32>(v)).u32(static_cast<quint32>(v >> 32)); }

Bytes& Bytes::f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
}

Bytes& Bytes::raw(const char* text)
{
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

QImage drawOnSheet(MPrintable& item, const MLayoutBox& box, int margin, double scale)
{
    QImage image(int((box.width() + 2 * margin) * scale / 15), int((box.height() + 2 * margin) * scale / 15),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, scale);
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

namespace {

struct PopplerRun
{
    QString missing; // the complaint when the tool is not installed
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;
};

PopplerRun runPopplerTool(const QString& tool, const QStringList& arguments)
{
    PopplerRun run;
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        run.missing = tool + QStringLiteral(" is missing: scripts/deps.sh installs poppler-utils");
        return run;
    }
    QProcess process;
    process.start(path, arguments);
    run.finished = process.waitForFinished(60000);
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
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
    if (!run.missing.isEmpty())
        return testing::AssertionFailure() << run.missing.toStdString();
    if (!run.finished || run.exitCode != 0 || !run.errors.isEmpty())
        return testing::AssertionFailure() << "poppler on " << path.toStdString() << " (exit " << run.exitCode
                                           << "):\n" << run.errors.toStdString();
    return testing::AssertionSuccess();
}

} // namespace zvtest

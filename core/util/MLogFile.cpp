#include "core/util/MLogFile.h"

#include "core/util/MGlobalObject.h"
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <algorithm>
#include <cstdarg>

namespace {

const char* levelTag(int level)
{
    switch (level) {
    case MLogFile::Debug:
        return "(D) ";
    case MLogFile::Information:
        return "(I) ";
    case MLogFile::Warning:
        return "(W) ";
    case MLogFile::Error:
        return "(!) ";
    default:
        return "    ";
    }
}

// A nested add beyond this depth is refused: it stops a write that makes Qt warn, and the
// warning coming back through the message handler, from recursing without end.
constexpr int maxNesting = 2;

// Built before main so that the first Qt message of any thread finds it ready.
QMutex g_handlerMutex;

} // namespace

MLogFile::MLogFile(const CString& path, int minimumLevel, int timeStamps)
    : m_path(path)
    , m_minimumLevel(minimumLevel)
    , m_timeStamps(timeStamps)
{
}

MLogFile::~MLogFile()
{
    // Qt may still report messages after the global object is gone (at exit); they must
    // not reach a destroyed log.
    if (this == &theGlobalObject.log) {
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        if (previous != logMessageHandler)
            qInstallMessageHandler(previous);
    }
}

int MLogFile::log(int level, const char* fmt, ...)
{
    if (level < m_minimumLevel)
        return 1;
    CString message;
    va_list args;
    va_start(args, fmt);
    message.FormatV(fmt, args);
    va_end(args);
    return add(level, message, 1);
}

int MLogFile::add(int level, CString message, int reportErrors)
{
    if (level < m_minimumLevel)
        return 1;
    CString path;
    CString prefix;
    {
        QMutexLocker lock(&m_mutex);
        if (m_nesting >= maxNesting)
            return 0;
        ++m_nesting;
        path = m_path;
        prefix = m_prefix;
    }
    message.Trim('\n');
    QByteArray line(levelTag(level));
    line.append(prefix.data(), prefix.GetLength());
    line.append(message.data(), message.GetLength());

    const int result = path.IsEmpty() ? 1 : writeLine(path, line, reportErrors);
    leave();
    return result;
}

void MLogFile::leave()
{
    QMutexLocker lock(&m_mutex);
    --m_nesting;
}

int MLogFile::writeLine(const CString& path, const QByteArray& line, int reportErrors)
{
    QMutexLocker fileLock(&m_fileMutex);
    const QString fileName = path.ToQString();
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        if (reportErrors) {
            CString text;
            text.Format("Failed to create path: %s", folder.toUtf8().constData());
            add(Error, text, 0);
        }
        return 0;
    }

    QFile file(fileName);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        if (reportErrors) {
            CString text;
            text.Format("%s: Error opening file (%s: %s) to record '%s'", "MLogFile::add", path.data(),
                file.errorString().toUtf8().constData(), line.constData());
            add(Error, text, 0);
        }
        return 0;
    }

    QByteArray record;
    if (m_timeStamps)
        record = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy hh:mm:ss")).toUtf8() + "  ";
    record += line;
    record += '\n';
    file.seek(file.size());
    const bool written = file.write(record) == record.size();
    file.close();
    enforceMaxFileLength(reportErrors);
    // A full disk must not be reported as a recorded line.
    return written && file.error() == QFileDevice::NoError ? 1 : 0;
}

void MLogFile::enforceMaxFileLength(int reportErrors)
{
    const CString logPath = path();
    if (logPath.IsEmpty())
        return;
    QMutexLocker fileLock(&m_fileMutex);
    auto report = [&](const char* fmt, const QString& error) {
        if (!reportErrors)
            return;
        CString text;
        text.Format(fmt, "MLogFile::enforceMaxFileLength", logPath.data(), error.toUtf8().constData());
        add(Error, text, 0);
    };

    const QString fileName = logPath.ToQString();
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        report("%s: Error opening file to count number of lines (%s: %s)", in.errorString());
        return;
    }
    const QByteArray contents = in.readAll();
    in.close();
    const qsizetype lines = contents.count('\n');
    if (lines <= lineCap)
        return;

    // Written beside the old file and swapped in, so a failed rewrite keeps the old log.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        report("%s: Error opening file to rewrite with fewer lines (%s: %s)", out.errorString());
        return;
    }
    qsizetype start = 0;
    for (qsizetype skip = lines - lineCap; skip > 0; --skip)
        start = contents.indexOf('\n', start) + 1;
    out.write("...Beginning has been removed...\n--------------------------------\n");
    out.write(contents.constData() + start, contents.size() - start);
    out.commit();
}

void MLogFile::appendToPrefix(const CString& text)
{
    QMutexLocker lock(&m_mutex);
    m_prefix += text;
}

int MLogFile::removeFromPrefix(const CString& suffix)
{
    if (suffix.IsEmpty())
        return 1;
    CString current;
    {
        QMutexLocker lock(&m_mutex);
        if (m_prefix.EndsWith(suffix.data()) && m_prefix.GetLength() >= suffix.GetLength()) {
            m_prefix.RemoveRight(suffix.GetLength());
            return 1;
        }
        current = m_prefix;
    }
    log(Warning, "%s: Unable to find '%s' at end of '%s'", "MLogFile::removeFromPrefix", suffix.data(), current.data());
    return 0;
}

CString MLogFile::prefix() const
{
    QMutexLocker lock(&m_mutex);
    return m_prefix;
}

void MLogFile::setPath(const CString& path)
{
    QMutexLocker lock(&m_mutex);
    m_path = path;
}

CString MLogFile::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

void installLogMessageHandler(MLogFile*)
{
    qInstallMessageHandler(logMessageHandler);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Never keeps a thread waiting long: a message that cannot get the lock soon is dropped.
    if (!g_handlerMutex.tryLock(20))
        return;

    QString fileName;
    if (context.file) {
        fileName = QString::fromUtf8(context.file);
        // Sources built on Windows carry backslashes.
        const qsizetype slash
            = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
        fileName = fileName.mid(slash + 1);
    }
    // Concatenated rather than arg()-substituted: a message may itself contain "%1".
    const QString space = QStringLiteral("    (");
    QString text = message;
    if (fileName.isEmpty()) {
        if (context.line > 0)
            text += space + QStringLiteral("line ") + QString::number(context.line) + QLatin1Char(')');
    } else if (context.line > 0) {
        text += space + fileName + QLatin1Char(':') + QString::number(context.line) + QLatin1Char(')');
    } else {
        text += space + fileName + QLatin1Char(')');
    }

    const QString& origin = fileName.isEmpty() ? message : fileName;
    const bool fromQt = origin.startsWith(QLatin1Char('q'), Qt::CaseInsensitive);
    g_handlerMutex.unlock();

    int level;
    switch (type) {
    case QtDebugMsg:
        level = fromQt ? MLogFile::Information : MLogFile::Debug;
        break;
    case QtInfoMsg:
        level = MLogFile::Information;
        break;
    case QtWarningMsg:
        level = MLogFile::Warning;
        break;
    // A critical message is an error report, not a reason to end the program and lose the
    // teacher's work; only a fatal message ends it (Qt does that after this returns).
    case QtCriticalMsg:
    case QtFatalMsg:
        level = MLogFile::Error;
        break;
    default:
        return;
    }
    theGlobalObject.log.add(level, CString(text), 0);
}

#pragma once

#include "core/model/CString.h"
#include <QtCore/QMutex>
#include <QtCore/QtGlobal>

class QMessageLogContext;
class QString;

// The program's diagnostic log. Every line is opened, appended and closed on its own so
// the file is complete after a crash; past the line cap the file is cut back to its tail.
// Any thread may log.
class MLogFile
{
public:
    enum Level
    {
        Debug = 0,
        Information = 1,
        Warning = 2,
        Error = 3
    };

    // An empty path writes nothing; lines below minimumLevel are dropped.
    MLogFile(const CString& path, int minimumLevel, int timeStamps);
    ~MLogFile();
    MLogFile(const MLogFile&) = delete;
    MLogFile& operator=(const MLogFile&) = delete;

    // Formats like CString::Format; 1 when written or skipped, 0 when refused or failed.
    int log(int level, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    int add(int level, CString message, int reportErrors);
    void enforceMaxFileLength(int reportErrors);

    // Callers indent nested output by appending to the prefix and removing the same text
    // afterwards. Generator threads do this too, so the prefix is guarded.
    void appendToPrefix(const CString& text);
    int removeFromPrefix(const CString& suffix);
    CString prefix() const;

    void setPath(const CString& path);
    CString path() const;
    int minimumLevel() const
    {
        return m_minimumLevel;
    }

    static constexpr int lineCap = 10000;

private:
    int writeLine(const CString& path, const QByteArray& line, int reportErrors);
    void leave();

    CString m_path;
    CString m_prefix;
    const int m_minimumLevel;
    const int m_timeStamps;
    int m_nesting = 0;
    // Guards the nesting count, the path and the prefix; held only for moments.
    mutable QMutex m_mutex;
    // Held across folder creation, the append and the cut-back so that two threads'
    // lines never interleave and no line is lost to a rewrite. Recursive because a
    // failing write logs its own error line from inside.
    QRecursiveMutex m_fileMutex;
};

// Routes Qt's own messages into the log of the global object, whichever log is passed.
void installLogMessageHandler(MLogFile* log);
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

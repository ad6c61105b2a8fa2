#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <sys/types.h>

namespace zvtest {

// A print system of the test's own: cupsd started under a temporary folder, listening only on
// a socket there, with queues that write what they print to PDF files beside it. While it
// lives, this thread's print calls (and Qt's) go to it; the destructor stops it and sends them
// back where they went before.
class CupsTestServer
{
public:
    CupsTestServer();
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    // Why the server is not running; empty when it is.
    QString failure() const { return m_failure; }

    // A queue on paper "A4" or "Letter" (its default; it offers the usual papers), made the
    // default printer when asked. False with the reason in failure().
    bool addQueue(const QString& name, const QString& paper, bool makeDefault = false);
    // The queue stops accepting jobs, or goes away.
    bool refuseJobs(const QString& name);
    bool removeQueue(const QString& name);

    // The PDF the queue's last job became, once the system has no job left to run; empty
    // when none came within a few seconds. Clears it, so the next job is read afresh.
    QString takeOutput(const QString& name);
    // The titles of the jobs finished so far, oldest first.
    QStringList finishedJobTitles() const;
    // The paper the last finished job asked the system for, in points; empty when it named
    // none the system knows.
    QSizeF lastJobPaper() const;

private:
    bool admin(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_socket;
    pid_t m_pid = 0;
    QString m_failure;
    QByteArray m_savedServer;
    bool m_hadServer = false;
};

} // namespace zvtest

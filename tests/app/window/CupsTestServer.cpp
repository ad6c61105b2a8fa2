/*
 * Runs a private cupsd for print tests and drives it with the CUPS command-line tools and client
 * library. The constructor lays out a temporary folder, writes both configuration files, spawns
 * the daemon, points CUPS clients at its socket and polls until lpstat reports it running. Queues
 * added afterwards print to files in that folder, which takeOutput collects, while the job queries
 * read titles and paper back from the server. Constructor and administration errors end up in
 * m_failure, so check failure() after construction and after a call that returns false. The
 * destructor stops the daemon and then restores the client settings.
 */
#include "tests/app/window/CupsTestServer.h"

#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QThread>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace zvtest {

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kDriverPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

// Replaces any earlier content. The written count is compared with the UTF-8 byte length, not the
// character count, so a short write gives false even for non-ASCII text.
bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

CupsTestServer::CupsTestServer()
{
    if (!QFileInfo(kCupsd).isExecutable() || !QFileInfo::exists(kDriverPpd)) {
        m_failure = QStringLiteral("cupsd or the PDF printer driver is not installed (scripts/deps.sh installs them)");
        return;
    }
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    const QDir dir(m_dir.path());
    // Filters run as the print system's own user, who must reach the files here.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    for (const char* sub : { "spool", "cache", "state", "log", "ppd", "out" })
        dir.mkpath(QLatin1String(sub));
    // 0x7777 sets read, write and execute for owner, user, group and other, so print jobs running
    // under another account can create files here.
    QFile::setPermissions(dir.filePath(QStringLiteral("out")), QFileDevice::Permissions(0x7777));
    m_socket = dir.filePath(QStringLiteral("cups.sock"));
    const QString conf = dir.filePath(QStringLiteral("cupsd.conf"));
    const QString files = dir.filePath(QStringLiteral("cups-files.conf"));
    writeText(conf,
        QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
            .arg(m_socket));
    writeText(files,
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                       "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "FileDevice Yes\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
            .arg(dir.path()));

    // Started in the foreground, so that it is this process's child and stopped by its id.
    const QByteArray program = QFile::encodeName(kCupsd);
    // These byte arrays need names of their own: argv and the file actions hold raw pointers into
    // them, which must stay valid until posix_spawn has run.
    const QByteArray confArg = QFile::encodeName(conf);
    const QByteArray filesArg = QFile::encodeName(files);
    const QByteArray logPath = QFile::encodeName(dir.filePath(QStringLiteral("log/cupsd-output")));
    char* argv[] = { const_cast<char*>(program.constData()), const_cast<char*>("-f"), const_cast<char*>("-c"),
        const_cast<char*>(confArg.constData()), const_cast<char*>("-s"), const_cast<char*>(filesArg.constData()),
        nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the stdout redirection, since dup2 copies whatever stdout refers to at that
    // moment; both streams then land in the same log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so that value goes to strerror. Resetting m_pid
    // keeps the destructor from signalling a process that was never started.
    if (spawned != 0) {
        m_pid = 0;
        m_failure = QStringLiteral("cupsd could not be started: ") + QString::fromLocal8Bit(std::strerror(spawned));
        return;
    }

    // The flag tells an unset variable from one set to an empty string, which m_savedServer alone
    // could not. Both must be read before the variable is overwritten.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_savedServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
    // The environment variable reaches child processes and later lookups, while this call changes
    // the setting the CUPS library already holds for the current thread.
    cupsSetServer(QFile::encodeName(m_socket).constData());

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the daemon runs and its id once it has exited. The
        // exit is then already collected, so m_pid goes back to 0 and the destructor won't signal
        // an id that may have been reused.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            QFile log(dir.filePath(QStringLiteral("log/error_log")));
            QFile output(QString::fromLocal8Bit(logPath));
            m_failure = QStringLiteral("cupsd stopped at start: ")
                + QString::fromLocal8Bit((log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray())
                    + (output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray()))
                      .trimmed();
            return;
        }
        if (QFileInfo::exists(m_socket)) {
            // The socket file can exist before the daemon answers, so lpstat has to confirm it.
            // The text is checked as well as the exit code: "scheduler is not running" does not
            // contain "is running".
            const ProgramRun status = runProgram(QStringLiteral("/usr/bin/lpstat"), { QStringLiteral("-h"), m_socket, QStringLiteral("-r") });
            if (status.finished && status.exitCode == 0 && status.output.contains(QStringLiteral("is running")))
                return;
        }
        QThread::msleep(50);
    }
    // The process may still be alive here; m_pid stays set so the destructor stops it.
    m_failure = QStringLiteral("cupsd did not answer within 15 s");
}

CupsTestServer::~CupsTestServer()
{
    // The check matters because kill with id 0 would signal this whole process group. Waiting for
    // the exit also means the daemon is gone before m_dir, destroyed after this body, removes its
    // folder.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_savedServer);
    else
        qunsetenv("CUPS_SERVER");
    // Null drops the thread's explicit server, so the next lookup starts from the defaults,
    // including the CUPS_SERVER value just restored.
    cupsSetServer(nullptr);
}

// Puts -h and the private socket ahead of the caller's arguments, so the tool changes this server
// and not the machine's own. Success leaves an earlier m_failure text in place; only a false
// result makes it current.
bool CupsTestServer::admin(const QString& program, const QStringList& arguments)
{
    const ProgramRun run = runProgram(program, QStringList { QStringLiteral("-h"), m_socket } + arguments);
    if (run.finished && run.exitCode == 0)
        return true;
    m_failure = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.errors;
    return false;
}

bool CupsTestServer::addQueue(const QString& name, const QString& paper, bool makeDefault)
{
    QFile driver(kDriverPpd);
    if (!driver.open(QIODevice::ReadOnly)) {
        m_failure = QStringLiteral("cannot read ") + kDriverPpd;
        return false;
    }
    QString ppd = QString::fromLatin1(driver.readAll());
    // Rewrites the four default entries that name A4; for "Letter", "*DefaultPageSize: A4" becomes
    // "*DefaultPageSize: Letter". With "A4" the text stays the same.
    for (const char* key : { "PageSize", "PageRegion", "ImageableArea", "PaperDimension" })
        ppd.replace(QStringLiteral("*Default%1: A4").arg(QLatin1String(key)),
            QStringLiteral("*Default%1: %2").arg(QLatin1String(key), paper));
    // The queue hands on the PDF its filters made (pages picked, copies made) instead of
    // turning it into PostScript for the driver's converter.
    ppd += QStringLiteral("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n");
    const QDir dir(m_dir.path());
    const QString ppdPath = dir.filePath(QStringLiteral("ppd/%1.ppd").arg(name));
    if (!writeText(ppdPath, ppd)) {
        m_failure = QStringLiteral("cannot write ") + ppdPath;
        return false;
    }
    // After -p, -E enables the queue and makes it accept jobs. The destination out/<name>.pdf is
    // the path takeOutput watches, so both must build it the same way.
    QStringList arguments { QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
        QStringLiteral("file://") + dir.filePath(QStringLiteral("out/%1.pdf").arg(name)), QStringLiteral("-P"), ppdPath };
    if (!admin(QStringLiteral("/usr/sbin/lpadmin"), arguments))
        return false;
    // Reached only once the queue exists. If setting the default fails, the result is false but
    // the queue remains.
    return !makeDefault || admin(QStringLiteral("/usr/sbin/lpadmin"), { QStringLiteral("-d"), name });
}

bool CupsTestServer::refuseJobs(const QString& name)
{
    return admin(QStringLiteral("/usr/sbin/cupsreject"), { name });
}

bool CupsTestServer::removeQueue(const QString& name)
{
    return admin(QStringLiteral("/usr/sbin/lpadmin"), { QStringLiteral("-x"), name });
}

// Polls every 50 ms for up to 20 s and returns the path of the collected file, or an empty string
// on timeout.
QString CupsTestServer::takeOutput(const QString& name)
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("out/%1.pdf").arg(name));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(std::max(active, 0), jobs);
        // A failed query gives -1, so only a real count of 0 passes. The count covers all queues,
        // so a job still active elsewhere delays the result; the size test skips a missing or
        // empty file.
        if (active == 0 && QFileInfo(path).size() > 0) {
            const QString taken = QDir(m_dir.path()).filePath(QStringLiteral("out/taken-%1.pdf").arg(name));
            // QFile::rename does not overwrite, so the file from an earlier call goes first; a
            // path returned before for this queue then holds the newer PDF. Moving the output away
            // keeps the next call from taking it for a new job's.
            QFile::remove(taken);
            QFile::rename(path, taken);
            return taken;
        }
        QThread::msleep(50);
    }
    return {};
}

QStringList CupsTestServer::finishedJobTitles() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    QList<std::pair<int, QString>> byId;
    for (int i = 0; i < count; ++i)
        byId.append({ jobs[i].id, QString::fromUtf8(jobs[i].title) });
    cupsFreeJobs(std::max(count, 0), jobs);
    // Pairs compare by id first, and job ids grow as jobs are submitted, so this gives submission
    // order whatever order the server listed them in.
    std::sort(byId.begin(), byId.end());
    QStringList titles;
    for (const auto& [id, title] : byId)
        titles << title;
    return titles;
}

QSizeF CupsTestServer::lastJobPaper() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    // Job ids start at 1, so 0 means no finished job was found and the paper stays empty.
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(std::max(count, 0), jobs);
    QSizeF paper;
    if (last == 0)
        return paper;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", last);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "media");
    // cupsDoRequest frees the request itself, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (ipp_attribute_t* media = ippFindAttribute(response, "media", IPP_TAG_ZERO)) {
        const char* name = ippGetString(media, 0, nullptr);
        // The name is tried as a PWG self-describing name such as iso_a4_210x297mm, then as a PPD
        // name such as A4.
        pwg_media_t* known = name ? pwgMediaForPWG(name) : nullptr;
        if (!known && name)
            known = pwgMediaForPPD(name);
        // PWG sizes are in hundredths of a millimetre, 2540 to the inch, and a point is 1/72 inch:
        // A4 is 21000 by 29700, giving about 595.3 by 841.9 points.
        if (known)
            paper = QSizeF(known->width * 72.0 / 2540.0, known->length * 72.0 / 2540.0);
    }
    ippDelete(response);
    return paper;
}

} // namespace zvtest

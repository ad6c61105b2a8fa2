/*
 * Opens a path as a read-only QFile after making sure it is a regular file; on Unix the test is
 * made on the already opened descriptor, which is then handed to the QFile.
 */
#include "core/util/RegularFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool openRegularFileForReading(QFile& file, const QString& path, bool& notRegular)
{
    notRegular = false;
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK, open() itself waits for a writer on a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly); // fails again, and the QFile says why
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        notRegular = true;
        return false;
    }
    // O_NONBLOCK was wanted only for the open, so it is cleared before the QFile reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(path);
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds; on failure it is
    // still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        notRegular = true;
        return false;
    }
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

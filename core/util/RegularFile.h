#pragma once

class QFile;
class QString;

// Opens a file named from outside (a file dialog, the command line) for reading, only when it
// is a regular file. A named pipe, a device or a folder is refused without waiting: opening a
// pipe for reading would block until something writes to it. False with notRegular set when
// the path names something else; false with it clear when the file cannot be opened (the
// QFile then tells why). The check and the open are one step, so the path cannot change in
// between.
bool openRegularFileForReading(QFile& file, const QString& path, bool& notRegular);

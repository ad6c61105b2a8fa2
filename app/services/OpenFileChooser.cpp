#include "app/services/OpenFileChooser.h"

#include "core/util/MProductInfo.h"
#include <QtCore/QFileInfo>
#include <QtWidgets/QMessageBox>

OpenFileChooser::OpenFileChooser(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode)
    : QFileDialog(parent, caption, dir, filter)
{
    setAcceptMode(AcceptOpen);
    setFileMode(mode);
}

QStringList OpenFileChooser::choose(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode)
{
    OpenFileChooser chooser(parent, caption, dir, filter, mode);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.chosenFiles();
}

QStringList OpenFileChooser::chosenFiles() const { return m_taken.isEmpty() ? selectedFiles() : m_taken; }

void OpenFileChooser::accept()
{
    // What Qt's own check would look at: the rows selected in the list, or else the names in
    // the name box, each made a full path in the listed folder.
    QStringList chosen = selectedFiles();
    bool taken = false;
    QString missing;
    for (QString& path : chosen) {
        if (QFileInfo::exists(path))
            continue;
        const QString named = withFilterExtension(path);
        if (named.isEmpty()) {
            if (missing.isEmpty())
                missing = path;
            continue;
        }
        path = named;
        taken = true;
    }
    if (!taken) {
        QFileDialog::accept();
        return;
    }
    if (!missing.isEmpty()) {
        // Qt would name the first name it cannot find, which may be one taken here: the one
        // that names nothing is said instead, in Qt's own words.
        QMessageBox::warning(this, windowTitle(),
            QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                .arg(QFileInfo(missing).fileName()));
        return;
    }
    for (const QString& path : std::as_const(chosen)) {
        // A folder among the names is entered, as Qt does.
        if (!QFileInfo(path).isFile()) {
            QFileDialog::accept();
            return;
        }
    }
    m_taken = chosen;
    QDialog::accept();
}

QString OpenFileChooser::withFilterExtension(const QString& path) const
{
    for (const QString& pattern : MProductInfo::extractPatterns(selectedNameFilter())) {
        const QString extension = pattern.mid(2);
        if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))
            || extension.contains(QLatin1Char('[')))
            continue;
        const QString candidate = path + QLatin1Char('.') + extension;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

/*
 * Lets a name typed without its extension open the file it stands for. namesToOpen resolves the
 * selected names through withFilterExtension; offerTakenNames uses the result to enable the Open
 * button, and accept uses it to choose between Qt's own acceptance, a warning, and closing with
 * the names kept in m_taken. chosenFiles is meant for after accept, which is where m_taken is
 * filled.
 */
#include "app/services/OpenFileChooser.h"

#include "core/util/MProductInfo.h"
#include <QtCore/QFileInfo>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

OpenFileChooser::OpenFileChooser(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode)
    : QFileDialog(parent, caption, dir, filter)
{
    setAcceptMode(AcceptOpen);
    setFileMode(mode);
    // Connected after Qt's own, so these run once Qt has set its button (a platform chooser
    // has no name box).
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this] { offerTakenNames(); });
    // Another filter brings other extensions, so a name that stood for nothing may now stand for a
    // file without being retyped.
    connect(this, &QFileDialog::filterSelected, this, [this] { offerTakenNames(); });
}

QStringList OpenFileChooser::choose(
    QWidget* parent, const QString& caption, const QString& dir, const QString& filter, FileMode mode)
{
    OpenFileChooser chooser(parent, caption, dir, filter, mode);
    if (chooser.exec() != QDialog::Accepted)
        return {};
    return chooser.chosenFiles();
}

QStringList OpenFileChooser::chosenFiles() const
{
    return m_taken.isEmpty() ? selectedFiles() : m_taken;
}

OpenFileChooser::Names OpenFileChooser::namesToOpen() const
{
    Names names;
    names.paths = selectedFiles();
    for (QString& path : names.paths) {
        // A name that exists, as a file or a folder, is kept, so an exact name wins over one with
        // an extension added.
        if (QFileInfo::exists(path))
            continue;
        const QString named = withFilterExtension(path);
        if (named.isEmpty()) {
            if (names.missing.isEmpty())
                names.missing = path;
            continue;
        }
        path = named;
        names.taken = true;
    }
    return names;
}

bool OpenFileChooser::allTakenFiles(const Names& names)
{
    if (!names.taken || !names.missing.isEmpty())
        return false;
    for (const QString& path : names.paths)
        if (!QFileInfo(path).isFile())
            return false;
    return true;
}

void OpenFileChooser::offerTakenNames()
{
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    // This only turns the button on: one already enabled is left alone, and so is one whose names
    // do not all resolve to files.
    if (open && !open->isEnabled() && allTakenFiles(namesToOpen()))
        open->setEnabled(true);
}

void OpenFileChooser::accept()
{
    const Names names = namesToOpen();
    // Nothing was replaced, so Qt's own checks and messages apply in full.
    if (!names.taken) {
        QFileDialog::accept();
        return;
    }
    if (!names.missing.isEmpty()) {
        // Qt would name the first name it cannot find, which may be one taken here: the one
        // that names nothing is said instead, in Qt's own words.
        QMessageBox::warning(this, windowTitle(),
            QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                .arg(QFileInfo(names.missing).fileName()));
        return;
    }
    // A folder among the names is Qt's to enter.
    if (!allTakenFiles(names)) {
        QFileDialog::accept();
        return;
    }
    // QDialog::accept is called directly because QFileDialog::accept would check the names as
    // typed and refuse them; m_taken carries the resolved paths to chosenFiles.
    m_taken = names.paths;
    QDialog::accept();
}

QString OpenFileChooser::withFilterExtension(const QString& path) const
{
    for (const QString& pattern : MProductInfo::extractPatterns(selectedNameFilter())) {
        // Drops the leading "*.": "*.zv-qg6" leaves "zv-qg6", while "*.*" leaves "*" and is
        // skipped below.
        const QString extension = pattern.mid(2);
        if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))
            || extension.contains(QLatin1Char('[')))
            continue;
        // The extension is appended, not swapped for what follows the last dot, so "week 2.5" is
        // tried as "week 2.5.zv-qg6".
        const QString candidate = path + QLatin1Char('.') + extension;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

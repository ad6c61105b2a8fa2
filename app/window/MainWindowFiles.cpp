// The main window's file commands: New, Open, Merge, Save and Save As, and what they
// share: the question whether to save first, loading, writing, the default file name and
// the folder file dialogs open in.
#include "app/window/MainWindow.h"

#include "app/services/DialogSeams.h"
#include "app/services/MBusyCursor.h"
#include "app/views/MScreenAssignment.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RegularFile.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/file/AssignmentFile.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

namespace {

// Larger than any container whose payload the reader would accept: such a file is refused
// before it is read into memory.
constexpr qint64 kLargestAssignmentFile = AssignmentFile::kMaxPayloadBytes + (qint64(1) << 20);

QByteArray local8(const QString& text) { return text.toLocal8Bit(); }

} // namespace

QString MainWindow::startDirectory() const
{
    if (!m_strLastDir.isEmpty()) {
        if (QFileInfo(m_strLastDir).isDir())
            return m_strLastDir;
        QDir dir(m_strLastDir);
        if (dir.cdUp())
            return dir.absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString MainWindow::defaultBaseName() const
{
    QString name = QFileInfo(m_strCurrentFile).completeBaseName();
    if (name.isEmpty())
        name = theGlobalObject.document().heading().title.ToQString();
    for (QChar bad : { u'<', u'>', u':', u'"', u'/', u'\\', u'|', u'?', u'*' })
        name.remove(bad);
    return name;
}

bool MainWindow::maybeSave()
{
    if (!isWindowModified())
        return true;
    const int answer = askYesNoCancel(this, theGlobalObject.productInfo.translatedFullName,
        tr("This assignment has been modified.  Do you want to save your changes?"));
    if (answer == 0)
        return m_strCurrentFile.isEmpty() ? on_actionSaveAs_triggered() : on_actionSave_triggered();
    return answer == 1;
}

void MainWindow::on_actionNew_triggered()
{
    if (!maybeSave())
        return;
    MDocument& doc = theGlobalObject.document();
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    doc.reset();
    setCurrentFile(QString());
    doc.markChanged(false);
    resetUndo();
    showAssignmentFromTop();
    updateActions();
}

void MainWindow::showAssignmentFromTop()
{
    QScrollArea* area = m_form->scrollArea;
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    m_nScrollPosition = area->verticalScrollBar()->value();
}

void MainWindow::on_actionOpen_triggered()
{
    if (!maybeSave())
        return;
    const QString path = DialogSeams::openFileNameWithSuffix(this, tr("Open Assignment"), startDirectory(),
        theGlobalObject.productInfo.openFilter, theGlobalObject.productInfo.editionKey);
    if (!path.isEmpty())
        loadAssignment(path);
}

bool MainWindow::loadAssignment(const QString& path)
{
    QFile file;
    bool notRegular = false;
    if (!openRegularFileForReading(file, path, notRegular)) {
        if (notRegular) {
            // A pipe or a device is no assignment file: it gets the message of a bad file.
            theGlobalObject.log.log(MLogFile::Warning, "Not a regular file: '%s'", local8(path).constData());
            DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
                tr("Could not open file %1\n\nThe file may be corrupted or from an incompatible version.").arg(path));
            return false;
        }
        theGlobalObject.log.log(MLogFile::Warning, "Could not open file '%s': %s", local8(path).constData(),
            local8(file.errorString()).constData());
        DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
            tr("Could not open file %1\n\n%2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() == 0) {
        DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
            tr("Could not open file %1\n\nThe file is empty.").arg(path));
        return false;
    }
    // The file is read into a document of its own; the open assignment is replaced only
    // when the whole file was read, so a failed open leaves everything as it was.
    MDocument& doc = theGlobalObject.document();
    // A load replaces the questions the view may hold selected; the view lets go first,
    // while they still exist.
    m_form->scrollAreaWidgetContents->clearSelectedQuestions();
    const bool tooLarge = file.size() > kLargestAssignmentFile;
    if (tooLarge || !doc.loadFromBytes(file.readAll())) {
        theGlobalObject.log.log(MLogFile::Warning, "Failed to deserialize file '%s'", local8(path).constData());
        // A file that was read has had its one message from the document, saying what is
        // wrong with it; a second, vaguer box here would only blur that.
        if (tooLarge)
            DialogSeams::message(this, 2, theGlobalObject.productInfo.translatedFullName,
                tr("Could not open file %1\n\nThe file may be corrupted or from an incompatible version.").arg(path));
        return false;
    }
    setCurrentFile(path);
    doc.markChanged(false);
    resetUndo();
    showAssignmentFromTop();
    updateActions();
    return true;
}

bool MainWindow::on_actionSave_triggered()
{
    if (m_strCurrentFile.isEmpty())
        return on_actionSaveAs_triggered();
    return writeAssignment(m_strCurrentFile);
}

bool MainWindow::on_actionSaveAs_triggered()
{
    const QString suggested = QDir(startDirectory()).filePath(defaultBaseName());
    const QString path =
        DialogSeams::saveFileName(this, QString(), suggested, theGlobalObject.productInfo.saveFilter);
    if (path.isEmpty())
        return false;
    return writeAssignment(path);
}

bool MainWindow::writeAssignment(QString path)
{
    const MProductInfo& info = theGlobalObject.productInfo;
    const QFileInfo given(path);
    if (!given.suffix().startsWith(QLatin1String("zv-"), Qt::CaseInsensitive)) {
        QString folder = given.path();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString renamed = folder + given.completeBaseName() + QLatin1Char('.') + info.editionKey;
        const QString newName = QFileInfo(renamed).fileName();
        theGlobalObject.log.log(MLogFile::Information, "%s",
            local8(QStringLiteral("Changing file name from '%1' to '%2'").arg(given.fileName(), newName)).constData());
        // Only an assignment read from a file of an older format is told of the new one; a
        // new assignment, or one from a file of the family, just gets the extension.
        const QFileInfo current(m_strCurrentFile);
        const bool fromOlderFormat =
            !m_strCurrentFile.isEmpty() && !current.suffix().startsWith(QLatin1String("zv-"), Qt::CaseInsensitive);
        if (QFileInfo::exists(renamed)) {
            // The file chooser asked about the name it gave back, not about this one.
            const QString question = fromOlderFormat
                ? tr("This file is being saved in a new format with the extension '%1'.\n\n"
                     "'%2' already exists.  Do you want to replace it?")
                      .arg(info.editionKey, newName)
                : tr("'%1' already exists.  Do you want to replace it?").arg(newName);
            if (!DialogSeams::askYesNo(this, tr("New File Name"), question))
                return false;
        } else if (fromOlderFormat) {
            DialogSeams::message(this, 1, tr("New File Name"),
                tr("This file is being saved in a new format with the extension '%1'.").arg(info.editionKey));
        }
        path = renamed;
    }

    // Through a save file, and read back before it counts: the file on disk is replaced only
    // by a complete new one that this program can open again.
    MDocument& doc = theGlobalObject.document();
    const MBusyCursor busy;
    if (!doc.saveToFile(path)) {
        if (doc.saveError() == AssignmentFile::NotReadBack) {
            theGlobalObject.log.log(MLogFile::Warning, "Not saved to file '%s': the assignment does not read back",
                local8(path).constData());
            DialogSeams::message(this, 2, info.translatedFullName,
                tr("The assignment could not be saved.\n\nPart of it could not be read back after writing, so "
                   "nothing was written to %1. A file already there is unchanged.")
                    .arg(path));
        } else {
            theGlobalObject.log.log(MLogFile::Warning, "Could not write to file '%s': %s", local8(path).constData(),
                local8(doc.saveErrorText()).constData());
            DialogSeams::message(this, 2, info.translatedFullName,
                tr("Could not write to file %1\n\n%2").arg(path, doc.saveErrorText()));
        }
        return false;
    }

    // Saving is no change of the assignment: no undo step, only the window follows.
    setDocChangedSignalConnected(false);
    doc.markChanged(false);
    setDocChangedSignalConnected(true);
    markSavedState();
    onDocumentChanged(false);
    m_form->scrollAreaWidgetContents->redrawAllPages();
    m_form->scrollAreaWidgetContents->update();
    setCurrentFile(path);
    return true;
}

void MainWindow::on_actionMerge_triggered()
{
    const MProductInfo& info = theGlobalObject.productInfo;
    const QStringList paths = DialogSeams::openFileNames(this, tr("Merge Assignments"), startDirectory(), info.openFilter);
    if (paths.isEmpty())
        return;
    const int method = theGlobalObject.preferences.chooseMergeMethod();
    if (method == 3)
        return;

    MDocument& doc = theGlobalObject.document();
    const bool answersRevealed = doc.answersRevealed() != 0;
    QStringList failed;
    for (const QString& path : paths) {
        QFile file;
        bool notRegular = false;
        if (!openRegularFileForReading(file, path, notRegular)) {
            if (notRegular) {
                failed << QFileInfo(path).fileName();
                continue;
            }
            theGlobalObject.log.log(MLogFile::Warning, "Could not open file '%s' during merge: %s",
                local8(path).constData(), local8(file.errorString()).constData());
            DialogSeams::message(this, 2, info.translatedFullName,
                tr("Could not open file %1\n\n%2").arg(path, file.errorString()));
            continue;
        }
        MDocument merged;
        if (file.size() == 0 || file.size() > kLargestAssignmentFile || !merged.loadFromBytes(file.readAll())) {
            theGlobalObject.log.log(MLogFile::Warning, "Failed to deserialize file '%s' during merge",
                local8(path).constData());
            failed << QFileInfo(path).fileName();
            continue;
        }
        while (!merged.questionSets.IsEmpty())
            doc.questionSets.AddTail(merged.questionSets.RemoveHead());
    }
    if (!failed.isEmpty()) {
        DialogSeams::message(this, 2, info.translatedFullName,
            tr("The following file(s) could not be merged:\n\n%1\n\nThey may be corrupted or from an incompatible "
               "version.")
                .arg(failed.join(QLatin1Char('\n'))));
    }
    doc.setAnswersRevealed(answersRevealed);
    if (method == 0)
        doc.groupMergedSets();
    doc.renumber();
    doc.markChanged(true);
}

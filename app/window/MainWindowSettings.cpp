// Window settings and the recent-file list of the main window.
#include "app/window/MainWindow.h"

#include "app/views/MScreenAssignment.h"
#include "app/widgets/StoredWindowGeometry.h"
#include "app/window/MainWindowForm.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QSplitter>

namespace {

// Only files that are still there and readable are offered again; the stored list is not
// otherwise limited, but a damaged store must not make the menu scan without end.
constexpr int kRecentFilesKept = 100;

// Checks the disk on each call; a folder or an empty path is refused.
bool isOpenableFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isReadable();
}

} // namespace

// Restores what saveSettings stored, under the same keys. The zoom box, the recent-file actions
// and the form must exist before this runs.
void MainWindow::loadSettings()
{
    QSettings settings;
    StoredWindowGeometry::restore(*this, settings.value(QStringLiteral("mwGeometry")).toByteArray());
    // The version 1 must equal the one given to saveState, otherwise Qt rejects the stored layout.
    restoreState(settings.value(QStringLiteral("mwState")).toByteArray(), 1);
    m_form->splitter->restoreGeometry(settings.value(QStringLiteral("dwSplitterGeometry")).toByteArray());
    m_form->splitter->restoreState(settings.value(QStringLiteral("dwSplitterState")).toByteArray());
    m_strLastDir = settings.value(QStringLiteral("lastDir")).toString();
    // No stored geometry means that settings were not saved before, so the window starts
    // maximized.
    if (!settings.allKeys().contains(QStringLiteral("mwGeometry"), Qt::CaseSensitive))
        m_bStartMaximized = true;
    // Comes after restoreState so that the dock is visible even if the stored layout had it
    // hidden.
    m_form->dockWidget->show();

    m_recentFiles.clear();
    const QStringList stored = settings.value(QStringLiteral("recentFiles")).toStringList();
    for (const QString& path : stored) {
        if (m_recentFiles.size() >= kRecentFilesKept)
            break;
        // The newest path comes first, so of two equal entries the more recent place is kept.
        if (!m_recentFiles.contains(path))
            m_recentFiles.append(path);
    }
    updateRecentFileActions();

    bool ok = false;
    int zoom = settings.value(QStringLiteral("zoom")).toInt(&ok);
    if (!ok)
        zoom = 100;
    // A stored number the box does not offer falls back to the entry for 100, just like a missing
    // or unreadable one.
    int index = m_zoomCombo->findData(zoom);
    if (index < 0)
        index = m_zoomCombo->findData(100);
    m_zoomCombo->setCurrentIndex(index);
    // Set directly, because choosing an index that is already current emits no change signal.
    m_form->scrollAreaWidgetContents->setZoom(m_zoomCombo->itemData(index).toInt());
}

void MainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("mwGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mwState"), saveState(1));
    settings.setValue(QStringLiteral("dwSplitterGeometry"), m_form->splitter->saveGeometry());
    settings.setValue(QStringLiteral("dwSplitterState"), m_form->splitter->saveState());
    settings.setValue(QStringLiteral("recentFiles"), m_recentFiles);
    settings.setValue(QStringLiteral("zoom"), m_zoomCombo->currentData().toInt());
    settings.setValue(QStringLiteral("lastDir"), m_strLastDir);
    // Writes to the store now, so that the status tested next covers the writing too.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        theGlobalObject.log.log(MLogFile::Warning, "Failed to save settings to '%s' (status %d)",
                                settings.fileName().toLocal8Bit().constData(), static_cast<int>(settings.status()));
}

// Moves the path to the front without duplicating it: adding B to A, B, C gives B, A, C. Beyond
// the limit the oldest entries go.
void MainWindow::addRecentFile(const QString& path)
{
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > kRecentFilesKept)
        m_recentFiles.removeLast();
    updateRecentFileActions();
}

// Drops paths that cannot be opened from the list itself, so the next save forgets them too. Four
// are shown, and later entries move up when one disappears.
void MainWindow::updateRecentFileActions()
{
    m_recentFiles.removeIf([](const QString& path) { return !isOpenableFile(path); });
    for (int i = 0; i < 4; ++i) {
        QAction* action = m_recentFileActions[i];
        if (i < m_recentFiles.size()) {
            // A menu text takes "&" as the mark of its shortcut; the file's own "&" is doubled.
            QString name = QFileInfo(m_recentFiles.at(i)).fileName();
            name.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The number is filled in first, so a "%1" inside a file name is not taken for a place
            // marker.
            action->setText(tr("&%1 %2").arg(i + 1).arg(name));
            action->setData(m_recentFiles.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    m_recentSeparator->setVisible(!m_recentFiles.isEmpty());
}

void MainWindow::onRecentFile_triggered()
{
    if (!maybeSave())
        return;
    // The path comes from the action that sent the signal; a direct call has no sender and does
    // nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    loadAssignment(action->data().toString());
}

#pragma once

#include "app/services/MSystemWatcher.h"
#include "services/classroom/MNimbraCourseListModel.h"
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class MNimbraInterface;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

// The "Courses" page of the posting options: the teacher's current courses as a sortable,
// filterable table with several rows selectable, a refresh from the service (by itself when
// the list is more than a day old) and the creation of a new course. It owns no course: the
// records are the client's.
class MNimbraCourseListWidget : public QWidget
{
    Q_OBJECT
public:
    MNimbraCourseListWidget(MNimbraInterface& client, QWidget* parent);

    // The selected rows' courses and their IDs, in the selection's order. The pointers hold
    // until the client's list next changes.
    QList<MNimbraCourse*> selectedCourses() const;
    QStringList selectedCourseIds() const;

    // Shown while the last request failed; tests shorten it.
    static int noticeMs;

signals:
    void selectionChanged();

public slots:
    void courseListGotUpdated(bool success);
    // The client deleted its course records (another teacher, a sign-out, a failed load).
    void courseListCleared();
    void on_refreshButton_clicked();
    void on_newCourseButton_clicked();
    void on_filter_textChanged(const QString& text);
    void updateTopControls();
    void updateColors();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MNimbraInterface& m_client; // the application's client, which outlives the widget
    MNimbraCourseListModel m_model;
    QSortFilterProxyModel m_proxy;
    QLineEdit* m_filter = nullptr; // child
    QLabel* m_notice = nullptr; // child
    QLabel* m_addFirstClassLabel = nullptr; // child
    QToolButton* m_newCourseButton = nullptr; // child
    QToolButton* m_refreshButton = nullptr; // child
    QTableView* m_tableView = nullptr; // child
    int m_datesAndStatusWidth = 0; // the three narrow columns and their margins
    QStringList m_reselectIds;
    QString m_failureText;
    QIcon m_createIcon;
    QIcon m_refreshIcon;
    QIcon m_createIconDark;
    QIcon m_refreshIconDark;
    MSystemWatcher m_watcher;
};

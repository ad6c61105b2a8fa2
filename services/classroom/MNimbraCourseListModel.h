#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QStringList>

class MNimbraCourse;
class MNimbraCourseList;

// The teacher's current (active and future) courses as a table: title, start date, last
// day, status. It points into the client's list, so it is reloaded whenever that list
// changes.
class MNimbraCourseListModel : public QAbstractTableModel
{
public:
    MNimbraCourseListModel(const MNimbraCourseList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Role Qt::UserRole gives the sort value: the title, the start and expiration date-times,
    // the status number.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void reload();
    MNimbraCourse* courseAt(int row) const;
    // Column 0 of the first row with exactly that ID; invalid when none has it.
    QModelIndex indexForCourseId(const QString& id) const;

private:
    const MNimbraCourseList& m_list; // the client's, which outlives the model
    QList<MNimbraCourse*> m_courses; // not owned
    QStringList m_headers;
};

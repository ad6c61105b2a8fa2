/*
 * Presents the client's current courses as a read-only, four-column table. It works on a list of
 * plain pointers copied in the constructor and again in reload, so once the client's list changes,
 * reload has to run before data, courseAt or indexForCourseId follows one of them. Views draw the
 * display role, while a sorting proxy can read Qt::UserRole, whose raw values put dates in time
 * order instead of the order of their local text.
 */
#include "services/classroom/MNimbraCourseListModel.h"

#include "app/online/classroom/MNimbraCourseList.h"
#include <QtCore/QLocale>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

namespace {

constexpr int kLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentred = Qt::AlignCenter;

QString courseDayText(const QDateTime& time)
{
    return time.isValid() ? QLocale::system().toString(time.date(), QLocale::ShortFormat) : QString();
}

} // namespace

MNimbraCourseListModel::MNimbraCourseListModel(const MNimbraCourseList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_courses(list.currentCourses())
    , m_headers { QStringLiteral("Title"), QStringLiteral("Start Date"), QStringLiteral("Last Day"),
        QStringLiteral("Status") }
{
}

int MNimbraCourseListModel::rowCount(const QModelIndex&) const
{
    return static_cast<int>(m_courses.size());
}

int MNimbraCourseListModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(m_headers.size());
}

QVariant MNimbraCourseListModel::data(const QModelIndex& index, int role) const
{
    // An index of another model, such as a proxy on top of this one, is refused because its row
    // counts in a different order and would name the wrong course.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= m_courses.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? kLeftCentred : kCentred;
    if (role == Qt::FontRole)
        return QApplication::font("QLabel");
    if (role != Qt::DisplayRole && role != Qt::UserRole)
        return {};
    const MNimbraCourse& course = *m_courses[index.row()];
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    case 0:
        return course.title;
    case 1:
        return display ? QVariant(courseDayText(course.startDate)) : QVariant(course.startDate);
    // An expiration on 1 June is displayed as 31 May. An invalid date stays invalid through
    // addDays and gives an empty cell.
    case 2:
        // The last day is the day before the expiration; sorting uses the expiration itself.
        return display ? QVariant(courseDayText(course.expirationDate.addDays(-1))) : QVariant(course.expirationDate);
    case 3:
        return display ? QVariant(courseStatusText(course.courseStatus)) : QVariant(course.courseStatus);
    default:
        return {};
    }
}

QVariant MNimbraCourseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? kLeftCentred : kCentred;
    if (role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return {};
}

void MNimbraCourseListModel::reload()
{
    // The pointers are swapped between the begin and end calls so that attached views and proxies
    // drop the indexes they built on the old rows.
    beginResetModel();
    m_courses = m_list.currentCourses();
    endResetModel();
}

MNimbraCourse* MNimbraCourseListModel::courseAt(int row) const
{
    return row >= 0 && row < m_courses.size() ? m_courses[row] : nullptr;
}

QModelIndex MNimbraCourseListModel::indexForCourseId(const QString& id) const
{
    // Rows are compared in list order and the result is an index of this model, so a view on a
    // proxy has to map it first.
    for (int row = 0; row < m_courses.size(); ++row)
        if (m_courses[row]->courseId == id)
            return index(row, 0);
    return {};
}

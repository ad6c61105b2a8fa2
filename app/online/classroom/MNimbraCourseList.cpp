/*
 * Fills the course list from the service's JSON, tells its age and picks out courses for display
 * or cloning. Both ways of filling stop at the same limit, but only a full replacement moves the
 * time from which the age is counted. The selections return bare pointers while the list keeps
 * ownership.
 */
#include "app/online/classroom/MNimbraCourseList.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <algorithm>

void MNimbraCourseList::replaceFromJson(const QJsonArray& json)
{
    courses.clear();
    for (const QJsonValue& element : json) {
        // Counts accepted courses, so skipped elements do not use up the limit.
        if (static_cast<qsizetype>(courses.size()) >= kMaxCourses)
            break;
        if (element.isObject())
            courses.push_back(std::make_unique<MNimbraCourse>(element.toObject()));
    }
    lastUpdated = QDateTime::currentDateTime();
}

void MNimbraCourseList::appendFromJson(const QJsonObject& json)
{
    if (static_cast<qsizetype>(courses.size()) >= kMaxCourses)
        return;
    // Growing the vector moves the owning pointers, not the courses, so pointers handed out
    // earlier still hold.
    courses.push_back(std::make_unique<MNimbraCourse>(json));
}

void MNimbraCourseList::clear()
{
    courses.clear();
    lastUpdated = QDateTime();
}

double MNimbraCourseList::minutesSinceUpdate() const
{
    // A list never loaded counts from early 1970, so its age is millions of minutes.
    const QDateTime from = lastUpdated.isValid() ? lastUpdated : QDateTime(QDate(1970, 1, 5), QTime(1, 0));
    // Whole seconds, then a fraction of minutes: 90 seconds give 1.5.
    return static_cast<double>(from.secsTo(QDateTime::currentDateTime())) / 60.0;
}

QList<MNimbraCourse*> MNimbraCourseList::currentCourses() const
{
    QList<MNimbraCourse*> current;
    for (const auto& course : courses)
        if (course->courseStatus == MNimbraCourse::Active || course->courseStatus == MNimbraCourse::Future)
            current.append(course.get());
    return current;
}

QList<MNimbraCourse*> MNimbraCourseList::cloneableCourses() const
{
    QList<MNimbraCourse*> cloneable;
    for (const auto& course : courses)
        if (!course->courseId.isEmpty() && !course->title.isEmpty())
            cloneable.append(course.get());
    std::stable_sort(cloneable.begin(), cloneable.end(), [](const MNimbraCourse* a, const MNimbraCourse* b) {
        return QString::compare(a->title, b->title, Qt::CaseInsensitive) < 0;
    });
    return cloneable;
}

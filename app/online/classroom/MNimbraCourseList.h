#pragma once

#include "app/online/classroom/MNimbraCourse.h"
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <memory>
#include <vector>

class QJsonArray;
class QJsonObject;

// The signed-in teacher's courses, as the service last listed them. The selections hand out
// pointers into the list: they hold until the list is next replaced or cleared.
class MNimbraCourseList
{
public:
    MNimbraCourseList() = default;
    MNimbraCourseList(const MNimbraCourseList&) = delete;
    MNimbraCourseList& operator=(const MNimbraCourseList&) = delete;

    // The whole list from the service's reply, up to kMaxCourses courses; an element that is
    // not an object is no course and is skipped. Marks the list as loaded now.
    void replaceFromJson(const QJsonArray& json);
    // One course added at the end (none past kMaxCourses); the load time stays.
    void appendFromJson(const QJsonObject& json);
    // Empty and never loaded.
    void clear();

    // Minutes since the list was loaded; millions when it never was, so that any reload
    // threshold is passed.
    double minutesSinceUpdate() const;
    // Active and future courses, in list order.
    QList<MNimbraCourse*> currentCourses() const;
    // Courses with an ID and a title, by title ignoring case (equal titles keep list order).
    QList<MNimbraCourse*> cloneableCourses() const;

    // Far more than a teacher keeps; a longer list is read no further.
    static constexpr qsizetype kMaxCourses = 2000;

    std::vector<std::unique_ptr<MNimbraCourse>> courses; // owned, in the service's order
    QDateTime lastUpdated; // local time; invalid when never loaded or cleared
};

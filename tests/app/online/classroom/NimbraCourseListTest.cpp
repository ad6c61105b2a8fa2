/*
 * Feeds course records and course lists with JSON built in memory, with no network, and compares
 * the public fields that come out. The single-course tests cover type mismatches, absent members
 * and status texts. The list tests cover which elements become courses, which courses the two
 * selections return, and how the age follows from the load time. That age is infinite in effect
 * until a load sets `lastUpdated`, and clearing the list returns it to that state.
 */
#include "app/online/classroom/MNimbraCourseList.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject nimbraCourseJson(const char* json)
{
    // A text that does not parse gives a null document and so an empty object: a typo in a test's
    // JSON shows up as absent members, not as a parse error.
    return QJsonDocument::fromJson(json).object();
}

QStringList nimbraCourseTitles(const QList<MNimbraCourse*>& courses)
{
    QStringList titles;
    for (const MNimbraCourse* course : courses)
        titles << course->title;
    return titles;
}

} // namespace

TEST(NimbraCourse, ReadsTheServiceMembers)
{
    const MNimbraCourse course(nimbraCourseJson(R"({"courseId":"c1","title":"Math 6","teacherId":"0a-xz9B",
        "startDate":1700000000123.9,"expirationDate":1715724800000,"courseStatus":"active"})"));
    EXPECT_EQ(course.courseId, QStringLiteral("c1"));
    EXPECT_EQ(course.title, QStringLiteral("Math 6"));
    // Of "0a-xz9B" the characters -, x and z drop out, which leaves 0a9B, the two bytes 0a and 9b.
    EXPECT_EQ(course.teacherId, QByteArray::fromHex("0a9b")) << "characters that are not hex digits are skipped";
    EXPECT_EQ(course.startDate.toMSecsSinceEpoch(), 1700000000123) << "the fraction is cut toward zero";
    EXPECT_EQ(course.expirationDate.toMSecsSinceEpoch(), 1715724800000);
    EXPECT_EQ(course.courseStatus, MNimbraCourse::Active);

    const MNimbraCourse wrongTypes(nimbraCourseJson(R"({"courseId":7,"startDate":"soon"})"));
    EXPECT_TRUE(wrongTypes.courseId.isEmpty());
    EXPECT_EQ(wrongTypes.startDate.toMSecsSinceEpoch(), 0) << "a present member of another type reads as the epoch";
    EXPECT_FALSE(wrongTypes.expirationDate.isValid()) << "an absent member stays invalid";
}

TEST(NimbraCourse, StatusTextsIgnoreCaseButNotBlanks)
{
    const std::pair<const char*, qint32> cases[] = { { "ACTIVE", MNimbraCourse::Active },
        { "future", MNimbraCourse::Future }, { "Archived", MNimbraCourse::Archived },
        { "EXPIRED", MNimbraCourse::Expired }, { "deleted", MNimbraCourse::Deleted },
        { "active ", MNimbraCourse::Unknown }, { "", MNimbraCourse::Unknown } };
    for (const auto& [text, status] : cases) {
        // The text goes in untouched, so "active " keeps its trailing blank and must end as
        // Unknown, while "ACTIVE" matches.
        const MNimbraCourse course(QJsonObject { { QStringLiteral("courseStatus"), QString::fromLatin1(text) } });
        EXPECT_EQ(course.courseStatus, status) << text;
    }
    EXPECT_EQ(MNimbraCourse(QJsonObject()).courseStatus, MNimbraCourse::Unknown);
    EXPECT_EQ(courseStatusText(MNimbraCourse::Future), QStringLiteral("Future"));
    EXPECT_EQ(courseStatusText(MNimbraCourse::Deleted), QStringLiteral("Deleted"));
    EXPECT_EQ(courseStatusText(42), QStringLiteral("Unknown"));
}

TEST(NimbraCourseList, SelectionsLoadingAndAge)
{
    MNimbraCourseList list;
    EXPECT_GT(list.minutesSinceUpdate(), 1e6) << "a list never loaded is older than any threshold";
    list.replaceFromJson(QJsonDocument::fromJson(R"([
        {"courseId":"1","title":"algebra","courseStatus":"ARCHIVED"},
        {"courseId":"2","title":"Geometry","courseStatus":"ACTIVE"},
        {"courseId":"3","title":"Algebra","courseStatus":"FUTURE"},
        {"courseId":"4","courseStatus":"ACTIVE"},
        "not an object",
        {"title":"No id","courseStatus":"EXPIRED"}])")
                             .array());
    ASSERT_EQ(list.courses.size(), 5u) << "an element that is not an object is no course";
    EXPECT_EQ(list.courses[4]->title, QStringLiteral("No id"));
    EXPECT_LT(list.minutesSinceUpdate(), 1.0);
    // ACTIVE and FUTURE courses count as current, in list order. Course 4 is among them although
    // it has no title, hence the empty last entry.
    EXPECT_EQ(nimbraCourseTitles(list.currentCourses()), (QStringList { "Geometry", "Algebra", "" }));
    // Equal titles apart from case keep list order; no ID or no title is never offered.
    EXPECT_EQ(nimbraCourseTitles(list.cloneableCourses()), (QStringList { "algebra", "Algebra", "Geometry" }));

    // Moving the load time 90 seconds back makes the age 1.5 minutes; an append that renewed the
    // time would bring it near 0.
    list.lastUpdated = QDateTime::currentDateTime().addSecs(-90);
    list.appendFromJson(nimbraCourseJson(R"({"courseId":"5","title":"New","courseStatus":"FUTURE"})"));
    EXPECT_EQ(list.courses.back()->title, QStringLiteral("New"));
    EXPECT_NEAR(list.minutesSinceUpdate(), 1.5, 0.05) << "appending keeps the load time";

    list.replaceFromJson(QJsonArray());
    EXPECT_TRUE(list.courses.empty());
    // Loading an empty array empties the list, but it takes clear() to make the load time invalid
    // again.
    list.clear();
    EXPECT_FALSE(list.lastUpdated.isValid());
    EXPECT_GT(list.minutesSinceUpdate(), 1e6);
}

TEST(NimbraCourseList, ElementsThatAreNoCoursesAreSkippedAndTheListIsCapped)
{
    MNimbraCourseList list;
    QJsonArray zeros;
    for (int i = 0; i < 50000; ++i)
        zeros.append(0);
    list.replaceFromJson(zeros);
    EXPECT_TRUE(list.courses.empty()) << "numbers are no courses";

    QJsonArray many;
    // The IDs are the positions 0, 1, 2 and so on, ten past the cap. A last ID of kMaxCourses - 1
    // thus shows that the first courses are kept and the tail is dropped.
    for (qsizetype i = 0; i < MNimbraCourseList::kMaxCourses + 10; ++i)
        many.append(QJsonObject { { QStringLiteral("courseId"), QString::number(i) },
            { QStringLiteral("title"), QStringLiteral("Course") }, { QStringLiteral("courseStatus"), QStringLiteral("ACTIVE") } });
    list.replaceFromJson(many);
    ASSERT_EQ(static_cast<qsizetype>(list.courses.size()), MNimbraCourseList::kMaxCourses);
    EXPECT_EQ(list.courses.back()->courseId, QString::number(MNimbraCourseList::kMaxCourses - 1));
    // The list is full here, so the append must leave its size at the cap.
    list.appendFromJson(many.at(0).toObject());
    EXPECT_EQ(static_cast<qsizetype>(list.courses.size()), MNimbraCourseList::kMaxCourses);
}

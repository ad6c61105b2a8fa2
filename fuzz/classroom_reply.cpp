// Replies of the online classroom service, read as the client reads them: a course list, one
// course, a web token and the body of a refused sign-in. Whatever the bytes, reading must end
// without a memory fault or undefined behaviour, and a course list holds only what it read.
#include "app/online/classroom/MNimbraCourseList.h"
#include "app/online/classroom/MNimbraInterface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    MNimbraCourseList list;
    if (document.isArray()) {
        // Every object of the reply becomes a course, up to the cap; nothing else does.
        const QJsonArray array = document.array();
        qsizetype objects = 0;
        for (const QJsonValue& element : array)
            objects += element.isObject() ? 1 : 0;
        list.replaceFromJson(array);
        if (static_cast<qsizetype>(list.courses.size()) != std::min(objects, MNimbraCourseList::kMaxCourses))
            std::abort();
    }
    if (document.isObject())
        list.appendFromJson(document.object());
    for (const MNimbraCourse* course : list.cloneableCourses())
        if (course->courseId.isEmpty() || course->title.isEmpty())
            std::abort();
    for (const MNimbraCourse* course : list.currentCourses())
        if (courseStatusText(course->courseStatus).isEmpty())
            std::abort();
    MNimbraInterface::readSignInNextStep(400, bytes);

    MNimbraInterface client;
    client.token = QString::fromUtf8(bytes);
    if (client.parseWebToken() != client.isSignedIn())
        std::abort();
    return 0;
}

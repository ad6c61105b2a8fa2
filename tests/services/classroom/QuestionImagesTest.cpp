// The pictures and records of a teacher's assignment: every kind of question of real topics,
// each picture cut to its ink, its gzip form reading back and its signature; and the same
// records from the pool as step by step, timed.
#include "core/export/PrintableExport.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/online/MNimbraImage.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionPart.h"
#include "document/online/MNimbraQuestionSet.h"
#include "document/online/NimbraSigning.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "services/classroom/MExportToNimbraThreadController.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/services/classroom/PostingTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QThreadPool>
#include <QtXml/QDomDocument>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace questionimages {

// Fixture for tests that turn the global document's question sets into records. The tests fill the
// document, prepare() builds one record per set, and json() flattens the records into bytes that
// can be compared between runs.
class QuestionImages : public zvtest::FileWindowTest
{
protected:
    void SetUp() override
    {
        zvtest::FileWindowTest::SetUp();
        // The setting is in place before a test makes a record. TearDown removes the same entry,
        // so it does not outlast the test.
        QSettings().setValue(QStringLiteral("NimbraService/SigningKey"), QStringLiteral("a2V5LWZvci10ZXN0cw=="));
    }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("NimbraService/SigningKey"));
        zvtest::FileWindowTest::TearDown();
    }

    // Records of every set of the document, made by the controller; pool 0 runs step by step.
    std::vector<std::unique_ptr<MNimbraQuestionSet>> prepare(int pool, qint64* elapsedMs = nullptr)
    {
        std::vector<std::unique_ptr<MNimbraQuestionSet>> records;
        MExportToNimbraThreadController controller;
        MDocument& doc = theGlobalObject.document();
        for (int i = 0; i < doc.questionSetCount(); ++i) {
            records.emplace_back(doc.questionSetAt(i)->makeNimbraQuestionSet());
            // The controller gets a bare pointer while the vector keeps ownership. Growing the
            // vector moves only the unique_ptrs, so the record addresses handed over earlier stay
            // valid.
            controller.addQuestionSet(doc.questionSetAt(i), records.back().get());
        }
        // The width of the global pool belongs to the whole process, so it is saved here and put
        // back below, or later tests would run with the width of the last call.
        const int savedPool = QThreadPool::globalInstance()->maxThreadCount();
        QElapsedTimer clock;
        // The clock starts once the sets are registered, so the time covers the controller's run
        // and not the making of the empty records.
        clock.start();
        if (pool == 0) {
            controller.startSync();
        } else {
            QThreadPool::globalInstance()->setMaxThreadCount(pool);
            controller.start();
            // waitForDone returns after 10 ms or as soon as the pool is idle. Neither ends the
            // loop by itself: the controller is asked again each time.
            while (!controller.isFinished())
                QThreadPool::globalInstance()->waitForDone(10);
        }
        if (elapsedMs)
            *elapsedMs = clock.elapsed();
        QThreadPool::globalInstance()->setMaxThreadCount(savedPool);
        return records;
    }

    // The array follows the order of the records, so two runs compare equal only if every set
    // yields the same JSON at the same position.
    static QByteArray json(const std::vector<std::unique_ptr<MNimbraQuestionSet>>& records)
    {
        QJsonArray sets;
        for (const auto& record : records)
            sets.append(record->toJson());
        return QJsonDocument(sets).toJson(QJsonDocument::Compact);
    }
};

// Reads the viewBox as x, y, width and height: "3 5 40 12" gives QRect(3, 5, 40, 12). Text that
// does not parse, or a viewBox without exactly four parts, gives a null rectangle whose width is
// 0, so the callers' size checks fail instead of reading past the list.
QRect viewBoxOf(const QByteArray& svg)
{
    QDomDocument dom;
    if (!dom.setContent(svg))
        return {};
    const QStringList v = dom.documentElement().attribute(QStringLiteral("viewBox")).split(QLatin1Char(' '));
    if (v.size() != 4)
        return {};
    return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
}

TEST_F(QuestionImages, EveryPictureOfARealAssignmentIsCutCompressedAndSigned)
{
    MDocument& doc = theGlobalObject.document();
    postingtest::fillRealisticAssignment(doc, 2, 11);
    ASSERT_GE(doc.questionSetCount(), 10);
    // The flag is global, so it is on only while the records are made.
    theGlobalObject.unicodeSymbolOutput = true;
    const auto records = prepare(0);
    theGlobalObject.unicodeSymbolOutput = false;

    // The keys are the picture hashes, as checked below. The values are bare pointers, and records
    // stays in scope until the last check.
    QHash<QByteArray, MNimbraImage*> images;
    int textBodies = 0, variantRecords = 0, textChoices = 0;
    for (const auto& record : records) {
        record->collectImages(images);
        for (const MNimbraQuestion* question : record->questions) {
            // A question either has a body part, which may be text or a picture, or has none and
            // counts as a variant record. Choice slots can be empty and are skipped.
            if (question->bodyPart())
                textBodies += question->bodyPart()->isPicture() ? 0 : 1;
            else
                ++variantRecords;
            for (int slot = 0; slot < MNimbraQuestion::kChoiceSlots; ++slot)
                if (const MNimbraQuestionPart* choice = question->choice(slot))
                    textChoices += choice->isPicture() ? 0 : 1;
        }
    }
    EXPECT_GT(textBodies, 0);
    EXPECT_GT(variantRecords, 0) << "questions with figures come in four forms";
    EXPECT_GT(textChoices, 0);
    // Makes sure the loop below has pictures to check; with an empty map it would pass without
    // testing anything.
    ASSERT_GT(images.size(), 10);

    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        const MNimbraImage& image = *it.value();
        EXPECT_EQ(it.key(), image.hash);
        EXPECT_EQ(image.hash.size(), 32);
        // The signature is taken over the compressed bytes, not over the SVG text, so equal hashes
        // need equal compression as well as equal drawing.
        EXPECT_EQ(image.hash, nimbraSignature(image.gzippedSvg));
        EXPECT_EQ(zvtest::gunzip(image.gzippedSvg), image.svg);
        const QRect box = viewBoxOf(image.svg);
        // The cut adds 6 to the width and 4 to the height of the ink, as the next test shows, so
        // only larger values mean that something was drawn.
        EXPECT_GT(box.width(), 6) << image.svg.left(200).constData();
        EXPECT_GT(box.height(), 4);
        EXPECT_FALSE(image.svg.contains("\n  ")) << "written without indentation";
    }
}

TEST_F(QuestionImages, APictureIsItsInkWithAThinBorder)
{
    // A list with no text form in the service's notation draws as a picture.
    MMathList list;
    list.setText(CString("\\frac{3}{4} + \\sqrt{x}"), 1440000, nullptr);
    // Measuring, drawing and drawing again each get their own copy of the list, so what one step
    // does to its copy cannot affect the next.
    MMathList measured(list);
    MIntRect margins(20, 20, 20, 20);
    const std::optional<MIntRect> ink = printableInkRect(measured, margins);
    ASSERT_TRUE(ink);
    MMathList drawn(list);
    MNimbraImage image(drawn);
    const QRect box = viewBoxOf(image.svg);
    // The border is 2 units at the left, top and bottom and 4 at the right. Ink from (20, 20) to
    // (120, 50) gives a box at (18, 18) that is 106 wide and 34 high.
    EXPECT_EQ(box, QRect(ink->left - 2, ink->top - 2, ink->right - ink->left + 6, ink->bottom - ink->top + 4));
    // The same drawing gives the same bytes, so the same hash.
    MMathList again(list);
    EXPECT_EQ(MNimbraImage(again).hash, image.hash);
}

TEST_F(QuestionImages, PoolGivesTheStepByStepRecordsAtEveryWidth)
{
    MDocument& doc = theGlobalObject.document();
    postingtest::fillRealisticAssignment(doc, 4, 23);
    theGlobalObject.unicodeSymbolOutput = true;
    qint64 syncMs = 0;
    // The step-by-step run is the reference. The same document is then prepared three more times,
    // so a run that altered the sets in a way visible in the JSON would fail here too.
    const QByteArray expected = json(prepare(0, &syncMs));
    QString timings = QStringLiteral("step by step %1 ms").arg(syncMs);
    for (int pool : { 1, 2, 4 }) {
        qint64 ms = 0;
        EXPECT_EQ(json(prepare(pool, &ms)), expected) << pool << " threads";
        // The times are only printed; no limit is checked, since they depend on the machine.
        timings += QStringLiteral(", %1 thread(s) %2 ms").arg(pool).arg(ms);
    }
    theGlobalObject.unicodeSymbolOutput = false;
    std::printf("[ timing   ] %d questions: %s\n", doc.questionCount(), qPrintable(timings));
}

} // namespace questionimages

#include "app/catalogue/TopicCatalogue.h"
#include "app/dialogs/MPrintOptionsDlg.h"
#include "app/options/MQueryOptionsDialog.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "math/tree/MExpression.h"
#include "document/assignment/MDocument.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPdfWriter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

constexpr int kQuestionsEach = 6;

QString catalogueTitle(const char* className)
{
    for (const TopicCatalogue::Row& row : TopicCatalogue::suggestedOrder()) {
        if (row.className == CString(className))
            return row.text.trimmed();
    }
    return {};
}

// Answers a topic's options dialog as a teacher would: six questions, multiple choice for
// every other set, the Hard preset when asked, OK.
struct Teacher
{
    int shown = 0;
    bool hard = false;
    int operator()(QDialog* d)
    {
        auto* dialog = qobject_cast<MQueryOptionsDialog*>(d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        d->show();
        waitForSamplesOf(d);
        d->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QString::number(kQuestionsEach));
        if (shown++ % 2)
            clickIndicator(d->findChild<QAbstractButton*>(QStringLiteral("multipleChoice")));
        if (hard) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("hard")), Qt::LeftButton);
            waitForSamplesOf(d);
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        return d->result();
    }
};

QList<QByteArray> storedSets()
{
    QList<QByteArray> sets;
    MDocument& doc = theGlobalObject.document();
    for (int i = 0; i < doc.questionSetCount(); ++i)
        sets << storeSet(*doc.questionSetAt(i));
    return sets;
}

class TopicsThroughTheWindow : public FileWindowTest
{
};

TEST_F(TopicsThroughTheWindow, EachTopicIsAddedPrintedWithItsKeySavedAndReopened)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    Teacher teacher;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    // Each topic twice: as the dialog first shows it, then with its Hard preset.
    for (bool hard : { false, true }) {
        teacher.hard = hard;
        for (const char* name : kOfferedTopics) {
            ASSERT_NE(findRuntimeClass(CString(name)), nullptr) << name << " is registered";
            const QString title = catalogueTitle(name);
            ASSERT_FALSE(title.isEmpty()) << name << " is in the catalogue";
            std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(title, CString(name)));
            window.on_listWidget_itemActivated(item.get());
        }
    }
    const int topics = static_cast<int>(std::size(kOfferedTopics));
    ASSERT_EQ(doc.questionSetCount(), 2 * topics);
    QStringList directions;
    QStringList freeAnswers;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        EXPECT_EQ(set->getClassName(), CString(kOfferedTopics[i % topics]));
        EXPECT_EQ(set->questionCount(), kQuestionsEach) << kOfferedTopics[i % topics];
        directions << set->directions().ToQString();
        // Whole-number answers of free-response questions, as the key writes them.
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            const MExpression* answer = q->choice(q->answerIndex()).singleExpression();
            int value = 0;
            if (q->answerFormat() == MQuestion::FreeResponse && answer && answer->asInteger(value))
                freeAnswers << QStringLiteral("%1)%2").arg(q->number()).arg(value);
        }
    }
    ASSERT_FALSE(freeAnswers.isEmpty());

    // Printed with the answer key after the worksheet.
    MPrintOptionsDlg options(&window);
    options.findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(0);
    options.findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(0);
    options.accept();
    const QString pdf = QDir(testTempDir()).filePath(QStringLiteral("topics.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::PageSizeId(doc.pageSizeId())));
        ASSERT_TRUE(window.printDocument(&writer, options, 1, 0));
    }
    const QString text = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    for (const QString& d : directions) {
        // Directions may wrap; their first words stand on one line.
        const QString start = d.section(QLatin1Char(' '), 0, 3);
        EXPECT_TRUE(text.left(key).contains(start)) << start.toStdString();
    }
    QString answers = text.mid(key);
    answers.replace(QChar(0x2212), QLatin1Char('-'));
    answers.remove(QLatin1Char(' '));
    for (const QString& a : freeAnswers)
        EXPECT_TRUE(answers.contains(a)) << a.toStdString() << " in the key";

    // A picture of each page for a person to look at.
    const QString pictures = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    runPoppler(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), pdf,
            pictures + QStringLiteral("/generators-topics-page") });

    // What each question says in words, for readers who cannot see the page.
    QStringList spoken;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        for (int k = 0; k < doc.questionSetAt(i)->questionCount(); ++k)
            spoken << spokenTexts(*doc.questionSetAt(i)->questionAt(k));
    }

    // Saved and reopened: every set comes back byte for byte, and every question says what it
    // said before.
    const QString path = QDir(testTempDir()).filePath(QStringLiteral("topics.zv-qg6"));
    ScopedSeam save(DialogSeams::saveFileName,
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>(
            [&](QWidget*, const QString&, const QString&, const QString&) { return path; }));
    ASSERT_TRUE(window.on_actionSave_triggered());
    const QList<QByteArray> saved = storedSets();
    doc.reset();
    ASSERT_TRUE(window.loadAssignment(path));
    EXPECT_EQ(storedSets(), saved);
    for (int i = 0; i < doc.questionSetCount(); ++i)
        EXPECT_EQ(doc.questionSetAt(i)->directions().ToQString(), directions.value(i));
    int n = 0;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        for (int k = 0; k < doc.questionSetAt(i)->questionCount(); ++k) {
            EXPECT_EQ(spokenTexts(*doc.questionSetAt(i)->questionAt(k)).toStdString(), spoken.value(n++).toStdString())
                << kOfferedTopics[i % topics] << ", question " << k + 1;
        }
    }
    EXPECT_EQ(n, spoken.size());
}

// Each topic's options dialog as the teacher first sees it, samples included, for a person
// to look at.
TEST_F(TopicsThroughTheWindow, DialogPictures)
{
    for (const char* name : kOfferedTopics) {
        const CRuntimeClass* topic = findRuntimeClass(CString(name));
        ASSERT_NE(topic, nullptr) << name;
        std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(topic->CreateObject()));
        ASSERT_NE(set, nullptr) << name;
        auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog());
        ASSERT_NE(dialog, nullptr) << name;
        set->optionsToDialog();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->updateExamples();
        EXPECT_TRUE(waitForSamplesOf(dialog)) << name;
        EXPECT_NE(dialog->sample(0), nullptr) << name << " shows samples";
        QTest::qWait(50);
        EXPECT_TRUE(saveSheet(dialog->grab().toImage(), QStringLiteral("generators-dialog-%1.png").arg(QLatin1String(name))));
        dialog->hide();
    }
}

} // namespace

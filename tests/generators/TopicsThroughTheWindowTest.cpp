#include "app/catalogue/TopicCatalogue.h"
#include "app/dialogs/MGenerateProgress.h"
#include "app/dialogs/MRegenerateFailedDlg.h"
#include "app/options/MPreviewWidget.h"
#include "app/options/MQueryOptionsDialog.h"
#include "app/options/MQuestionWidget.h"
#include "app/services/DialogSeams.h"
#include "app/state/ColorSchemePalette.h"
#include "app/window/MainWindow.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MRegenerateThreadController.h"
#include "math/tree/MExpression.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/OfferedTopics.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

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
        // A preset that admits fewer questions than asked ends its set with the notice.
        if (auto* failed = qobject_cast<MRegenerateFailedDlg*>(d)) {
            d->show();
            QTest::mouseClick(failed->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return d->result();
        }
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

// The topics whose settings as first shown, or whose Hard preset, admit fewer distinct
// questions than a walk asks for, and how many they admit.
struct FewDistinct
{
    const char* className;
    bool hard;
    int distinct;
};
constexpr FewDistinct kFewDistinct[] = {
    { "MCubeStructuresDrawingGenerator", true, 3 }, // the cubes of side 2, 3 and 4 on medium paper
    // Shapes alone: which shape hangs on the left, and which side hangs lower.
    { "MInequalitiesHangerDiagramsGenerator", false, 4 },
};

int questionsExpected(const char* className, bool hard)
{
    for (const FewDistinct& row : kFewDistinct) {
        if (row.hard == hard && qstrcmp(row.className, className) == 0)
            return std::min(row.distinct, kQuestionsEach);
    }
    return kQuestionsEach;
}

QList<QByteArray> storedSets()
{
    QList<QByteArray> sets;
    MDocument& doc = theGlobalObject.document();
    for (int i = 0; i < doc.questionSetCount(); ++i)
        sets << storeSet(*doc.questionSetAt(i));
    return sets;
}

// The walks take the offered topics a few at a time, so that the test program's shards share
// them out as the catalogue grows instead of one shard walking them all.
constexpr int kTopicsPerWindowWalk = 5;
constexpr int kWindowWalks = static_cast<int>((std::size(kOfferedTopics) + kTopicsPerWindowWalk - 1) / kTopicsPerWindowWalk);

class TopicsThroughTheWindow : public FileWindowTest, public testing::WithParamInterface<int>
{
protected:
    // The class names of this walk's topics, in the order of the list.
    static QList<const char*> walkTopics()
    {
        QList<const char*> names;
        const int first = GetParam() * kTopicsPerWindowWalk;
        for (int i = first; i < first + kTopicsPerWindowWalk && i < static_cast<int>(std::size(kOfferedTopics)); ++i)
            names << kOfferedTopics[i];
        return names;
    }
    static QString walkName(const QString& stem) { return QStringLiteral("%1-%2").arg(stem).arg(GetParam() + 1); }

    // A sanitized build on a loaded machine can spend seconds on one question, longer than a
    // teacher's set may go without a new one: here a set ends only when its options cannot
    // fill it, never for slowness.
    static void patientRun(MGeneratorThreadController& controller, bool allowRetry)
    {
        controller.setStallTimeout(kPatientStallTimeout);
        MGenerateProgress::run(controller, allowRetry);
    }
    static constexpr qint64 kPatientStallTimeout = 120000;
    ScopedSeam<std::function<void(MGeneratorThreadController&, bool)>> documentRuns { MDocument::generationRunner,
        patientRun };
    ScopedSeam<std::function<void(MRegenerateThreadController&)>> setRuns { MGenerator::regenerateWithProgress,
        [](MRegenerateThreadController& c) { patientRun(c, true); } };
};

TEST_P(TopicsThroughTheWindow, EachTopicIsAddedPrintedWithItsKeySavedAndReopened)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    Teacher teacher;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    // Each topic twice: as the dialog first shows it, then with its Hard preset.
    for (bool hard : { false, true }) {
        teacher.hard = hard;
        for (const char* name : walkTopics()) {
            ASSERT_NE(findRuntimeClass(CString(name)), nullptr) << name << " is registered";
            const QString title = catalogueTitle(name);
            ASSERT_FALSE(title.isEmpty()) << name << " is in the catalogue";
            std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(title, CString(name)));
            window.on_listWidget_itemActivated(item.get());
        }
    }
    const QList<const char*> names = walkTopics();
    const int topics = static_cast<int>(names.size());
    ASSERT_EQ(doc.questionSetCount(), 2 * topics);
    QStringList directions;
    QStringList freeAnswers;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        EXPECT_EQ(set->getClassName(), CString(names[i % topics]));
        EXPECT_EQ(set->questionCount(), questionsExpected(names[i % topics], i >= topics)) << names[i % topics];
        directions << set->directions().ToQString();
        // Whole-number answers of free-response questions, and answers written as digits
        // (with or without a point), as the key writes them.
        static const QRegularExpression decimalDigits(QStringLiteral("^\\d+(\\.\\d+)?$"));
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            if (q->answerFormat() != MQuestion::FreeResponse)
                continue;
            const MExpression* answer = q->choice(q->answerIndex()).singleExpression();
            const QString written = q->choice(q->answerIndex()).toInputText().ToQString();
            int value = 0;
            if (answer && answer->asInteger(value))
                freeAnswers << QStringLiteral("%1)%2").arg(q->number()).arg(value);
            else if (!answer && decimalDigits.match(written).hasMatch())
                freeAnswers << QStringLiteral("%1)%2").arg(q->number()).arg(written);
        }
    }
    // Not every walk has whole-number answers (points, comparisons, expressions); the walks
    // that do check them in the key below.

    // The answer key after the worksheet, and a picture of each page for a person to look at.
    const QString text = printedText(window, 0, 0, walkName(QStringLiteral("generators-topics")) + QStringLiteral("-page"));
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

    // What each question says in words, for readers who cannot see the page.
    QStringList spoken;
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        for (int k = 0; k < doc.questionSetAt(i)->questionCount(); ++k)
            spoken << spokenTexts(*doc.questionSetAt(i)->questionAt(k));
    }

    // Saved and reopened: every set comes back byte for byte, and every question says what it
    // said before.
    const QString path = QDir(testTempDir()).filePath(walkName(QStringLiteral("topics")) + QStringLiteral(".zv-qg6"));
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
                << names[i % topics] << ", question " << k + 1;
        }
    }
    EXPECT_EQ(n, spoken.size());
}

// Whether the walks draw every topic's dialog, light and dark, and its printed pages into
// pictures for a person to look at (ZV_TOPIC_PICTURES=1): hundreds of files, so not in the
// test command, which checks the same drawings without keeping them.
bool picturesAsked()
{
    static const bool asked = qEnvironmentVariableIntValue("ZV_TOPIC_PICTURES") > 0;
    return asked;
}

// A word of a printed page as poppler reads it, in points from the page's top left.
struct PrintedWord
{
    int page = 0;
    QRectF box;
    QString text;
};

// The words of every page of the PDF, and each page's size.
QList<PrintedWord> printedWords(const QString& pdf, QList<QSizeF>& pages)
{
    const QString html = runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    QList<PrintedWord> words;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (const auto m = pageTag.match(line); m.hasMatch()) {
            pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        } else if (const auto w = wordTag.match(line); w.hasMatch() && !pages.isEmpty()) {
            const QPointF low(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF high(w.captured(3).toDouble(), w.captured(4).toDouble());
            words << PrintedWord { static_cast<int>(pages.size()), QRectF(low, high), w.captured(5) };
        }
    }
    return words;
}

// Every word of the printed pages lies on its page, and no word is printed over another: two
// words may touch (a fraction's parts, an exponent beside its base), but none covers a third
// of the other's height across a third of the narrower one's width.
void expectWordsApartAndOnThePage(const QString& pdf, const QString& what)
{
    QList<QSizeF> pages;
    const QList<PrintedWord> words = printedWords(pdf, pages);
    EXPECT_FALSE(words.isEmpty()) << what.toStdString();
    QHash<int, QList<const PrintedWord*>> byPage;
    for (const PrintedWord& w : words) {
        const QRectF page(QPointF(0, 0), pages.value(w.page - 1));
        EXPECT_TRUE(page.contains(w.box)) << what.toStdString() << ", page " << w.page << ": \"" << w.text.toStdString()
                                          << "\" lies off the page";
        byPage[w.page] << &w;
    }
    for (const QList<const PrintedWord*>& onPage : byPage) {
        for (qsizetype i = 0; i < onPage.size(); ++i) {
            for (qsizetype k = i + 1; k < onPage.size(); ++k) {
                const QRectF a = onPage[i]->box, b = onPage[k]->box;
                const QRectF both = a & b;
                // The font's own kerning tucks a digit under a minus sign's box by up to a point
                // or two, so only a cover of a third of the narrower word counts.
                if (both.width() <= std::max(1.0, std::min(a.width(), b.width()) / 3)
                    || both.height() <= std::min(a.height(), b.height()) / 3)
                    continue;
                ADD_FAILURE() << what.toStdString() << ", page " << onPage[i]->page << ": \""
                              << onPage[i]->text.toStdString() << "\" and \"" << onPage[k]->text.toStdString()
                              << "\" are printed over each other";
            }
        }
    }
}

// Each topic alone, a set of free-response and a set of multiple-choice questions with its
// first settings, printed with the answer key and with the answers in context: poppler reads
// every page without a word, and no word lies off its page or over another.
TEST_P(TopicsThroughTheWindow, EachTopicPrintsAPdfThatReadsCleanly)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    Teacher teacher;
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(std::ref(teacher)));
    for (const char* name : walkTopics()) {
        doc.reset();
        std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(catalogueTitle(name), CString(name)));
        teacher.shown = 0;
        window.on_listWidget_itemActivated(item.get());
        window.on_listWidget_itemActivated(item.get());
        ASSERT_EQ(doc.questionSetCount(), 2) << name;
        const QString sheet = printToPdf(window, 0, 0, QStringLiteral("%1.pdf").arg(QLatin1String(name)));
        ASSERT_FALSE(sheet.isEmpty()) << name;
        expectWordsApartAndOnThePage(sheet, QStringLiteral("%1, answer sheet").arg(QLatin1String(name)));
        const QString inContext = printToPdf(window, 0, 2, QStringLiteral("%1-in-context.pdf").arg(QLatin1String(name)));
        ASSERT_FALSE(inContext.isEmpty()) << name;
        expectWordsApartAndOnThePage(inContext, QStringLiteral("%1, answers in context").arg(QLatin1String(name)));
        if (picturesAsked()) {
            for (const QString& pdf : { sheet, inContext })
                runPoppler(QStringLiteral("pdftoppm"),
                    { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                        QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("look-page-") + QFileInfo(pdf).completeBaseName()) });
        }
    }
}

// The non-white pixels of a picture: how many, and the box around them (empty when none).
QRect inkOf(const QImage& picture, qsizetype& count)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The box grows by its four edges, not by a rectangle a pixel: every sample of every walk
    // passes here pixel by pixel.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return count ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

// The sample as a page prints it, numbered, on a sheet with room far beyond its laid-out box.
QImage sampleOnWideSheet(MExpQuestion& sample)
{
    constexpr int kRoom = 200;
    MIntSize size;
    {
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        sample.printQuestion(size, measuring, MIntPoint(0, 0), true, true, false);
    }
    QImage sheet(size.cx / 15 + 2 * kRoom, size.cy / 15 + 2 * kRoom, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    MDrawContext dc(&sheet);
    dc.setTwipsMapping(0, 1.0);
    MIntPoint origin(kRoom, kRoom);
    dc.deviceToLogical(origin);
    MIntSize drawn;
    sample.printQuestion(drawn, dc, origin, false, true, false);
    dc.end();
    return sheet;
}

// Every sample the dialog shows can be seen whole without scrolling sideways: the preview
// is never wider than its pane, the vertical scroll range reaches all of it, and each sample's
// place holds all the ink the sample prints, scaled down as a print preview would when the
// sample is wider than the pane.
void expectSamplesWhole(MQueryOptionsDialog* dialog, const QString& pass)
{
    auto* area = widget<QScrollArea>(dialog, "preview");
    MPreviewWidget* preview = dialog->preview();
    ASSERT_TRUE(area && preview);
    // The new samples' layout requests are posted events, with no timer behind them: handing
    // them out settles the pane without waiting on the clock. A scroll bar that comes with
    // the new height narrows the viewport, and the preview follows in a later round of
    // posted events: the pane is read once a round changes nothing.
    QSize viewport;
    for (int round = 0; round < 8; ++round) {
        const QSize before[] = { area->viewport()->size(), preview->size() };
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        viewport = area->viewport()->size();
        if (round > 0 && before[0] == viewport && before[1] == preview->size())
            break;
    }
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << pass.toStdString() << ": no sideways scrolling";
    EXPECT_LE(preview->width(), viewport.width()) << pass.toStdString();
    EXPECT_GE(area->verticalScrollBar()->maximum(), preview->height() - viewport.height()) << pass.toStdString();
    const QImage shown = preview->grab().toImage();
    for (int slot = 0; slot < dialog->sampleCount(); ++slot) {
        MExpQuestion* sample = dialog->sample(slot);
        ASSERT_NE(sample, nullptr) << pass.toStdString() << " sample " << slot + 1;
        MQuestionWidget* holder = preview->questionWidget(slot);
        EXPECT_LE(holder->geometry().right(), viewport.width()) << pass.toStdString() << " sample " << slot + 1;
        qsizetype printed = 0;
        const QRect printedBox = inkOf(sampleOnWideSheet(*sample), printed);
        const QRect place = holder->geometry() & preview->rect();
        qsizetype visible = 0;
        const QRect visibleBox = inkOf(shown.copy(place), visible);
        const double scale = holder->isScaled() ? double(holder->width()) / holder->naturalSize().width() : 1.0;
        if (!holder->isScaled())
            EXPECT_GE(visible, printed * 99 / 100) << pass.toStdString() << " sample " << slot + 1;
        EXPECT_GE(visibleBox.width(), printedBox.width() * scale - 2) << pass.toStdString() << " sample " << slot + 1;
        EXPECT_GE(visibleBox.height(), printedBox.height() * scale - 2) << pass.toStdString() << " sample " << slot + 1;
    }
}

// How many pixels stand out from the picture's most common colour (its ground) by more than
// a third of the range of grey: the ink a reader can make out.
qsizetype inkStandingOut(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Counted by runs of one colour: a picture is mostly long runs of its ground, and a hash
    // look-up a pixel was most of this check's time.
    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            const QRgb colour = row[x] & 0xFFFFFFu;
            int end = x + 1;
            while (end < image.width() && (row[end] & 0xFFFFFFu) == colour)
                ++end;
            counts[colour] += end - x;
            x = end;
        }
    }
    QRgb ground = 0;
    qsizetype most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // Contrast is judged against the ground's own lightness: the dark scheme's paper is a
    // little dimmer, and a sample scaled down to fit its screen draws thin lines in greys.
    const int least = 85 * std::max(1, qGray(ground)) / 255;
    qsizetype standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (std::abs(qGray(it.key()) - qGray(ground)) > least)
            standing += it.value();
    }
    return standing;
}

// The dark colour scheme while it lives, the light one after.
struct DarkScheme
{
    DarkScheme()
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Dark);
        QCoreApplication::processEvents();
    }
    ~DarkScheme()
    {
        ZQt::setColorScheme(ZQt::ColorScheme::Light);
        QCoreApplication::processEvents();
    }
    DarkScheme(const DarkScheme&) = delete;
    DarkScheme& operator=(const DarkScheme&) = delete;
};

// The dialogs of a walk, light beside dark, one topic a row under its class name, scaled so
// that a person sees a walk at a glance and zooms into the single pictures.
QImage contactSheet(const QList<std::pair<QString, std::pair<QImage, QImage>>>& rows)
{
    constexpr int kWidth = 760;
    constexpr int kCaption = 22;
    QList<int> heights;
    int total = 0;
    for (const auto& row : rows) {
        const QSize light = row.second.first.size();
        const int h = light.isEmpty() ? 0 : light.height() * kWidth / light.width();
        heights << h;
        total += h + kCaption + 8;
    }
    QImage sheet(2 * kWidth + 12, std::max(total, 1), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, y, 2 * kWidth, kCaption), Qt::AlignLeft | Qt::AlignVCenter, rows[i].first);
        y += kCaption;
        painter.drawImage(QRect(0, y, kWidth, heights[i]), rows[i].second.first);
        painter.drawImage(QRect(kWidth + 12, y, kWidth, heights[i]), rows[i].second.second);
        y += heights[i] + 8;
    }
    painter.end();
    return sheet;
}

// Each topic's options dialog shows its samples whole, however wide or tall they are: as the
// dialog first opens (in the light and in the dark colour scheme, where the samples stay as
// readable as in the light one), with the Hard preset and as multiple choice. The first view
// of each is saved for a person to look at; with ZV_TOPIC_PICTURES=1 the dark one too, and
// the walk's dialogs side by side on one sheet.
TEST_P(TopicsThroughTheWindow, EachDialogShowsItsSamplesWhole)
{
    QList<std::pair<QString, std::pair<QImage, QImage>>> sheetRows;
    for (const char* name : walkTopics()) {
        const CRuntimeClass* topic = findRuntimeClass(CString(name));
        ASSERT_NE(topic, nullptr) << name;
        std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(topic->CreateObject()));
        ASSERT_NE(set, nullptr) << name;
        auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog());
        ASSERT_NE(dialog, nullptr) << name;
        set->optionsToDialog();
        showAndExpose(dialog);
        ASSERT_TRUE(waitForSamplesOf(dialog)) << name;
        expectSamplesWhole(dialog, QLatin1String(name));
        const QImage light = dialog->grab().toImage();
        EXPECT_TRUE(saveSheet(light, QStringLiteral("generators-dialog-%1.png").arg(QLatin1String(name))));
        const qsizetype lightInk = inkStandingOut(dialog->preview()->grab().toImage());
        {
            DarkScheme dark;
            ASSERT_TRUE(waitForSamplesOf(dialog)) << name;
            expectSamplesWhole(dialog, QStringLiteral("%1, dark").arg(QLatin1String(name)));
            EXPECT_GE(inkStandingOut(dialog->preview()->grab().toImage()), lightInk * 2 / 3)
                << name << ": the samples are as readable in the dark colour scheme as in the light";
            const QImage darkPicture = dialog->grab().toImage();
            if (picturesAsked()) {
                EXPECT_TRUE(
                    saveSheet(darkPicture, QStringLiteral("look-dialog-dark-%1.png").arg(QLatin1String(name))));
                sheetRows.append({ QLatin1String(name), { light, darkPicture } });
            }
        }
        ASSERT_TRUE(waitForSamplesOf(dialog)) << name;

        QTest::mouseClick(widget<QPushButton>(dialog, "hard"), Qt::LeftButton);
        ASSERT_TRUE(waitForSamplesOf(dialog)) << name;
        expectSamplesWhole(dialog, QStringLiteral("%1, Hard").arg(QLatin1String(name)));
        EXPECT_TRUE(
            saveSheet(dialog->grab().toImage(), QStringLiteral("generators-dialog-hard-%1.png").arg(QLatin1String(name))));

        QTest::mouseClick(widget<QPushButton>(dialog, "easy"), Qt::LeftButton);
        ASSERT_TRUE(waitForSamplesOf(dialog)) << name;
        clickIndicator(widget<QRadioButton>(dialog, "multipleChoice"));
        ASSERT_TRUE(waitForSamplesOf(dialog)) << name;
        expectSamplesWhole(dialog, QStringLiteral("%1, multiple choice").arg(QLatin1String(name)));
        dialog->hide();
    }
    if (picturesAsked())
        EXPECT_TRUE(saveSheet(contactSheet(sheetRows), walkName(QStringLiteral("look-dialogs")) + QStringLiteral(".png")));
}

// A new set's dialog starts with an empty quantity and keeps it empty while the teacher
// changes options, with OK and Add & Continue unavailable until a count is typed; the next
// dialog of Add & Continue and the dialog of an existing set show the set's count, selected.
TEST_P(TopicsThroughTheWindow, ANewSetsQuantityStartsEmptyAndAnExistingSetsShowsItsCount)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    int calls = 0;
    QStringList shownCounts;
    const auto teacher = [&](QDialog* d) {
        auto* quantity = widget<QLineEdit>(d, "quantity");
        auto* ok = widget<QPushButton>(d, "ok");
        auto* addContinue = widget<QPushButton>(d, "addContinue");
        showAndExpose(d);
        EXPECT_TRUE(waitForSamplesOf(d));
        if (calls++ % 2 == 1) {
            // The dialog that Add & Continue opens for the next set.
            shownCounts << quantity->text() + QLatin1Char('/') + quantity->selectedText();
            QTest::mouseClick(widget<QPushButton>(d, "cancel"), Qt::LeftButton);
            return d->result();
        }
        const QString title = d->windowTitle();
        EXPECT_EQ(quantity->text(), QString()) << title.toStdString() << ": a new set";
        QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
        EXPECT_TRUE(waitForSamplesOf(d));
        clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
        EXPECT_TRUE(waitForSamplesOf(d));
        EXPECT_EQ(quantity->text(), QString()) << title.toStdString() << ": after changed options";
        EXPECT_FALSE(ok->isEnabled()) << title.toStdString();
        EXPECT_FALSE(addContinue->isEnabled()) << title.toStdString();
        QTest::keyClick(quantity, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << title.toStdString() << ": Return with no count closes nothing";
        QTest::keyClicks(quantity, QStringLiteral("3"));
        EXPECT_TRUE(ok->isEnabled()) << title.toStdString();
        QTest::mouseClick(addContinue, Qt::LeftButton);
        return d->result();
    };
    ScopedSeam seam(DialogSeams::exec, std::function<int(QDialog*)>(teacher));
    for (const char* name : walkTopics()) {
        std::unique_ptr<QListWidgetItem> item(window.makeTopicItem(catalogueTitle(name), CString(name)));
        window.on_listWidget_itemActivated(item.get());
    }
    const QList<const char*> names = walkTopics();
    const int topics = static_cast<int>(names.size());
    ASSERT_EQ(doc.questionSetCount(), topics);
    EXPECT_EQ(shownCounts, QStringList(topics, QStringLiteral("3/3")));
    for (int i = 0; i < topics; ++i)
        EXPECT_EQ(doc.questionSetAt(i)->questionCount(), 3) << names[i];

    // Editing a set: its own count, selected.
    calls = 1;
    shownCounts.clear();
    EXPECT_FALSE(doc.editQuestionSet(doc.questionSetAt(0)));
    EXPECT_EQ(shownCounts, QStringList { QStringLiteral("3/3") });
}

INSTANTIATE_TEST_SUITE_P(Walks, TopicsThroughTheWindow, testing::Range(0, kWindowWalks));

// The options dialogs' samples of word problems wrap their words at the preview pane's width
// instead of the page's, so that they are shown at their printed size rather than scaled
// down; the page keeps its own width for everything printed.
// On a fresh window's document, with its page and margins.
class SampleWrap : public FileWindowTest
{
};

TEST_F(SampleWrap, WordProblemsWrapAtThePanesWidth)
{
    constexpr int kTwipsPerPixel = 15;
    const MDocument& doc = theGlobalObject.document();
    // One topic stands for all: the limit is the document's, which every topic wraps at.
    for (const char* name : { "MRatiosEquivalentGenerator" }) {
        SCOPED_TRACE(name);
        const CRuntimeClass* topic = findRuntimeClass(CString(name));
        ASSERT_NE(topic, nullptr);
        std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(topic->CreateObject()));
        ASSERT_NE(set, nullptr);
        auto* dialog = dynamic_cast<MQueryOptionsDialog*>(set->optionsDialog());
        ASSERT_NE(dialog, nullptr);
        set->optionsToDialog();
        showAndExpose(dialog);
        ASSERT_TRUE(waitForSamplesOf(dialog));
        // As narrow as the dialog goes: the pane is then well narrower than the page's text.
        dialog->resize(dialog->minimumSizeHint().width(), dialog->height());
        QCoreApplication::processEvents();
        MPreviewWidget* preview = dialog->preview();
        ASSERT_LT(preview->insideWidth() * kTwipsPerPixel, doc.pageDrawingWidth());
        emit dialog->findChild<QLabel*>(QStringLiteral("moreExamples"))->linkActivated(QString());
        ASSERT_TRUE(waitForSamplesOf(dialog));
        for (int slot = 0; slot < dialog->sampleCount(); ++slot) {
            MExpQuestion* sample = dialog->sample(slot);
            ASSERT_NE(sample, nullptr);
            EXPECT_FALSE(preview->questionWidget(slot)->isScaled()) << "sample " << slot + 1;
            EXPECT_GE(sample->getQuestion().lineCount(), 2) << "sample " << slot + 1;
        }
        dialog->hide();
    }
}

// The limit holds the widths on its own thread while it lives, and no other thread's.
TEST_F(SampleWrap, TheLimitIsTheThreadsOwnAndEnds)
{
    const MDocument& doc = theGlobalObject.document();
    const int page = doc.pageDrawingWidth();
    const int column = doc.columnDrawingWidth();
    ASSERT_GT(column, 3000);
    int elsewhere = 0;
    {
        const MDocument::TextWidthLimit limit(3000);
        EXPECT_EQ(doc.pageDrawingWidth(), 3000);
        EXPECT_EQ(doc.columnDrawingWidth(), 3000);
        {
            // A wider limit never widens the page.
            const MDocument::TextWidthLimit wide(page + 5000);
            EXPECT_EQ(doc.pageDrawingWidth(), page);
        }
        EXPECT_EQ(doc.pageDrawingWidth(), 3000);
        std::thread other([&] { elsewhere = doc.pageDrawingWidth(); });
        other.join();
    }
    EXPECT_EQ(elsewhere, page);
    EXPECT_EQ(doc.pageDrawingWidth(), page);
    EXPECT_EQ(doc.columnDrawingWidth(), column);
}


} // namespace

/*
 * Drives the one application-wide document for tests: the fixture resets it around each test,
 * fills it with generated sum questions, and renders its pages to pictures. Since that document
 * outlives every test, preferences, observers and contents must be put in a known state before
 * use.
 */
#include "tests/document/assignment/DocumentTestSupport.h"

#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <cmath>

namespace zvtest {

void TextRecorder::drawTextAt(MDrawContext& context, const QPointF& point, const QString& text)
{
    // Maps the point through the context's current transform, so texts drawn under different
    // transforms share one coordinate system; rounds to the nearest integer.
    const QPointF p = context.transform().map(point);
    texts.append({ int(std::lround(p.x())), int(std::lround(p.y())), text });
}

const TextRecorder::Text* TextRecorder::find(const QString& part) const
{
    for (const Text& t : texts) {
        if (t.text.contains(part))
            return &t;
    }
    return nullptr;
}

void DocumentTest::SetUp()
{
    MPreferences& p = theGlobalObject.preferences;
    p.DefaultPageSize = 0;
    p.DefaultPageOrientation = 0;
    p.Left = 720;
    p.Top = 720;
    p.Right = 720;
    p.Bottom = 720;
    p.TightLayout = 0;
    p.PageNum = 1;
    doc().reset();
    doc().markChanged(false);
    doc().changedObservers.clear();
    doc().pageSetupObservers.clear();
}

void DocumentTest::TearDown()
{
    // Observers go before the reset, so none that a test registered can be called during it.
    doc().changedObservers.clear();
    doc().pageSetupObservers.clear();
    doc().reset();
}

MDocument& DocumentTest::doc() { return theGlobalObject.document(); }

SumGenerator* DocumentTest::addSet(int count, const char* directions)
{
    auto* set = new SumGenerator;
    doc().questionSets.AddTail(set);
    // Refused questions are deleted here, accepted ones stay with the set. The guard caps the
    // tries, 150 for a count of 3, so a set that cannot fill fails the check below instead of
    // looping forever.
    for (int guard = 0; set->questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        if (!set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    set->setGeneratedDirections(directions);
    set->setAnswersRevealed(doc().answersRevealed());
    doc().renumber();
    return set;
}

bool savePagePicture(MDocument& doc, int page, const QString& name)
{
    const MIntSize size = doc.pageSizeTwips();
    // At 1440 twips to the inch, a Letter page of 12240 by 15840 twips becomes 816 by 1056 pixels.
    QImage picture(size.cx * 96 / 1440, size.cy * 96 / 1440, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(int(96 / 0.0254));
    picture.setDotsPerMeterY(int(96 / 0.0254));
    picture.fill(Qt::white);
    {
        MDrawContext dc(&picture);
        dc.setTwipsMapping(0, 1.0);
        doc.renderPage(dc, page, false, true, nullptr);
        dc.end();
    }
    return saveSheet(picture, name);
}

} // namespace zvtest

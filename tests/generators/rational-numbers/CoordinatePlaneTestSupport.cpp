/*
 * Reads made questions back from their marked-up text and figures, and controls the document page
 * they are laid out on. The text readers match the exact markup that delimitedText gives, so a
 * change of that markup shows up here as missing pairs or letters. DocumentPage changes the one
 * global MDocument for the length of a scope, and namedPointFaultAtPageWidths uses it to try a set
 * in several column widths. saveQuestionSheet takes the page in force when it is called, so a
 * caller who needs a certain page puts up a DocumentPage first.
 */
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MRestartGenerator.h"
#include "document/assignment/MDocument.h"
#include "figures/MPolygon.h"
#include "graphs/MMathList.h"
#include "tests/graphs/WrappedLinesSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPageSize>
#include <cmath>
#include <memory>

namespace zvtest {

QList<QPoint> pairsInText(const MMathList& list)
{
    // The math delimiters are part of the pattern: "\((-3,4)\)" gives (-3, 4), while a pair with a
    // space after the comma, or with other math inside the same delimiters, is passed over.
    static const QRegularExpression pair(QStringLiteral("\\\\\\(\\((-?\\d+),(-?\\d+)\\)\\\\\\)"));
    QList<QPoint> points;
    const QString text = QString::fromUtf8(list.delimitedText(0).data());
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        points.append(QPoint(m.captured(1).toInt(), m.captured(2).toInt()));
    }
    return points;
}

QString italicLettersInText(const MMathList& list)
{
    // Matches one capital that fills its italic run, so an italic word or a small italic letter
    // adds nothing.
    static const QRegularExpression letter(QStringLiteral("font-style:italic\">([A-Z])<"));
    QString letters;
    const QString text = QString::fromUtf8(list.delimitedText(0).data());
    for (auto it = letter.globalMatch(text); it.hasNext();)
        letters += it.next().captured(1);
    return letters;
}

QString shownText(const MMathList& list)
{
    QString text = QString::fromUtf8(list.delimitedText(0).data());
    // Line breaks become spaces before the tags go; otherwise the last word of one line would join
    // the first word of the next.
    text.replace(QStringLiteral("</L><L>"), QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.remove(QStringLiteral("\\("));
    text.remove(QStringLiteral("\\)"));
    return text;
}

namespace {
// Searches depth first in element order, so a polygon inside an earlier group is found before one
// that stands later at the top level.
const MPolygon* findPolygon(const MShape& figure)
{
    for (ListPosition pos = figure.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<CObject*>(pos->data);
        if (auto* polygon = dynamic_cast<const MPolygon*>(e))
            return polygon;
        if (auto* shape = dynamic_cast<const MShape*>(e))
            if (const MPolygon* inner = findPolygon(*shape))
                return inner;
    }
    return nullptr;
}
} // namespace

bool polygonVertices(const MShape& figure, double unitsPerTwip, QList<QPoint>& vertices)
{
    const MPolygon* polygon = findPolygon(figure);
    if (!polygon)
        return false;
    // Cleared only once a polygon is found: on a false return the caller's list keeps what it
    // held.
    vertices.clear();
    for (int i = 1; i <= polygon->count; ++i) {
        const MPoint v = polygon->vertex(i);
        // Rounding takes up the small error of the twip positions. At 10 / 2880 units per twip, x
        // = 863 gives 2.997 and so 3, where plain truncation would give 2.
        vertices.append(QPoint(int(std::lround(v.x * unitsPerTwip)), int(std::lround(v.y * unitsPerTwip))));
    }
    return true;
}

void fillSet(MGenerator& set, int count)
{
    // At most 50 tries per wanted question, so a set that keeps refusing its own questions ends
    // the loop with fewer than count instead of hanging. A refused question still belongs to this
    // loop and is deleted here.
    for (int guard = 0; set.questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set.generateQuestion();
        if (q && !set.acceptQuestion(q))
            delete q;
    }
}

// The initializers read the current settings before the body changes them; that order is what lets
// the destructor put them back.
DocumentPage::DocumentPage(int sizeId, int orientation, int margin)
    : m_sizeId(theGlobalObject.document().pageSizeId())
    , m_orientation(theGlobalObject.document().orientation())
    , m_margins(theGlobalObject.document().desiredMargins())
{
    set(sizeId, orientation, margin);
}

DocumentPage::~DocumentPage()
{
    MDocument& document = theGlobalObject.document();
    document.setPageSizeCode(m_sizeId);
    document.setOrientation(m_orientation);
    document.setDesiredMargins(m_margins);
    document.updatePageSize();
}

void DocumentPage::set(int sizeId, int orientation, int margin)
{
    MDocument& document = theGlobalObject.document();
    document.setPageSizeCode(sizeId);
    document.setOrientation(orientation);
    document.setDesiredMargins(MIntRect(margin, margin, margin, margin));
    document.updatePageSize();
}

QString namedPointFaultAtPageWidths(MRestartGenerator& set, int questionsPerPage)
{
    struct Page
    {
        int sizeId;
        int orientation;
        int margin;
    };
    const Page pages[] = { { QPageSize::Letter, 0, 3000 }, { QPageSize::Letter, 0, 1440 }, { QPageSize::A4, 0, 720 },
        { QPageSize::Letter, 1, 720 }, { QPageSize::Legal, 1, 360 } };
    DocumentPage page(pages[0].sizeId, pages[0].orientation, pages[0].margin);
    QString fault;
    // Remembers whether any text took more than one line. Without this, a run of short texts would
    // pass although no line break had been tested.
    bool wrapped = false;
    for (const Page& p : pages) {
        page.set(p.sizeId, p.orientation, p.margin);
        const int width = theGlobalObject.document().columnDrawingWidth();
        // The first fault also stops the questions of the pages that follow, so the fault returned
        // is the earliest one.
        for (int i = 0; i < questionsPerPage && fault.isEmpty(); ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            if (!q) {
                fault = QStringLiteral("no question was made");
                break;
            }
            const QStringList lines = wrappedLineTexts(q->getQuestion());
            wrapped = wrapped || lines.size() > 1;
            QString cut = namedPointCut(lines);
            if (cut.isEmpty() && widestLineWidth(q->getQuestion()) > width)
                cut = QStringLiteral("a line is wider than the column: ") + lines.join(QStringLiteral(" | "));
            if (!cut.isEmpty())
                fault = QStringLiteral("in a column %1 twips wide, %2").arg(width).arg(cut);
        }
    }
    if (fault.isEmpty() && !wrapped)
        fault = QStringLiteral("no text was wrapped");
    return fault;
}

bool saveQuestionSheet(const QList<MExpQuestion*>& questions, const QString& fileName)
{
    const MDocument& document = theGlobalObject.document();
    const int left = document.desiredMargins().left;
    const int gap = 400;
    // Runs twice, first to measure and then to draw, so that both passes step down the sheet
    // alike. Tops are negative twips going down: with gap 400 and three blocks 1000 high, top goes
    // -400, -1800, -3200, -5000, and the height returned is 5000.
    const auto lay = [&](MDrawContext& dc, bool measureOnly) {
        int top = -gap;
        int number = 0;
        for (MExpQuestion* q : questions) {
            q->setNumber(++number);
            for (const bool revealed : { false, true }) {
                q->setAnswersRevealed(revealed);
                MIntSize size;
                q->printQuestion(size, dc, MIntPoint(left, top), measureOnly, true, false);
                top -= size.cy + gap;
            }
            MIntSize size;
            q->printAnswer(size, dc, MIntPoint(left, top), measureOnly);
            top -= size.cy + 2 * gap;
            q->setAnswersRevealed(false);
        }
        return -top;
    };
    MDrawContext measure;
    measure.setTwipsMapping(0, 1.0);
    const int height = lay(measure, true);
    // 1440 twips and 96 pixels make an inch, so 15 twips make a pixel: a page 12240 twips wide
    // becomes 816 pixels.
    const double pixelsPerTwip = 96.0 / 1440;
    const int pageWidth = document.pageSizeTwips().cx;
    QImage page(int(pageWidth * pixelsPerTwip), int(height * pixelsPerTwip), QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(int(96 / 0.0254));
    page.setDotsPerMeterY(int(96 / 0.0254));
    page.fill(Qt::white);
    {
        // The block ends this painter before the drawing context opens on the same image, as a
        // paint device takes one active painter at a time.
        QPainter marks(&page);
        marks.setPen(Qt::lightGray);
        const int edge = int((left + document.printableSize().cx / 2) * pixelsPerTwip);
        marks.drawLine(edge, 0, edge, page.height());
    }
    MDrawContext dc(&page);
    dc.setTwipsMapping(0, 1.0);
    lay(dc, false);
    dc.end();
    return page.save(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/') + fileName);
}

} // namespace zvtest

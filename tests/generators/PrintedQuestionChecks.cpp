#include "tests/generators/PrintedQuestionChecks.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/TextMeasure.h"
#include "core/export/ZvClipboard.h"
#include "core/util/MGlobalObject.h"
#include "document/layout/MPageCursor.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "tests/support/RecordingClipboard.h"
#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <algorithm>
#include <memory>

namespace zvtest {

namespace {

// A twip is a fifteenth of a pixel at 96 dpi, the scale these checks draw at.
constexpr double kTwipsPerPixel = 15.0;
constexpr int kRoom = 96;

// The question drawn as the page draws it, its top-left an inch in from the canvas'
// top-left corner; the laid-out size in twips goes to `size`.
QImage drawnAsPrinted(MExpQuestion& q, MIntSize& size, bool showNumber)
{
    {
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        q.printQuestion(size, measuring, MIntPoint(0, 0), true, showNumber, false);
    }
    const int width = int(size.cx / kTwipsPerPixel) + 2 * kRoom + 600;
    const int height = int(size.cy / kTwipsPerPixel) + 2 * kRoom;
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    MDrawContext dc(&canvas);
    dc.setTwipsMapping(0, 1.0);
    MIntPoint origin(kRoom, kRoom);
    dc.deviceToLogical(origin);
    MIntSize drawn;
    q.printQuestion(drawn, dc, origin, false, showNumber, false);
    return canvas;
}

bool opaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!std::all_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

// The ink of a picture on white: the blank bands at its edges.
void whiteMargins(const QImage& image, int& top, int& bottom, int& left, int& right)
{
    imageInkMargins(image.convertToFormat(QImage::Format_ARGB32), top, bottom, left, right, 0xFFFFFFFFu);
}

} // namespace

QStringList answerInContextColumnFaults(MExpQuestion& question)
{
    QStringList faults;
    MDocument& doc = theGlobalObject.document();
    const int columnsBefore = doc.columnCount();
    const int formatBefore = question.answerFormat();
    const bool revealedBefore = question.answersRevealed();
    question.setAnswerFormat(MQuestion::FreeResponse);
    const int usable = doc.makePageCursor().usableWidth();
    // The column counts a document offers.
    for (int columns : { 1, 2 }) {
        doc.setColumnCount(columns);
        // The answer is judged by what it adds: the question's own figures are read elsewhere.
        int inkRight[2] = { 0, 0 };
        int columnRight = 0;
        for (int revealed : { 0, 1 }) {
            question.setAnswersRevealed(revealed);
            question.clearLayoutCache();
            MIntSize size;
            const QImage drawn = drawnAsPrinted(question, size, true);
            // As the page cursor deals out columns: as many of the question's width as fit.
            const int step = usable / std::max(1, usable / std::max(1, size.cx));
            int top = 0, bottom = 0, left = 0, right = 0;
            imageInkMargins(drawn, top, bottom, left, right, 0);
            inkRight[revealed] = top < drawn.height() ? drawn.width() - right : 0;
            columnRight = kRoom + int(step / kTwipsPerPixel) + 1;
        }
        // A question figure that runs past its column is that figure's fault; the answer's
        // labels drawn on it may reach a pixel or two further, no more.
        const int allowed = std::max(columnRight, inkRight[0] > columnRight ? inkRight[0] + 2 : 0);
        if (inkRight[1] > allowed)
            faults << QStringLiteral("answer in context, %1 column(s): ink %2 px beyond its column")
                          .arg(columns)
                          .arg(inkRight[1] - allowed);
    }
    doc.setColumnCount(columnsBefore);
    question.setAnswerFormat(formatBefore);
    question.setAnswersRevealed(revealedBefore ? 1 : 0);
    question.clearLayoutCache();
    return faults;
}

QStringList exportedPictureFaults(MExpQuestion& question)
{
    QStringList faults;
    RecordingClipboard clipboard;
    if (!question.copyPictureToClipboard(100) || !clipboard.last)
        return { QStringLiteral("no picture was copied") };
    const QMimeData& data = *clipboard.last;
    const QImage picture = qvariant_cast<QImage>(data.imageData());
    const QImage png = QImage::fromData(data.data(pngMimeType()), "PNG");
    if (picture.isNull() || png.isNull())
        return { QStringLiteral("a format is missing") };
    if (!opaque(picture) || !opaque(png))
        faults << QStringLiteral("the copied picture is not opaque");
    int top = 0, bottom = 0, left = 0, right = 0;
    whiteMargins(picture, top, bottom, left, right);
    if (top < 2 || bottom < 2 || left < 2 || right < 2)
        faults << QStringLiteral("the copied picture's ink meets its border (%1 %2 %3 %4 px)")
                      .arg(top)
                      .arg(right)
                      .arg(bottom)
                      .arg(left);
    // The same ink as the printed form: the same size, so the same layout of its choices.
    MIntSize size;
    const QImage drawn = drawnAsPrinted(question, size, false);
    QImage printed(drawn.size(), QImage::Format_ARGB32);
    printed.fill(Qt::white);
    {
        // Over white, as the copy is, so that the faintest edge pixels count alike in both.
        QPainter painter(&printed);
        painter.drawImage(0, 0, drawn);
    }
    int pt = 0, pb = 0, pl = 0, pr = 0;
    whiteMargins(printed, pt, pb, pl, pr);
    const QSize printedInk(printed.width() - pl - pr, printed.height() - pt - pb);
    const QSize copiedInk(picture.width() - left - right, picture.height() - top - bottom);

    if (std::abs(printedInk.width() - copiedInk.width()) > 2 || std::abs(printedInk.height() - copiedInk.height()) > 2)
        faults << QStringLiteral("the copied picture is %1 × %2 px of ink, the printed form %3 × %4")
                      .arg(copiedInk.width())
                      .arg(copiedInk.height())
                      .arg(printedInk.width())
                      .arg(printedInk.height());
    return faults;
}

} // namespace zvtest

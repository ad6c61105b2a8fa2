#include "present/MPresentationViewWidget.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MPlacement.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include <QtGui/QPen>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWorkLineGap = 650;
constexpr int kTallQuestion = 1950;
// Where the question starts right of the pane's edge, in twips; as much is kept free on the
// right of the choices.
constexpr int kLeftMargin = 25;

// The question's choices flow within the width in view while it is laid out for the pane.
class ChoicesInView
{
public:
    ChoicesInView(MExpQuestion* question, int width) : m_question(question)
    {
        if (m_question)
            m_question->widthInView = std::max(width, 1);
    }
    ~ChoicesInView()
    {
        if (m_question)
            m_question->widthInView = 0;
    }
    ChoicesInView(const ChoicesInView&) = delete;
    ChoicesInView& operator=(const ChoicesInView&) = delete;

private:
    MExpQuestion* m_question; // not owned: the document's, alive while the pane paints
};

} // namespace

MPresentationViewWidget::MPresentationViewWidget(QWidget* parent)
    : QWidget(parent)
{
    watchDocument(&theGlobalObject.document());
}

MPresentationViewWidget::~MPresentationViewWidget() { watchDocument(nullptr); }

void MPresentationViewWidget::setDocument(MDocument* document)
{
    watchDocument(document);
    rememberDocumentQuestions();
}

void MPresentationViewWidget::watchDocument(MDocument* document)
{
    if (m_pDoc && m_docChangedId != 0)
        m_pDoc->changedObservers.remove(m_docChangedId);
    m_docChangedId = 0;
    m_pDoc = document;
    if (m_pDoc)
        m_docChangedId = m_pDoc->changedObservers.add([this] {
            // Settle what is shown against what the document held before the change, then
            // remember what it holds now for the next one.
            question();
            rememberDocumentQuestions();
            update();
        });
}

void MPresentationViewWidget::rememberDocumentQuestions()
{
    m_known.clear();
    if (!m_pDoc)
        return;
    for (int i = 0; i < m_pDoc->questionSetCount(); ++i) {
        const MGenerator* set = m_pDoc->questionSetAt(i);
        for (int k = 0; k < set->questionCount(); ++k) {
            const MQuestion* q = set->questionAt(k);
            m_known.emplace_back(q, q->lifeWatch());
        }
    }
}

// A pointer counts as known only while its watch lives: the address of a freed question may
// be taken by a new one.
bool MPresentationViewWidget::wasKnown(const MQuestion* question) const
{
    return std::any_of(m_known.begin(), m_known.end(),
        [question](const auto& entry) { return entry.first == question && !entry.second.expired(); });
}

void MPresentationViewWidget::adopt(MQuestion* question)
{
    m_pQuestion = question;
    m_questionLife = question ? question->lifeWatch() : std::weak_ptr<const void>();
    m_nQuestionNumber = question ? question->number() : 0;
    m_bInDocument = question && m_pDoc && m_pDoc->findQuestionSet(question);
    rememberDocumentQuestions();
}

MQuestion* MPresentationViewWidget::question()
{
    if (!m_pQuestion)
        return nullptr;
    // A question taken out of the document may live on a while (a regeneration frees the old
    // questions after announcing the new ones); out of the document it counts as gone.
    const bool alive = !m_questionLife.expired();
    if (alive && (!m_bInDocument || (m_pDoc && m_pDoc->findQuestionSet(m_pQuestion)))) {
        m_nQuestionNumber = m_pQuestion->number();
        return m_pQuestion;
    }
    MQuestion* successor = m_pDoc ? m_pDoc->findQuestionByNumber(m_nQuestionNumber) : nullptr;
    adopt(successor && !wasKnown(successor) ? successor : nullptr);
    return m_pQuestion;
}

void MPresentationViewWidget::setQuestion(MQuestion* pQuestion)
{
    adopt(pQuestion);
    update();
}

void MPresentationViewWidget::setPrintNumber(int printNumber)
{
    if (printNumber == m_bPrintNumber)
        return;
    m_bPrintNumber = printNumber;
    update();
}

void MPresentationViewWidget::setDirections(const CString& directions)
{
    if (directions == m_strDirections)
        return;
    m_strDirections = directions;
    update();
}

void MPresentationViewWidget::setZoom(int zoom)
{
    if (zoom == m_nZoom)
        return;
    m_nZoom = zoom;
    update();
}

void MPresentationViewWidget::showLines(bool show)
{
    if (show == m_bShowLines)
        return;
    m_bShowLines = show;
    update();
}

void MPresentationViewWidget::showAnswers(bool show)
{
    if (show == m_bShowAnswers)
        return;
    m_bShowAnswers = show;
    update();
}

void MPresentationViewWidget::setContentSize(const QSize& size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    updateGeometry();
}

void MPresentationViewWidget::paintEvent(QPaintEvent*)
{
    MQuestion* shown = question();
    if (!shown) {
        setContentSize(QSize(0, 0));
        return;
    }
    MDrawContext dc(this);
    dc.setTwipsMapping(0, m_nZoom / 100.0);
    const int W = dc.deviceToLogicalX(width());
    const int H = dc.deviceToLogicalX(height());

    // The directions and the choices wrap at the width in view: a pane widened for a wide
    // figure scrolls sideways, and a sentence or a row of choices running out of view would
    // be cut.
    const int inView = dc.deviceToLogicalX(parentWidget() ? std::min(width(), parentWidget()->width()) : width());

    int D = 0;
    if (!m_strDirections.IsEmpty()) {
        MMathList list;
        list.setText(m_strDirections, inView, &dc);
        MLayoutBox box;
        MIntPoint at(0, 0);
        list.layout(&box, &dc, &at, 1);
        D = box.height() + 500;
        MIntPoint baseline(0, -box.ascent());
        list.layout(&box, &dc, &baseline, 0);
    }

    // The page's placement is what the assignment view's hit tests read, and the page lays the
    // question out at its own width: the picture's layout, made within the pane, gives way to
    // the page's again once drawn.
    const MPlacement placed = shown->placement();
    shown->setAnswersRevealed(m_bShowAnswers);
    shown->clearLayoutCache();
    auto* expQuestion = dynamic_cast<MExpQuestion*>(shown);
    const bool grid = expQuestion ? expQuestion->choiceGridNarrowerThan(8000) : true;
    ChoicesInView choicesInView(expQuestion, inView - 2 * kLeftMargin);

    // Measured with the answer shown, so turning answers on and off never moves the question.
    QRect ink;
    if (expQuestion) {
        shown->setAnswersRevealed(1);
        ink = expQuestion->renderToImage(m_nZoom, grid);
        shown->setAnswersRevealed(m_bShowAnswers);
    }
    MIntPoint inkCorner(-ink.left(), -ink.top());
    dc.deviceToLogical(inkCorner);
    MIntSize drawn;
    const MIntPoint topLeft(kLeftMargin, std::min(inkCorner.y, 0) - D);
    shown->printQuestion(drawn, dc, topLeft, false, m_bPrintNumber != 0, grid);
    shown->clearLayoutCache();
    shown->placement() = placed;

    // The question's ink, placed as it was drawn, and the directions above it.
    if (!ink.isEmpty()) {
        MIntPoint origin = topLeft;
        dc.logicalToDevice(origin);
        setContentSize(QSize(origin.x + ink.right() + 1, std::max(origin.y, 0) + ink.bottom() + 1));
    } else {
        MIntSize directions(0, D);
        dc.logicalToDevice(directions);
        setContentSize(QSize(0, std::abs(directions.cy)));
    }

    if (!m_bShowLines)
        return;
    const QPen previous = dc.pen();
    QPen pen(QColor(0, 0, 255));
    pen.setWidth(4);
    dc.setPen(pen);
    const int w = drawn.cx;
    const int h = drawn.cy;
    int y0 = shown->spaceAfter() - (h + 360) - D - 50;
    // The work lines start below everything drawn, the shown answer included: an answer set
    // under the question (a mixed number, a unit) reaches below its laid-out height.
    if (!ink.isEmpty()) {
        MIntPoint inkBottom = topLeft;
        dc.logicalToDevice(inkBottom);
        inkBottom.y += ink.bottom() + 1;
        dc.deviceToLogical(inkBottom);
        y0 = std::min(y0, inkBottom.y - 120);
    }
    for (int k = 0; y0 - kWorkLineGap * k > -H; ++k)
        dc.drawLine(0, y0 - kWorkLineGap * k, W, y0 - kWorkLineGap * k);
    if (h + 360 > kTallQuestion && W - w > kTallQuestion) {
        for (int k = 1; y0 + 660 * k < -650 - D; ++k)
            dc.drawLine(w, y0 + kWorkLineGap * k, W, y0 + kWorkLineGap * k);
    }
    dc.setPen(previous);
}

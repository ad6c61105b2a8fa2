#pragma once

#include "core/model/CString.h"
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class MDocument;
class MQuestion;

// The slot takes the question by pointer; the meta-object needs no more than that.
Q_DECLARE_OPAQUE_POINTER(MQuestion*)

// One question of the assignment drawn large for showing it to a class: optionally the set's
// directions above it, the question with or without its number and answer, and ruled work
// lines below and beside it, at a zoom. The presentation window owns these and drives them
// through the slots; the widget fills no background of its own.
//
// The question belongs to the document and can be deleted or replaced while the widget
// shows it, so the widget never trusts its pointer alone: it watches the question's life.
// When the question is gone, a new question with the same number (a regenerated one, or the
// one an undo brought back) takes its place; when only questions that were there before
// carry that number (the question was deleted), the widget shows nothing.
class MPresentationViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MPresentationViewWidget(QWidget* parent = nullptr);
    ~MPresentationViewWidget() override;

    // The question shown, after following a replacement; null when none or when it was deleted.
    MQuestion* question();
    int zoom() const { return m_nZoom; }
    int printNumber() const { return m_bPrintNumber; }
    const CString& directions() const { return m_strDirections; }
    bool linesShown() const { return m_bShowLines; }
    bool answersShown() const { return m_bShowAnswers; }
    // The document whose questions replace a vanished one; the application's by default.
    void setDocument(MDocument* document);

public slots:
    void setQuestion(MQuestion* pQuestion);
    void setPrintNumber(int printNumber);
    void setDirections(const CString& directions);
    void setZoom(int zoom);
    void showLines(bool show);
    void showAnswers(bool show);

    // The room the directions and the question take at the zoom, in pixels: the pane is never
    // made smaller, so that the scroll area around it reaches every choice.
    QSize minimumSizeHint() const override { return m_contentSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes the question and remembers which questions the document holds now, so that a
    // later replacement can be told from a question that was already there.
    void adopt(MQuestion* question);
    void rememberDocumentQuestions();
    bool wasKnown(const MQuestion* question) const;
    void watchDocument(MDocument* document);
    void setContentSize(const QSize& size);

    MQuestion* m_pQuestion = nullptr; // not owned; valid only while m_questionLife lives
    std::weak_ptr<const void> m_questionLife;
    int m_nQuestionNumber = 0;
    bool m_bInDocument = false; // whether the question was one of the document's when taken
    QSize m_contentSize { 0, 0 };
    int m_nZoom = 100;
    int m_bPrintNumber = 1;
    CString m_strDirections;
    bool m_bShowLines = false;
    bool m_bShowAnswers = false;
    QPointer<MDocument> m_pDoc; // not owned
    std::int64_t m_docChangedId = 0;
    std::vector<std::pair<const MQuestion*, std::weak_ptr<const void>>> m_known;
};

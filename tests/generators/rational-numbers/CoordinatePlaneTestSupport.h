#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include "core/drawing/MIntRect.h"

class MExpQuestion;
class MGenerator;
class MRestartGenerator;
class MMathList;
class MPolygon;
class MShape;

namespace zvtest {

// The whole-number pairs "(x,y)" of the content's text, in order.
QList<QPoint> pairsInText(const MMathList& list);
// The italic letters of the content's text, in order.
QString italicLettersInText(const MMathList& list);
// The content as plain words: markup dropped, math kept as written.
QString shownText(const MMathList& list);

// The first polygon in the figure, at any depth, with its vertices in plane units of the
// plane that is the question's work shape.
bool polygonVertices(const MShape& figure, double unitsPerTwip, QList<QPoint>& vertices);

// Fills the set through the framework until it holds count questions.
void fillSet(MGenerator& set, int count);

// Puts the application's document on a page (paper size id, orientation, the same margin in
// twips on every side) and back on its own page when it goes.
class DocumentPage
{
public:
    DocumentPage(int sizeId, int orientation, int margin);
    ~DocumentPage();
    DocumentPage(const DocumentPage&) = delete;
    DocumentPage& operator=(const DocumentPage&) = delete;
    void set(int sizeId, int orientation, int margin);

private:
    int m_sizeId;
    int m_orientation;
    MIntRect m_margins;
};

// Questions of the set made for pages of several kinds (portrait and landscape, narrow and
// wide margins: columns from 3168 to 8208 twips wide), the page settings restored afterwards.
// The first fault of a question text: a named point cut by a line break, or a line wider than
// the column; "no text was wrapped" when every text fitted one line; empty when all is well.
QString namedPointFaultAtPageWidths(MRestartGenerator& set, int questionsPerPage);

// Draws each question as the document's page of two columns shows it in the left column (a
// grey line marks the column's edge), with its answers hidden, then shown, then its answer-key
// entry, and saves the sheet beside the test program for a person to look at. The questions
// are numbered from 1.
bool saveQuestionSheet(const QList<MExpQuestion*>& questions, const QString& fileName);

} // namespace zvtest

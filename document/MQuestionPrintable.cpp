/*
 * Measures a question, then draws it one height above the given position, because y runs upward
 * and the position is its bottom-left corner: y 100 and height 300 put the top at 400.
 */
#include "document/MQuestionPrintable.h"

#include "core/drawing/MLayoutBox.h"
#include "document/MQuestion.h"

MLayoutBox* MQuestionPrintable::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    MIntSize size;
    m_question.printQuestion(size, *context, MIntPoint(0, 0), true, false, false);
    if (!measureOnly) {
        MIntSize drawn;
        m_question.printQuestion(drawn, *context, MIntPoint(position->x, position->y + size.cy), false, false, false);
    }
    *result = MLayoutBox(size.cx, size.cy, 0);
    return result;
}

#pragma once

#include "core/drawing/MPrintable.h"

class MQuestion;

// A whole question as a printable, without its number, for pictures of one question: the
// left end of the box's baseline is the question's bottom-left corner. The question must
// outlive it.
class MQuestionPrintable : public MPrintable
{
public:
    explicit MQuestionPrintable(MQuestion& question) : m_question(question) {}

    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

private:
    MQuestion& m_question;
};

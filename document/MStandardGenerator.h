#pragma once

#include "document/MDeferredChoicesGenerator.h"

// Keeps the set's multiple-choice or free-response choice in step with its options.
// The stored flag is the set's; the answer type is the plain option field that the
// options dialog shows and that question making reads, on worker copies too.
class MStandardGenerator : public MDeferredChoicesGenerator
{
public:
    int setAnswerFormat(int code) override;

    bool isMultipleChoice() const { return m_multipleChoice != 0; }
    void setMultipleChoice(bool on) { m_multipleChoice = on ? 1 : 0; }
    // 0 free response, 1 multiple choice.
    int answerType() const { return m_answerType; }
    void setAnswerType(int type) { m_answerType = type; }

protected:
    // The flag to the answer type, and to the dialog when it exists.
    void answerTypeToDialog();
    // The dialog's answer type (when it exists) back to the flag.
    void answerTypeFromDialog();

    qint32 m_multipleChoice = 0;

private:
    int m_answerType = 0;
};

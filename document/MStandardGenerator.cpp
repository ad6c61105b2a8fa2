/*
 * Keeps the multiple-choice flag and the answer type in agreement: one helper derives the type
 * from the flag, the other the flag from the type, and both also work without a dialog.
 */
#include "document/MStandardGenerator.h"

#include "document/MQuestion.h"
#include "document/MQueryOptions.h"

int MStandardGenerator::setAnswerFormat(int code)
{
    // Other codes return before the flag or the base class changes.
    if (code != MQuestion::MultipleChoice && code != MQuestion::FreeResponse)
        return code - 8;
    const int result = MGenerator::setAnswerFormat(code);
    m_multipleChoice = code == MQuestion::MultipleChoice ? 1 : 0;
    optionsToDialog();
    return result;
}

void MStandardGenerator::answerTypeToDialog()
{
    m_answerType = m_multipleChoice ? 1 : 0;
    if (MQueryOptions* dialog = existingOptionsDialog())
        dialog->answerType = m_answerType;
}

void MStandardGenerator::answerTypeFromDialog()
{
    if (MQueryOptions* dialog = existingOptionsDialog())
        m_answerType = dialog->answerType;
    m_multipleChoice = m_answerType != 0 ? 1 : 0;
}

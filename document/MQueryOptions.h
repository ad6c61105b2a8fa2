#pragma once

#include "core/model/CString.h"
#include <QtCore/QString>

class MGenerator;

// The options dialog of a question set, as the set sees it; the dialog itself is
// MQueryOptionsDialog in the application layer, which derives from this. A set makes its dialog only on the GUI thread and only when asked
// (MGenerator::optionsDialog), so copies that make questions on worker threads have none
// and read the set's plain option fields instead.
class MQueryOptions
{
public:
    MQueryOptions() = default;
    virtual ~MQueryOptions();
    MQueryOptions(const MQueryOptions&) = delete;
    MQueryOptions& operator=(const MQueryOptions&) = delete;

    // Runs the dialog modally: 1 OK, 909 Add & Continue, 0 Cancel.
    virtual int exec() = 0;
    virtual QString windowTitle() const = 0;

    // The fields the set exchanges with the dialog.
    CString customDirections;
    int useCustomDirections = 0;
    int quantity = 0;
    int showAddAndContinue = 0;
    QString addAndContinueText;
    // 0 free response, 1 multiple choice (the standard dialogs' answer-type choice).
    int answerType = 0;
    // The set whose options are shown; it set this when it made the dialog. Not owned.
    MGenerator* generator = nullptr;
};

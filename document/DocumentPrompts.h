#pragma once

#include <QtCore/QString>
#include <functional>

struct MQuestionStates;

// What the document says to the teacher and asks of the teacher. The document layer has
// no widgets: the application layer installs message boxes here, tests install recorders.
// Without an installed prompt a message goes to the log, a question counts as "No" and a
// preview is not shown.
struct DocumentPrompts
{
    enum Kind : int
    {
        Information = 0,
        Warning = 1
    };

    // A box with one OK button, parented to the main window.
    static std::function<void(Kind kind, const QString& title, const QString& text)> message;
    // A question box with Yes and No and no default button; true for Yes.
    static std::function<bool(const QString& title, const QString& text)> askYesNo;
    // The modal notice that some question sets of a loaded assignment stay read-only.
    static std::function<void()> readOnlyNotice;
    // The modal states preview of one question; returns when it is closed.
    static std::function<void(const MQuestionStates& states)> statesPreview;

    static void show(Kind kind, const QString& title, const QString& text);
    static bool ask(const QString& title, const QString& text);
    static void showReadOnlyNotice();
    static void showStates(const MQuestionStates& states);
};

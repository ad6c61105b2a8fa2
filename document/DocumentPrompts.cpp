/*
 * Routes what the document layer says and asks through static function objects that another layer
 * installs. Each static method tests its hook before the call, because calling an empty
 * std::function throws; code that goes through these methods needs no test of its own and works
 * with no hook installed.
 */
#include "document/DocumentPrompts.h"

#include "core/util/MGlobalObject.h"

std::function<void(DocumentPrompts::Kind, const QString&, const QString&)> DocumentPrompts::message;
std::function<bool(const QString&, const QString&)> DocumentPrompts::askYesNo;
std::function<void()> DocumentPrompts::readOnlyNotice;
std::function<void(const MQuestionStates&)> DocumentPrompts::statesPreview;

void DocumentPrompts::show(Kind kind, const QString& title, const QString& text)
{
    if (message) {
        message(kind, title, text);
        return;
    }
    theGlobalObject.log.log(MLogFile::Warning, "%s: %s", title.toUtf8().constData(), text.toUtf8().constData());
}

bool DocumentPrompts::ask(const QString& title, const QString& text)
{
    return askYesNo ? askYesNo(title, text) : false;
}

void DocumentPrompts::showReadOnlyNotice()
{
    if (readOnlyNotice)
        readOnlyNotice();
}

void DocumentPrompts::showStates(const MQuestionStates& states)
{
    if (statesPreview)
        statesPreview(states);
}

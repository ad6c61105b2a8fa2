/*
 * Carries one posting from the document to the service. The constructor turns the question sets
 * into records and exports the document; post() then works in a fixed order: prepare pictures,
 * look for identical and free-response-only questions, sign in, ask for options, make extra
 * questions, gather pictures, start the task. A refusal goes through refuse(), which schedules
 * deletion, and a started task reports to postingFinished(), which does the same. The static
 * pointer marks the posting in progress, and the hook at the end checks it before starting
 * another.
 */
#include "services/classroom/MNimbraAssignment.h"

#include "app/online/classroom/MNimbraInterface.h"
#include "app/services/DialogSeams.h"
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerator.h"
#include "document/assignment/MDocument.h"
#include "document/online/MNimbraImage.h"
#include "document/online/MNimbraQuestionSet.h"
#include "services/classroom/MExportToNimbraProgressDlg.h"
#include "services/classroom/MNimbraAssignmentOptionsDlg.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsDialog.h"
#include "services/classroom/MNimbraGenerateAdditionalQuestionsThreadController.h"
#include "services/classroom/MPostNimbraAssignmentTask.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtWidgets/QMessageBox>

MNimbraAssignment* MNimbraAssignment::s_running = nullptr;

MNimbraAssignment::MNimbraAssignment(MDocument& document)
{
    // Set before any other work, so running() already reports this posting while the constructor
    // and the dialogs of post() are busy.
    s_running = this;
    title = QString::fromUtf8(document.heading().title.data());
    subtitle = QString::fromUtf8(document.heading().subtitle.data());
    for (int i = 0; i < document.questionSetCount(); ++i) {
        MGenerator* set = document.questionSetAt(i);
        MNimbraQuestionSet* record = set->makeNimbraQuestionSet();
        questionSets.append(record);
        exportController.addQuestionSet(set, record);
    }
    // The document's pictures draw symbols as Unicode, which the service's pages can show.
    theGlobalObject.unicodeSymbolOutput = true;
    fileBytes = document.exportBytes();
}

MNimbraAssignment::~MNimbraAssignment()
{
    // Repeats the reset in post() for an object destroyed before post() got that far; the switch
    // is global and would otherwise stay on for the rest of the program.
    theGlobalObject.unicodeSymbolOutput = false;
    qDeleteAll(questionSets);
    if (s_running == this)
        s_running = nullptr;
}

MNimbraAssignment* MNimbraAssignment::running() { return s_running; }

// Deletion waits for the event loop, so post() can still return through this object; until it
// happens, running() stays non-null.
bool MNimbraAssignment::refuse()
{
    deleteLater();
    return false;
}

bool MNimbraAssignment::post()
{
    QWidget* parent = theGlobalObject.mainWindow;
    {
        MExportToNimbraProgressDlg preparing(&exportController, parent);
        DialogSeams::exec(&preparing);
    }
    // The preparing dialog has closed, so the global switch goes back before other code draws with
    // it.
    theGlobalObject.unicodeSymbolOutput = false;

    identicalGroups.clear();
    identityTable.clear();
    int counter = 0;
    for (const MNimbraQuestionSet* set : std::as_const(questionSets))
        set->addToIdentityTable(identityTable, counter);
    // A key that collected two or more question numbers marks identical questions: a list of 3 and
    // 7 becomes the group {3, 7}. A hash has no fixed order, so neither do the groups.
    for (auto it = identityTable.cbegin(); it != identityTable.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        QStringList numbers;
        for (int number : it.value())
            numbers.append(QString::number(number));
        identicalGroups.append(QLatin1Char('{') + numbers.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
    if (!identicalGroups.isEmpty()) {
        QString text = tr("The assignment cannot be posted because the following questions are identical to each other:");
        for (const QString& group : std::as_const(identicalGroups))
            text += QStringLiteral("\n\t\t\t") + group;
        DialogSeams::message(parent, 1, tr("Identical Questions"), text);
        return refuse();
    }

    QStringList freeResponseOnly;
    counter = 0;
    for (const MNimbraQuestionSet* set : std::as_const(questionSets))
        set->listFreeResponseOnly(freeResponseOnly, counter);
    if (!freeResponseOnly.isEmpty()) {
        DialogSeams::message(parent, 1, tr("Free Response Only"),
            tr("The assignment cannot be posted because the following questions are only free response:\n")
                + freeResponseOnly.join(QStringLiteral(", ")));
        return refuse();
    }

    // Without a client, or when the sign-in dialog ends without success, the posting stops with no
    // further message.
    MNimbraInterface* client = theGlobalObject.onlineClient;
    if (!client || (!client->isSignedIn() && !client->showSignInDialog()))
        return refuse();

    {
        MNimbraAssignmentOptionsDlg dialog(parent);
        bool anyCanGenerate = false;
        for (const MNimbraQuestionSet* set : std::as_const(questionSets))
            anyCanGenerate = anyCanGenerate || set->canGenerateMore();
        if (!anyCanGenerate)
            dialog.setAdditionalQuestionsAvailable(false);
        if (DialogSeams::exec(&dialog) != QDialog::Accepted)
            return refuse();
        startDate = dialog.startDateTime;
        dueDate = dialog.dueDateTime;
        options = dialog.options;
        courseIds = dialog.selectedCourseIds;
    }

    if (options.content == 1 || options.askAdditionalQuestions) {
        if (!generateAdditionalQuestions(options.content == 1, options.askAdditionalQuestions))
            return refuse();
    }

    // Gathered only after the extra questions step, so the table reflects the sets as that step
    // left them.
    imageTable.clear();
    for (const MNimbraQuestionSet* set : std::as_const(questionSets))
        set->collectImages(imageTable);
    // A picture whose compression failed would reach the service empty.
    for (const MNimbraImage* image : std::as_const(imageTable)) {
        if (image->gzippedSvg.isEmpty()) {
            DialogSeams::message(parent, 2, tr("Zavo Works"),
                tr("A question picture could not be prepared, so the assignment was not posted."));
            return refuse();
        }
    }

    task = new MPostNimbraAssignmentTask(this);
    // Connected before start(), so that even an immediate finish is heard. This object has to
    // outlive the task's work, which is why deletion is left to postingFinished().
    connect(task, &MPostNimbraAssignmentTask::finished, this, &MNimbraAssignment::postingFinished);
    task->start();
    return true;
}

bool MNimbraAssignment::generateAdditionalQuestions(bool differentQuestions, bool additionalQuestions)
{
    // The controller is given the table that post() filled, so the identity pass must come first.
    // Sets that cannot make more are left out, and a dialog result of 0 makes post() refuse.
    MNimbraGenerateAdditionalQuestionsThreadController controller(&identityTable, differentQuestions, additionalQuestions);
    for (MNimbraQuestionSet* set : std::as_const(questionSets)) {
        if (set->canGenerateMore())
            controller.addQuestionSet(set);
    }
    MNimbraGenerateAdditionalQuestionsDialog dialog(theGlobalObject.mainWindow);
    dialog.setController(&controller);
    return DialogSeams::exec(&dialog) != 0;
}

void MNimbraAssignment::postingFinished(bool success)
{
    QWidget* parent = theGlobalObject.mainWindow;
    if (success) {
        DialogSeams::message(parent, 1, tr("Zavo Works"), tr("Assignment successfully posted."));
    } else {
        // The task deletes itself, so the guarded pointer may be null here; the details are then
        // empty.
        const QString details = task ? task->errorText : QString();
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(tr("Zavo Works"));
        box.setText(tr("There was an error posting the assignment."));
        box.setDetailedText(details);
        box.setStandardButtons(QMessageBox::Ok);
        DialogSeams::exec(&box);
    }
    // Reached only after the message is closed, so a new posting is refused while the outcome is
    // still on screen.
    deleteLater();
}

QJsonObject MNimbraAssignment::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("Title"), title);
    object.insert(QStringLiteral("Subtitle"), subtitle);
    object.insert(QStringLiteral("Options"), options.toJson());
    // Dates are written only together with courses, and in UTC: 22:00 at UTC-5 becomes 03:00 of
    // the next day, ending in Z.
    if (!courseIds.isEmpty()) {
        object.insert(QStringLiteral("Courses"), QJsonArray::fromStringList(courseIds));
        if (startDate.isValid())
            object.insert(QStringLiteral("StartDate"), startDate.toUTC().toString(Qt::ISODate));
        if (dueDate.isValid())
            object.insert(QStringLiteral("DueDate"), dueDate.toUTC().toString(Qt::ISODate));
    }
    QJsonArray sets;
    for (const MNimbraQuestionSet* set : questionSets)
        sets.append(set->toJson());
    object.insert(QStringLiteral("Generator"), sets);
    return object;
}

namespace {

// The main window (a lower layer) posts through its hook.
const bool assignmentPosterHooked = [] {
    MainWindow::assignmentPoster() = [](QWidget* parent) {
        if (MNimbraAssignment::running()) {
            DialogSeams::message(parent, 1, QCoreApplication::translate("MNimbraAssignment", "Zavo Works"),
                QCoreApplication::translate("MNimbraAssignment",
                    "An assignment is being posted. Please wait until it has finished."));
            return;
        }
        // The result of post() can be ignored, because success and refusal both end in
        // deleteLater().
        auto* posting = new MNimbraAssignment(theGlobalObject.document());
        posting->post();
    };
    return true;
}();

} // namespace

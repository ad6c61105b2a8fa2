/*
 * Takes a posting through three requests, each started by the client's answer to the one before:
 * which pictures are needed, their upload, and the assignment itself. Pictures are known by their
 * hash, and the picture steps drop out when there is nothing to ask about or to send. Failures and
 * the final answer meet in finish, which reports once.
 */
#include "services/classroom/MPostNimbraAssignmentTask.h"

#include "app/online/classroom/MNimbraInterface.h"
#include "core/util/MGlobalObject.h"
#include "services/classroom/MNimbraAssignment.h"

MPostNimbraAssignmentTask::MPostNimbraAssignmentTask(MNimbraAssignment* posting, QObject* parent)
    : QObject(parent)
    , assignment(posting)
{
    // deleteLater waits for the event loop, so the slots connected to finished can still read
    // errorText.
    connect(this, SIGNAL(finished(bool)), this, SLOT(deleteLater()));
    MNimbraInterface* client = theGlobalObject.onlineClient;
    // These connections match by signature text at run time. A changed parameter list still
    // compiles and then fails to connect.
    connect(client, SIGNAL(doneQueryImages(MNimbraActionResult,QList<QByteArray>)), this,
        SLOT(doneQueryImages(MNimbraActionResult,QList<QByteArray>)));
    connect(client, SIGNAL(doneUploadImages(MNimbraActionResult)), this, SLOT(doneUploadImages(MNimbraActionResult)));
    connect(client, SIGNAL(donePostAssignment(MNimbraActionResult)), this,
        SLOT(donePostAssignment(MNimbraActionResult)));
}

MPostNimbraAssignmentTask::~MPostNimbraAssignmentTask() = default;

void MPostNimbraAssignmentTask::start()
{
    const QList<QByteArray> hashes = assignment->imageTable.keys();
    if (hashes.isEmpty()) {
        post();
        return;
    }
    theGlobalObject.onlineClient->queryImages(hashes);
}

void MPostNimbraAssignmentTask::doneQueryImages(MNimbraActionResult result, QList<QByteArray> needed)
{
    if (m_finished)
        return;
    if (result.failed) {
        finish(false, result.errorText);
        return;
    }
    if (needed.isEmpty()) {
        post();
        return;
    }
    neededImages = needed;
    // Refers to the posting's pictures, which outlive the request.
    QHash<QByteArray, MNimbraImage*> upload = assignment->imageTable;
    // Keeps the needed entries only: of A, B and C with B needed, B is left. The hash is a copy,
    // so erasing from it leaves the posting's table whole.
    for (auto it = upload.begin(); it != upload.end();) {
        if (neededImages.contains(it.key()))
            ++it;
        else
            it = upload.erase(it);
    }
    theGlobalObject.onlineClient->uploadImages(upload);
}

void MPostNimbraAssignmentTask::doneUploadImages(MNimbraActionResult result)
{
    if (m_finished)
        return;
    if (result.failed)
        finish(false, result.errorText);
    else
        post();
}

void MPostNimbraAssignmentTask::donePostAssignment(MNimbraActionResult result)
{
    if (m_finished)
        return;
    finish(!result.failed, result.failed ? result.errorText : QString());
}

// Reached when the posting has no pictures, when none are needed, or after the upload.
void MPostNimbraAssignmentTask::post()
{
    theGlobalObject.onlineClient->postAssignment(assignment->toJson(), assignment->fileBytes);
}

void MPostNimbraAssignmentTask::finish(bool success, const QString& error)
{
    // The posting's message box runs an event loop inside finished; a late answer of the
    // client must not end the task a second time.
    if (m_finished)
        return;
    m_finished = true;
    disconnect(theGlobalObject.onlineClient, nullptr, this, nullptr);
    // Stored before the signal, because its receivers read it.
    errorText = error;
    if (!success && errorText.isEmpty())
        errorText = tr("The online classroom refused the request.");
    emit finished(success);
}

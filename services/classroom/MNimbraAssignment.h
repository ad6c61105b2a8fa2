#pragma once

#include "services/classroom/MExportToNimbraThreadController.h"
#include "services/classroom/MNimbraAssignmentOptions.h"
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class MDocument;
class MNimbraImage;
class MNimbraQuestionSet;
class MPostNimbraAssignmentTask;
class QJsonObject;

// One posting of the current assignment to the online classroom: prepares every
// question's record and pictures, refuses what cannot be posted, asks for sign-in and the
// options, optionally makes extra questions, and hands the rest to the posting task. It
// tells the teacher the outcome and deletes itself. One posting runs at a time.
class MNimbraAssignment : public QObject
{
    Q_OBJECT
public:
    explicit MNimbraAssignment(MDocument& document);
    ~MNimbraAssignment() override;

    // The posting in progress, or null. A second one is refused while it lasts: both tasks
    // would take each other's answers from the one service client.
    static MNimbraAssignment* running();

    // True when the posting task was started; every false answer has scheduled deletion.
    bool post();
    bool generateAdditionalQuestions(bool differentQuestions, bool additionalQuestions);
    QJsonObject toJson() const;

    QString title;
    QString subtitle;
    QList<MNimbraQuestionSet*> questionSets; // owned, in document order
    QDateTime startDate;                     // invalid when not scheduled
    QDateTime dueDate;
    MNimbraAssignmentOptions options;
    // The chosen courses by ID: the client's course records die with a refresh of its list.
    QStringList courseIds;
    QHash<QByteArray, MNimbraImage*> imageTable; // the pictures stay owned by their parts
    QPointer<MPostNimbraAssignmentTask> task;    // deletes itself
    QHash<QByteArray, QList<int>> identityTable;
    QStringList identicalGroups;
    MExportToNimbraThreadController exportController;
    QByteArray fileBytes;

public slots:
    void postingFinished(bool success);

private:
    bool refuse();
    static MNimbraAssignment* s_running;
};

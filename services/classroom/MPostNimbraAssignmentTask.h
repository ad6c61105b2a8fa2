#pragma once

#include "app/online/classroom/MNimbraActionResult.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class MNimbraAssignment;

// Carries a prepared posting to the online classroom: asks which pictures the service
// lacks, uploads those, then posts the assignment. Reports once through finished, keeps
// the error text, and deletes itself afterwards.
class MPostNimbraAssignmentTask : public QObject
{
    Q_OBJECT
public:
    // The posting outlives the task: it deletes itself only after finished.
    MPostNimbraAssignmentTask(MNimbraAssignment* assignment, QObject* parent = nullptr);
    ~MPostNimbraAssignmentTask() override;

    void start();

    QList<QByteArray> neededImages;
    QString errorText;

signals:
    void finished(bool success);

public slots:
    void doneQueryImages(MNimbraActionResult result, QList<QByteArray> neededImages);
    void doneUploadImages(MNimbraActionResult result);
    void donePostAssignment(MNimbraActionResult result);

private:
    void post();
    void finish(bool success, const QString& error = QString());

    MNimbraAssignment* assignment; // not owned
    bool m_finished = false;
};

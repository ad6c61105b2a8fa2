#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtNetwork/QTcpServer>

class MDocument;
class MGenerator;
class QTcpSocket;

namespace postingtest {

// One request as the classroom double read it, body included.
struct SeenRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// One form-data part of a multipart body.
struct FormPart
{
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// The online classroom played on 127.0.0.1: reads whole requests (the posting's bodies are
// checked byte for byte) and answers each path with a status, content type and body, or
// never answers a silent path.
class ClassroomDouble : public QTcpServer
{
    Q_OBJECT
public:
    ClassroomDouble();

    QString hostAndPort() const;

    struct Answer
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body = "{}";
        bool silent = false;
    };
    QHash<QByteArray, Answer> answers; // by path; others get the default answer
    QList<SeenRequest> requests;

private:
    void readFrom(QTcpSocket* socket);
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// The parts of a multipart/form-data body under the boundary of its content type.
QList<FormPart> formParts(const QByteArray& contentType, const QByteArray& body);
// The data of one gzip member; empty when it does not inflate whole.
QByteArray gunzip(const QByteArray& data);

// Appends a multiple-choice set of count questions of the topic registered under that class
// name, numbered with the rest; null when no such topic is registered.
MGenerator* appendTopicSet(MDocument& doc, const char* className, int count);

// Fills the document with sets of real topics that draw figures, graphs, number lines and
// plain text, count questions each, drawn from the seed: a teacher's assignment.
void fillRealisticAssignment(MDocument& doc, int count, int seed);

} // namespace postingtest

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class MDocument;
class MGenerator;
class QWidget;

namespace postingtest {

// One form-data part of a multipart body.
struct FormPart
{
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// The parts of a multipart/form-data body under the boundary of its content type.
QList<FormPart> formParts(const QByteArray& contentType, const QByteArray& body);

// Grabs the widget under the light and the dark scheme into /work/shots/posting/
// <name>-light.png and <name>-dark.png, for a person to look at.
void saveLightAndDarkShots(QWidget& widget, const QString& name);
// The same for a one-button message box as the message seam would show it.
void saveMessageShots(int icon, const QString& title, const QString& text, const QString& name);

// Appends a multiple-choice set of count questions of the topic registered under that class
// name, numbered with the rest; null when no such topic is registered.
MGenerator* appendTopicSet(MDocument& doc, const char* className, int count);

// Fills the document with sets of real topics that draw figures, graphs, number lines and
// plain text, count questions each, drawn from the seed: a teacher's assignment.
void fillRealisticAssignment(MDocument& doc, int count, int seed);

} // namespace postingtest

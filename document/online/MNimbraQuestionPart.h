#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

class MMathList;
class MNimbraImage;
class QJsonObject;

// One displayable piece of a question for the online classroom (its body or a choice):
// MathJax-ready text, or a picture where the content has no text form.
class MNimbraQuestionPart
{
public:
    // Text when the list writes itself as text in the notation, else a picture of it.
    MNimbraQuestionPart(const MMathList& list, int notation);
    // A picture part that takes ownership of the picture.
    explicit MNimbraQuestionPart(MNimbraImage* picture);
    ~MNimbraQuestionPart();
    MNimbraQuestionPart(const MNimbraQuestionPart&) = delete;
    MNimbraQuestionPart& operator=(const MNimbraQuestionPart&) = delete;

    bool isPicture() const { return text.isEmpty() && image; }
    // The picture's hash, or the SHA-256 digest of the text's UTF-8 bytes.
    QByteArray hash() const;
    // A picture part files its picture under its hash (replacing an equal one).
    void addImageTo(QHash<QByteArray, MNimbraImage*>& table) const;
    QJsonObject toJson() const;

    QString text;
    MNimbraImage* image = nullptr; // owned, may be null
};

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <array>

class MNimbraImage;
class MNimbraQuestionPart;
class QJsonObject;

// One question's record for the online classroom: either one body for every presentation
// or four variants (free response or multiple choice, answer hidden or shown), up to five
// choices, the answer and the question's identity. One part may stand in several slots;
// each part is deleted exactly once, when the last slot holding it lets go.
class MNimbraQuestion
{
public:
    static constexpr int kChoiceSlots = 5;

    MNimbraQuestion();
    ~MNimbraQuestion();
    MNimbraQuestion(const MNimbraQuestion&) = delete;
    MNimbraQuestion& operator=(const MNimbraQuestion&) = delete;

    // Each setter takes ownership of the part.
    void setBody(MNimbraQuestionPart* part);
    void setFormatBody(MNimbraQuestionPart* part, bool freeResponse, bool withAnswer);
    // Slots outside 0..4 are refused and the part is deleted.
    void setChoice(int slot, MNimbraQuestionPart* part);
    void setAnswerIndex(int index) { answerIndex = index; }
    void setModifiedByUser(bool modified) { modifiedByUser = modified; }
    // The six integers in order, each as four little-endian bytes.
    void setIdConsts(qint32 c1, qint32 c2, qint32 c3, qint32 c4, qint32 c5, qint32 c6);

    void collectImages(QHash<QByteArray, MNimbraImage*>& table) const;
    QJsonObject toJson() const;

    // Read-only views of the slots; the record owns the parts.
    const MNimbraQuestionPart* bodyPart() const { return body; }
    const MNimbraQuestionPart* variant(bool freeResponse, bool withAnswer) const;
    const MNimbraQuestionPart* choice(int slot) const;

    qint32 answerIndex = -1;
    QByteArray idConsts;
    bool modifiedByUser = false;
    bool choicesDistinct = true;

private:
    MNimbraQuestionPart*& variantSlot(bool freeResponse, bool withAnswer);
    // Puts the part into the slot and deletes the part it held unless another slot holds it.
    void replace(MNimbraQuestionPart*& slot, MNimbraQuestionPart* part);
    bool holds(const MNimbraQuestionPart* part) const;

    MNimbraQuestionPart* body = nullptr;
    MNimbraQuestionPart* freeResponse = nullptr;
    MNimbraQuestionPart* freeResponseWithAnswer = nullptr;
    MNimbraQuestionPart* multipleChoice = nullptr;
    MNimbraQuestionPart* multipleChoiceWithAnswer = nullptr;
    std::array<MNimbraQuestionPart*, kChoiceSlots> choices {};
};

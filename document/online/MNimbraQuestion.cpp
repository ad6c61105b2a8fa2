/*
 * Gathers the parts of one question and writes them out as JSON, with a table of the pictures they
 * refer to. The setters for the body, the variants and the choices go through replace, which
 * together with holds keeps a part alive while some slot still points to it. A body takes
 * precedence over the four variants, both in collectImages and in toJson, so the pictures gathered
 * match the parts written.
 */
#include "document/online/MNimbraQuestion.h"

#include "document/online/MNimbraQuestionPart.h"
#include "document/online/NimbraSigning.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>
#include <algorithm>
#include <QtCore/QSet>

MNimbraQuestion::MNimbraQuestion() = default;

MNimbraQuestion::~MNimbraQuestion()
{
    // The set reduces a part standing in several slots to one entry, so it is deleted once; empty
    // slots add a null, which delete ignores.
    QSet<MNimbraQuestionPart*> parts { body, freeResponse, freeResponseWithAnswer, multipleChoice,
        multipleChoiceWithAnswer };
    for (MNimbraQuestionPart* part : choices)
        parts.insert(part);
    for (MNimbraQuestionPart* part : parts)
        delete part;
}

bool MNimbraQuestion::holds(const MNimbraQuestionPart* part) const
{
    if (part == body || part == freeResponse || part == freeResponseWithAnswer || part == multipleChoice
        || part == multipleChoiceWithAnswer)
        return true;
    return std::find(choices.begin(), choices.end(), part) != choices.end();
}

void MNimbraQuestion::replace(MNimbraQuestionPart*& slot, MNimbraQuestionPart* part)
{
    MNimbraQuestionPart* old = slot;
    // The slot is overwritten before holds is asked, so that only the remaining uses of the old
    // part count. Setting the same part again finds it in its own slot and keeps it.
    slot = part;
    if (old && !holds(old))
        delete old;
}

void MNimbraQuestion::setBody(MNimbraQuestionPart* part) { replace(body, part); }

MNimbraQuestionPart*& MNimbraQuestion::variantSlot(bool free, bool withAnswer)
{
    if (free)
        return withAnswer ? freeResponseWithAnswer : freeResponse;
    return withAnswer ? multipleChoiceWithAnswer : multipleChoice;
}

void MNimbraQuestion::setFormatBody(MNimbraQuestionPart* part, bool free, bool withAnswer)
{
    replace(variantSlot(free, withAnswer), part);
}

const MNimbraQuestionPart* MNimbraQuestion::variant(bool free, bool withAnswer) const
{
    // The cast only lets reading share the slot choice with writing; nothing is changed through
    // it.
    return const_cast<MNimbraQuestion*>(this)->variantSlot(free, withAnswer);
}

void MNimbraQuestion::setChoice(int slot, MNimbraQuestionPart* part)
{
    if (slot < 0 || slot >= kChoiceSlots) {
        // A refused part that already stands in another slot still belongs to that slot and must
        // survive.
        if (!holds(part))
            delete part;
        return;
    }
    replace(choices[static_cast<size_t>(slot)], part);
}

const MNimbraQuestionPart* MNimbraQuestion::choice(int slot) const
{
    return slot >= 0 && slot < kChoiceSlots ? choices[static_cast<size_t>(slot)] : nullptr;
}

void MNimbraQuestion::setIdConsts(qint32 c1, qint32 c2, qint32 c3, qint32 c4, qint32 c5, qint32 c6)
{
    idConsts.clear();
    for (const qint32 value : { c1, c2, c3, c4, c5, c6 }) {
        char bytes[4];
        // Fixing the byte order gives the same identity on every platform: 258 is stored as the
        // bytes 2, 1, 0, 0, and the whole identity takes 24 bytes.
        qToLittleEndian(value, bytes);
        idConsts.append(bytes, 4);
    }
}

void MNimbraQuestion::collectImages(QHash<QByteArray, MNimbraImage*>& table) const
{
    if (body) {
        body->addImageTo(table);
    } else {
        for (const MNimbraQuestionPart* part :
            { freeResponse, freeResponseWithAnswer, multipleChoice, multipleChoiceWithAnswer })
            if (part)
                part->addImageTo(table);
    }
    for (const MNimbraQuestionPart* part : choices)
        if (part)
            part->addImageTo(table);
}

namespace {

// A missing variant is written as a JSON null, so its key is still present in the object.
QJsonValue nimbraPartJson(const MNimbraQuestionPart* part) { return part ? QJsonValue(part->toJson()) : QJsonValue(); }

} // namespace

QJsonObject MNimbraQuestion::toJson() const
{
    QJsonObject object;
    if (body) {
        object.insert(QStringLiteral("Body"), body->toJson());
    } else {
        QJsonObject variants;
        variants.insert(QStringLiteral("FreeResponse"), nimbraPartJson(freeResponse));
        variants.insert(QStringLiteral("FreeResponseWithAnswer"), nimbraPartJson(freeResponseWithAnswer));
        variants.insert(QStringLiteral("MultipleChoice"), nimbraPartJson(multipleChoice));
        variants.insert(QStringLiteral("MultipleChoiceWithAnswer"), nimbraPartJson(multipleChoiceWithAnswer));
        object.insert(QStringLiteral("Body"), variants);
    }
    QJsonArray choiceArray;
    // Empty slots are left out, so parts in slots 0 and 2 are written at positions 0 and 1.
    for (const MNimbraQuestionPart* part : choices)
        if (part)
            choiceArray.append(part->toJson());
    object.insert(QStringLiteral("Choice"), choiceArray);
    object.insert(QStringLiteral("AnswerIndex"), answerIndex);
    object.insert(QStringLiteral("IdConsts"), toBase64UrlText(idConsts));
    if (modifiedByUser)
        object.insert(QStringLiteral("ModifiedByUser"), true);
    return object;
}

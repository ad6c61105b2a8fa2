#include "document/FigureDescriptions.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QList>

namespace {

constexpr qint32 kDescriptionsSchema = 1;
// One entry is at least its place (4 bytes) and an empty text's length byte.
constexpr int kMinDescriptionEntryBytes = 5;

void collectListDrawnElements(const MMathList& list, QList<MGeometryElement*>& out);

void collectDrawnElement(MGeometryElement& element, QList<MGeometryElement*>& out)
{
    out << &element;
    if (auto* shape = dynamic_cast<MShape*>(&element)) {
        for (ListPosition pos = shape->elements.GetHeadPosition(); pos; pos = pos->next)
            collectDrawnElement(*static_cast<MGeometryElement*>(pos->data), out);
    } else if (auto* label = dynamic_cast<MLabel*>(&element)) {
        collectListDrawnElements(label->content(), out);
    }
}

void collectListDrawnElements(const MMathList& list, QList<MGeometryElement*>& out)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (MShape* shape = item->shape()) {
            collectDrawnElement(*shape, out);
        } else if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                collectListDrawnElements(*lines->lineAt(l), out);
        }
    }
}

// Every drawn element of the question, pre-order: its lists first, then its figures.
QList<MGeometryElement*> questionElements(MExpQuestion& question)
{
    QList<MGeometryElement*> all;
    for (const MMathList* list : question.contentLists())
        collectListDrawnElements(*list, all);
    for (MShape* figure : question.figures())
        collectDrawnElement(*figure, all);
    return all;
}

} // namespace

namespace FigureDescriptions {

QByteArray collect(MExpQuestion& question)
{
    const QList<MGeometryElement*> elements = questionElements(question);
    QList<qint32> described;
    for (qint32 i = 0; i < elements.size(); ++i) {
        if (!elements.at(i)->descriptionText.IsEmpty())
            described << i;
    }
    if (described.isEmpty())
        return QByteArray();
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << kDescriptionsSchema;
    ar.WriteCount(unsigned(described.size()));
    for (qint32 i : described)
        ar << i << elements.at(i)->descriptionText;
    ar.Close();
    return bytes;
}

void restore(MExpQuestion& question, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QList<MGeometryElement*> elements = questionElements(question);
    QByteArray source(bytes);
    CArchive ar(&source, CArchive::load);
    readSchema(ar, kDescriptionsSchema);
    const unsigned count = ar.ReadCheckedCount(kMinDescriptionEntryBytes, unsigned(elements.size()));
    QList<std::pair<MGeometryElement*, CString>> read;
    qint32 previous = -1;
    for (unsigned n = 0; n < count; ++n) {
        requireArchiveBytes(ar, kMinDescriptionEntryBytes);
        qint32 place = 0;
        CString text;
        ar >> place >> text;
        // Places rise strictly, so no element is described twice and none lies past the end.
        if (place <= previous || place >= elements.size())
            MArchiveCorruptData().raise();
        previous = place;
        read.append({ elements.at(place), text });
    }
    if (ar.BytesRemaining() != 0)
        MArchiveCorruptData().raise();
    for (const auto& [element, text] : read)
        element->descriptionText = text;
}

} // namespace FigureDescriptions

/*
 * Turns the spoken descriptions of a question's drawn elements into a small byte record of places
 * and texts, and puts them back. Both directions number the elements by the same walk, so a place
 * finds its element again only if the lists and figures have the structure they had at saving. The
 * question's content must therefore be read before its descriptions are restored.
 */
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
#include <utility>

namespace {

constexpr qint32 kDescriptionsSchema = 1;
// One entry is at least its place (4 bytes) and an empty text's length byte.
constexpr int kMinDescriptionEntryBytes = 5;

// Visits every drawn element of the question in one fixed order, pre-order: its lists
// first, then its figures. A save walks every question, so the walk neither collects the
// elements nor asks the class tree what each one is.
template <class Visit> void visitDrawnElement(MGeometryElement& element, Visit& visit);

// Only shapes and stacks are followed; an item of another kind takes no place number. Changing
// what is visited, or the order, would shift the places in records already stored.
template <class Visit> void visitListDrawnElements(const MMathList& list, Visit& visit)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (MShape* shape = item->shape()) {
            visitDrawnElement(*shape, visit);
        } else if (const MVerticalList* lines = item->verticalList()) {
            for (int l = 0; l < lines->lineCount(); ++l)
                visitListDrawnElements(*lines->lineAt(l), visit);
        }
    }
}

template <class Visit> void visitDrawnElement(MGeometryElement& element, Visit& visit)
{
    visit(element);
    if (MShape* shape = element.asShape()) {
        for (ListPosition pos = shape->elements.GetHeadPosition(); pos; pos = pos->next)
            visitDrawnElement(*static_cast<MGeometryElement*>(pos->data), visit);
    } else if (MLabel* label = element.asLabel()) {
        visitListDrawnElements(label->content(), visit);
    }
}

template <class Visit> void visitQuestionElements(MExpQuestion& question, Visit&& visit)
{
    for (const MMathList* list : question.contentLists())
        visitListDrawnElements(*list, visit);
    for (MShape* figure : question.figures())
        visitDrawnElement(*figure, visit);
}

QList<MGeometryElement*> questionElements(MExpQuestion& question)
{
    QList<MGeometryElement*> all;
    visitQuestionElements(question, [&all](MGeometryElement& element) { all << &element; });
    return all;
}

} // namespace

namespace FigureDescriptions {

QByteArray collect(MExpQuestion& question)
{
    QList<std::pair<qint32, const MGeometryElement*>> described;
    qint32 place = 0;
    visitQuestionElements(question, [&](MGeometryElement& element) {
        if (!element.descriptionText.IsEmpty())
            described.append({ place, &element });
        // Elements without a text are counted too. If only the third of five elements is
        // described, the record holds one entry with place 2.
        ++place;
    });
    if (described.isEmpty())
        return QByteArray();
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar << kDescriptionsSchema;
    ar.WriteCount(unsigned(described.size()));
    for (const auto& [at, element] : described)
        ar << at << element->descriptionText;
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
    // Since places must rise strictly, there can be no more entries than elements, which gives the
    // upper limit for the count.
    const unsigned count = ar.ReadCheckedCount(kMinDescriptionEntryBytes, unsigned(elements.size()));
    QList<std::pair<MGeometryElement*, CString>> read;
    // Starting at -1 lets place 0 pass the rising test and makes a negative place fail it.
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
    // The texts are given out only after the whole record has passed its checks, so a failure
    // halfway leaves the elements as they were.
    for (const auto& [element, text] : read)
        element->descriptionText = text;
}

} // namespace FigureDescriptions

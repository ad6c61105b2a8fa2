/*
 * Decides once, at construction, whether content travels as text or as a picture, and lets hash,
 * addImageTo and toJson follow that choice through isPicture. The JSON carries a picture only by
 * its hash, so the picture itself has to be collected through addImageTo.
 */
#include "document/online/MNimbraQuestionPart.h"

#include "core/model/CString.h"
#include "document/online/MNimbraImage.h"
#include "document/online/NimbraSigning.h"
#include "graphs/MMathList.h"
#include <QtCore/QJsonObject>

MNimbraQuestionPart::MNimbraQuestionPart(const MMathList& list, int notation)
{
    if (list.canWriteText(notation)) {
        text = QString::fromUtf8(list.delimitedText(notation).data());
        return;
    }
    // The picture is drawn from a copy: drawing resets the list's layout cache, and the
    // caller's list may be read by others meanwhile.
    MMathList copy(list);
    image = new MNimbraImage(copy);
}

MNimbraQuestionPart::MNimbraQuestionPart(MNimbraImage* picture)
    : image(picture)
{
}

MNimbraQuestionPart::~MNimbraQuestionPart() { delete image; }

QByteArray MNimbraQuestionPart::hash() const
{
    return isPicture() ? image->hash : sha256Digest(text.toUtf8());
}

void MNimbraQuestionPart::addImageTo(QHash<QByteArray, MNimbraImage*>& table) const
{
    // The table receives a bare pointer while the part keeps ownership, so its entries must not be
    // used after the part is deleted.
    if (isPicture())
        table.insert(image->hash, image);
}

QJsonObject MNimbraQuestionPart::toJson() const
{
    QJsonObject object;
    if (isPicture())
        object.insert(QStringLiteral("Image"), toBase64UrlText(image->hash));
    else
        object.insert(QStringLiteral("Html"), text);
    return object;
}

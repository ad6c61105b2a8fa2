#pragma once

#include "core/drawing/MDrawContext.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QMarginsF>
#include <QtCore/QString>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace zvtest {

// Prints every page of the document, answer key included, to a Letter PDF through the print
// core, as Print to PDF does; the number of pages printed.
inline int printDocumentToLetterPdf(MDocument& doc, const QString& path)
{
    doc.layoutPages(false, false); // the worksheet's page count decides the page numbers
    const int pages = doc.pageCount(0, true);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    MDrawContext dc(&writer);
    dc.setTwipsMapping(0, 1.0);
    doc.printPages(dc, 1, pages, false, true);
    dc.end();
    return pages;
}

} // namespace zvtest

#pragma once

#include "app/services/MBusyCursor.h"
#include <QtCore/QtGlobal>
#include <memory>

class MDocument;
class QProgressDialog;
class QWidget;

// A print run's progress for the teacher: while it lives the document tells it of every
// page it is about to print, a progress dialog with Cancel shows once the run has taken a second, and the
// cursor shows the window busy. After Cancel the document prints no further page; the
// caller asks wasCanceled to end the run.
class MPrintProgress
{
public:
    // window (not owned) parents the dialog; pages is how many the run is expected to print.
    MPrintProgress(QWidget* window, MDocument& doc, int pages);
    ~MPrintProgress();
    MPrintProgress(const MPrintProgress&) = delete;
    MPrintProgress& operator=(const MPrintProgress&) = delete;

    // Cancel counts whenever it was pressed, between pages or after the last one.
    bool wasCanceled() const;
    int pagesStarted() const { return m_started; }

private:
    bool pageStarting();

    MBusyCursor m_busy;
    MDocument& m_doc;
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_started = 0;
    bool m_canceled = false;
};

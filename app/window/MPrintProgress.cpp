#include "app/window/MPrintProgress.h"

#include "app/widgets/WindowTitleWidth.h"
#include "document/assignment/MDocument.h"
#include <QtWidgets/QProgressDialog>
#include <algorithm>

MPrintProgress::MPrintProgress(QWidget* window, MDocument& doc, int pages)
    : m_doc(doc)
    , m_dialog(std::make_unique<QProgressDialog>(
          QProgressDialog::tr("Printing..."), QProgressDialog::tr("Cancel"), 0, std::max(1, pages), window))
{
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(1000);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    // The dialog's contents are narrower than the program's name in its title bar.
    WindowTitleWidth::fit(*m_dialog);
    m_doc.printProgress = [this](int) { return pageStarting(); };
}

MPrintProgress::~MPrintProgress()
{
    m_doc.printProgress = nullptr;
}

bool MPrintProgress::wasCanceled() const { return m_canceled || m_dialog->wasCanceled(); }

bool MPrintProgress::pageStarting()
{
    ++m_started;
    // A run may print more pages than expected (a version grown longer): the bar stays full.
    m_dialog->setValue(std::min(m_started, m_dialog->maximum()));
    m_canceled = m_canceled || m_dialog->wasCanceled();
    return !m_canceled;
}

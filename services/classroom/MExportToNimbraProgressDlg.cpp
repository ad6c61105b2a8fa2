#include "services/classroom/MExportToNimbraProgressDlg.h"

#include "core/util/MGlobalObject.h"
#include "services/classroom/MExportToNimbraThreadController.h"
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

MExportToNimbraProgressDlg::MExportToNimbraProgressDlg(MExportToNimbraThreadController* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("MExportToNimbraProgressDlg"));
    resize(298, 58);
    setWindowTitle(tr("Zavo Works"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(tr("Preparing assignment..."), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumSize(280, 0);
    verticalLayout->addWidget(m_label);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    verticalLayout->addWidget(m_progressBar);

    // A title bar without close button or system menu, and a fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    // Automatic connections: signals from pool workers arrive queued.
    connect(m_controller, &MExportToNimbraThreadController::progress, this, &MExportToNimbraProgressDlg::progress);
    connect(m_controller, &MExportToNimbraThreadController::finished, this, &MExportToNimbraProgressDlg::finished);
    // Closes the dialog even should no signal reach it.
    connect(&m_timer, &QTimer::timeout, this, &MExportToNimbraProgressDlg::checkFinished);
    m_timer.start(100);
}

MExportToNimbraProgressDlg::~MExportToNimbraProgressDlg() = default;

void MExportToNimbraProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shown again after being minimised: the run starts only once.
    if (m_started)
        return;
    m_started = true;
    if (theGlobalObject.preferences.MultiThreaded != 0)
        m_controller->start();
    else
        QTimer::singleShot(0, this, [this] { m_controller->startSync(); });
}

void MExportToNimbraProgressDlg::progress(int done, int total)
{
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
}

void MExportToNimbraProgressDlg::finished(int done, int total)
{
    progress(done, total);
    accept();
}

void MExportToNimbraProgressDlg::checkFinished()
{
    if (m_controller->isFinished())
        accept();
}

void MExportToNimbraProgressDlg::reject() {}

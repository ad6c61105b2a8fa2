/*
 * Tells the user that a run came up short and lets them choose between another pass and stopping.
 * The constructor builds the label and the two buttons, setNumGenerated writes the actual message
 * before the dialog is run, and buttonClicked turns the pressed button into the result code.
 * Because both buttons also trigger the box's accepted signal, the result depends on accept doing
 * nothing.
 */
#include "app/dialogs/MRegenerateFailedDlg.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

MRegenerateFailedDlg::MRegenerateFailedDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_form(std::make_unique<Form>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MRegenerateFailedDlg"));
    setMinimumSize(409, 113);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Possibilities Exhausted"));

    m_form->verticalLayout = new QVBoxLayout(this);
    m_form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form->verticalLayout->setSpacing(20);
    // Ties the window to the layout's size hint, so it resizes itself when setNumGenerated puts in
    // a text of another length.
    m_form->verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    m_form->label = new QLabel(this);
    m_form->label->setObjectName(QStringLiteral("label"));
    m_form->label->setFocusPolicy(Qt::NoFocus);
    m_form->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_form->label->setWordWrap(true);
    // Fixed text that stands until setNumGenerated replaces it; the 2 in it is not a count of
    // anything.
    m_form->label->setText(tr("Only 2 questions could be generated.\n\nThis must be near the theoretical maximum "
                              "number of questions.  Try relaxing the question parameters."));
    m_form->verticalLayout->addWidget(m_form->label);

    m_form->buttonBox = new QDialogButtonBox(this);
    m_form->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_form->buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_form->buttonBox->setOrientation(Qt::Horizontal);
    m_form->buttonBox->setStandardButtons(QDialogButtonBox::Retry | QDialogButtonBox::Ok);
    m_form->verticalLayout->addWidget(m_form->buttonBox);

    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &MRegenerateFailedDlg::reject);
    // The box emits clicked before accepted, so by the time this runs buttonClicked has already
    // closed the dialog. With QDialog::accept here, a result of 56 would be overwritten by 1.
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &MRegenerateFailedDlg::accept);

    // The caption is changed before the size hint is read, so the hint fits the new text. The
    // width then grows by four button margins: with a margin of 6, by 24 pixels.
    if (QPushButton* retry = m_form->buttonBox->button(QDialogButtonBox::Retry)) {
        retry->setText(tr("Keep trying..."));
        const int margin = retry->style() ? retry->style()->pixelMetric(QStyle::PM_ButtonMargin) : 6;
        QSize size = retry->sizeHint();
        size.rwidth() += 4 * margin;
        retry->setMinimumSize(size);
    }
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &MRegenerateFailedDlg::buttonClicked);
}

// The form record goes before the base class deletes the child widgets. It holds plain pointers,
// so nothing is deleted twice.
MRegenerateFailedDlg::~MRegenerateFailedDlg() = default;

QLabel* MRegenerateFailedDlg::label() const { return m_form->label; }

QDialogButtonBox* MRegenerateFailedDlg::buttonBox() const { return m_form->buttonBox; }

void MRegenerateFailedDlg::accept() {}

void MRegenerateFailedDlg::setNumGenerated(int n, const QString& widerSetting, MGeneratorJob::ShortCause cause)
{
    const QString first = tr("Only %n unique question(s) could be generated.", "", n);
    QString second;
    // Each case ends in a sentence into which the advice is inserted, so widerSetting must read as
    // an instruction: "relax the options" gives "To generate more questions, relax the options or
    // keep trying." A value that matches no case leaves the second part empty, and the label then
    // shows the count line alone.
    switch (cause) {
    case MGeneratorJob::ShortCause::NoBuild:
        second = tr("No further question that meets the selected options, with wrong choices that all differ, was "
                    "found in the time allowed.  To generate more questions, %1 or keep trying.")
                     .arg(widerSetting.isEmpty() ? tr("relax the options") : widerSetting);
        break;
    case MGeneratorJob::ShortCause::Balance:
        second = tr("The set asks each kind of question about as often, and no new question of the kind it holds "
                    "fewest of was found.  To generate more questions, %1 or keep trying.")
                     .arg(widerSetting.isEmpty() ? tr("relax the options") : widerSetting);
        break;
    case MGeneratorJob::ShortCause::Repeats:
        second = tr("This must be near the theoretical maximum for the selected options.  To generate more "
                    "questions, %1 or keep trying.")
                     .arg(widerSetting.isEmpty() ? tr("relax the options") : widerSetting);
        break;
    }
    m_form->label->setText(first + QStringLiteral("\n\n") + second);
    // Repeats the message as a single line, without the paragraph break, for screen readers.
    setAccessibleName(QStringLiteral("Possibilities exhausted. ") + first + QLatin1Char(' ') + second);
}

void MRegenerateFailedDlg::buttonClicked(QAbstractButton* button)
{
    // The buttons are told apart by pointer, so changing a caption, as the constructor does for
    // Retry, does not matter here.
    if (button == m_form->buttonBox->button(QDialogButtonBox::Retry))
        done(kKeepTrying);
    else if (button == m_form->buttonBox->button(QDialogButtonBox::Ok))
        done(1);
}

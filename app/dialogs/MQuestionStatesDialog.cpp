/*
 * Shows the pictures of a question's states in a labelled grid, with the option texts listed
 * below. The constructor does all the work: headings, pictures and separators go into fixed cells,
 * and the options get one row each after them. showStates runs such a dialog modally over the main
 * window and discards its result.
 */
#include "app/dialogs/MQuestionStatesDialog.h"

#include "app/services/DialogSeams.h"
#include "app/widgets/MLightBackgroundFrame.h"
#include "core/util/MGlobalObject.h"
#include "document/MQuestionStates.h"
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Columns 0, 2 and 4 hold the row headings, the hidden and the revealed pictures; 1 and 3 are
// lines. Rows 0, 2 and 4 hold content and 1, 3 and 5 are lines, so the options start at row 6.
constexpr int kGridColumns = 5;
constexpr int kGridRows = 6;

QLabel* statesText(const QString& name, const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

QFrame* statesSeparator(QFrame::Shape shape, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The pictures are drawn for paper: they keep a light page behind them in the dark scheme.
QWidget* statesPicture(const QString& name, const QImage& image, QWidget* parent)
{
    auto* paper = new MLightBackgroundFrame(parent, 1);
    paper->setObjectName(name);
    auto* layout = new QVBoxLayout(paper);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(paper);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A missing picture leaves an empty frame, so the cell and its object name still exist.
    if (!image.isNull())
        picture->setPixmap(QPixmap::fromImage(image));
    layout->addWidget(picture);
    return paper;
}

} // namespace

MQuestionStatesDialog::MQuestionStatesDialog(const MQuestionStates& states, QWidget* parent)
    : QDialog(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("MQuestionStatesDialog"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    m_grid->addWidget(statesText(QStringLiteral("ansHidden"), tr("Ans Hidden"), Qt::AlignCenter, this), 0, 2);
    m_grid->addWidget(statesText(QStringLiteral("ansRevealed"), tr("Ans Revealed"), Qt::AlignCenter, this), 0, 4);
    const Qt::Alignment rowHeading = Qt::AlignLeft | Qt::AlignVCenter;
    m_grid->addWidget(statesText(QStringLiteral("freeResponse"), tr("Free Response"), rowHeading, this), 2, 0);
    m_grid->addWidget(statesText(QStringLiteral("multipleChoice"), tr("Multiple Choice"), rowHeading, this), 4, 0);

    // The names follow the order of states.images, hidden before revealed within each kind. A
    // changed order there would put pictures under the wrong headings.
    const char* const pictureNames[MQuestionStates::kForms]
        = { "freeResponseHidden", "freeResponseRevealed", "multipleChoiceHidden", "multipleChoiceRevealed" };
    for (int i = 0; i < MQuestionStates::kForms; ++i) {
        // The first two pictures share row 2 and the others row 4; even indexes are hidden, odd
        // ones revealed. Index 3 lands in row 4, column 4.
        const int row = i < 2 ? 2 : 4;
        const int column = i % 2 == 0 ? 2 : 4;
        m_grid->addWidget(
            statesPicture(QString::fromLatin1(pictureNames[i]), states.images[static_cast<size_t>(i)], this), row,
            column);
    }

    for (int row : { 1, 3, 5 })
        m_grid->addWidget(statesSeparator(QFrame::HLine, this), row, 0, 1, kGridColumns);
    // The vertical lines span the six fixed rows only, so they end above the options, which use
    // the full width.
    for (int column : { 1, 3 })
        m_grid->addWidget(statesSeparator(QFrame::VLine, this), 0, column, kGridRows, 1);

    for (int i = 0; i < states.options.size(); ++i) {
        m_grid->addWidget(statesText(QStringLiteral("option%1").arg(i), states.options[i], rowHeading, this),
            kGridRows + i, 0, 1, kGridColumns);
    }
}

// The states are read only while the dialog is constructed; its labels then hold their own pixmaps
// and texts.
void MQuestionStatesDialog::showStates(const MQuestionStates& states)
{
    MQuestionStatesDialog preview(states, theGlobalObject.mainWindow);
    DialogSeams::exec(&preview);
}

/*
 * Runs a question options dialog: builds its form, loads and stores its options, and shows sample
 * questions beside the controls. buildForm has to come before setupCommonControls, which looks the
 * controls up by name. After that a changed option leads to optionsChanged, which stores the
 * controls and starts a sample run on a copy of the generator. The run hands its questions to
 * takeSample and ends in samplesDone, which shows the directions and, the first time, fits the
 * dialog to the screen. Starting a run cancels the one before it; closing the dialog cancels it
 * too and drops the samples.
 */
#include "app/options/MQueryOptionsDialog.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvForm.h"
#include "app/options/MPreviewWidget.h"
#include "app/options/MQuestionWidget.h"
#include "app/options/MSampleMaker.h"
#include "app/services/ColorSchemeWatch.h"
#include "app/services/DialogSeams.h"
#include "app/services/MSystemWatcher.h"
#include "app/widgets/MDirectionsEdit.h"
#include "app/widgets/MRangeIntValidator.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <algorithm>

namespace {

const char* const kContext = "MQueryOptions";

// The disambiguation is part of the lookup key, so "Easy" as a difficulty can be translated apart
// from the same word used elsewhere.
QString optionsText(const char* source, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate(kContext, source, disambiguation);
}

// Searches nested layouts and the descendants of widgets in the layout.
bool layoutHolds(QLayout* layout, QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (w == widget || w->isAncestorOf(widget))
                return true;
        } else if (QLayout* inner = item->layout()) {
            if (layoutHolds(inner, widget))
                return true;
        }
    }
    return false;
}

} // namespace

MQueryOptionsDialog::MQueryOptionsDialog(QWidget* parent)
    : MMFCDialog(parent)
    , m_form(std::make_unique<OptionsForm>())
{
    addAndContinueText = optionsText("Add && Continue");
    m_paletteWatcher = new MSystemWatcher(this, this);
    connect(m_paletteWatcher, &MSystemWatcher::paletteChanged, this, &MQueryOptionsDialog::onPaletteChanged);
    m_sampleMaker = new MSampleMaker(this);
    connect(m_sampleMaker, &MSampleMaker::sampleMade, this, &MQueryOptionsDialog::takeSample);
    connect(m_sampleMaker, &MSampleMaker::finished, this, &MQueryOptionsDialog::samplesDone);
}

MQueryOptionsDialog::~MQueryOptionsDialog()
{
    // The run in progress is let go first: its worker keeps the copy and drops what it makes.
    m_sampleMaker->cancel();
    // The samples are members and are destroyed before the child widgets, which go in the QWidget
    // destructor. The preview therefore has to drop its pointers here, or it would hold deleted
    // questions for a while.
    if (m_preview) {
        for (int i = 0; i < kMaxSamples; ++i)
            m_preview->setQuestion(i, nullptr);
    }
}

int MQueryOptionsDialog::exec() { return DialogSeams::exec(this); }

void MQueryOptionsDialog::done(int result)
{
    // The run stops before anything is cleared, so that no late sample lands in an emptied slot.
    // The busy cursor is taken off here because a cancelled run is not relied on to reach
    // samplesDone.
    if (m_sampleMaker->isRunning()) {
        m_sampleMaker->cancel();
        if (m_preview)
            m_preview->unsetCursor();
    }
    // For an accepted dialog the base class emits accepted, and onAccepted stores the controls,
    // before the samples and the native window are given up.
    MMFCDialog::done(result);
    // A set keeps its dialog for as long as it lives, and the samples, their pictures and
    // the window's backing store are made again each time it is shown: kept, a hundred sets
    // made through their dialogs would hold a hundred dialogs' pictures.
    clearSamples();
    if (isWindow())
        destroy();
}

ZvForm& MQueryOptionsDialog::form() { return m_form->form; }

// setupCommonControls makes one question widget for each sample, so the count has to be set before
// it runs. A count raised later would make samples that have no widget to appear in.
void MQueryOptionsDialog::setSampleCount(int count) { m_sampleCount = std::clamp(count, 0, kMaxSamples); }

MExpQuestion* MQueryOptionsDialog::sample(int slot) const
{
    return slot >= 0 && slot < kMaxSamples ? m_samples[slot].get() : nullptr;
}

bool MQueryOptionsDialog::samplesPending() const { return m_sampleMaker->isRunning(); }

// --- Building ---------------------------------------------------------------------------------

QList<ZvNodeDecl> MQueryOptionsDialog::commonGroups() const
{
    using namespace zvform;
    return { zvform::group(QStringLiteral("presetsGroup"), {},
        { row({ button(QStringLiteral("easy"), {}), button(QStringLiteral("medium"), {}),
            button(QStringLiteral("hard"), {}) }) }) };
}

void MQueryOptionsDialog::buildForm(const QString& className, const QString& title, QList<ZvNodeDecl> topicGroups)
{
    using namespace zvform;
    // The object names given to the nodes are the keys by which the other methods find their
    // controls; a name changed here has to change there as well.
    ZvForm& f = m_form->form;
    f.className = className;
    f.title = title;
    f.root().setObjectName(className);
    setObjectName(className);
    setWindowTitle(title);

    // wrapOptionsInScrollArea relies on this shape: the options column comes first in the row, and
    // OK sits in the column's first item, which stays in place while the rest scrolls.
    QList<ZvNodeDecl> optionsColumn { row({ label(QStringLiteral("numQuestionsLabel"), {}),
        lineEdit(QStringLiteral("quantity")), button(QStringLiteral("ok"), {}), button(QStringLiteral("addContinue"), {}),
        button(QStringLiteral("cancel"), {}), label(QStringLiteral("quantityHint"), {}) }) };
    optionsColumn += commonGroups();
    optionsColumn += topicGroups;
    optionsColumn += stretch();
    ZvNodeDecl preview = node(ZvWidget::Container, QStringLiteral("preview"));
    preview.scrollArea = true;
    const ZvNodeDecl frame = row({ column(optionsColumn),
        column({ preview, label(QStringLiteral("moreExamples"), {}), node(ZvWidget::PlainTextEdit, QStringLiteral("directions")) }) });
    addNodes(f, &f.root(), frame);
    m_form->attach(this);
    // With widgets suppressed there is only the node tree. The control pointers then stay null,
    // which is why later code checks them and why the quantity and the directions fall back on
    // their form nodes.
    if (!ZvForm::widgetsSuppressed())
        buildWidgets(f, this);
}

void MQueryOptionsDialog::retranslateCommonControls()
{
    // A name without a node is passed over, so a dialog that has no question-type group can share
    // this list.
    const auto set = [this](const char* name, const QString& text) {
        if (ZvWidget* n = m_form->node(QLatin1String(name)))
            n->setText(text);
    };
    set("numQuestionsLabel", optionsText("Number of questions:"));
    set("ok", optionsText("OK"));
    set("addContinue", optionsText("Add && Continue"));
    set("cancel", optionsText("Cancel"));
    set("presetsGroup", optionsText("Preset choices"));
    set("easy", optionsText("Easy", "Difficulty"));
    set("medium", optionsText("Medium", "Difficulty"));
    set("hard", optionsText("Hard", "Difficulty"));
    set("typeGroup", optionsText("Question type"));
    set("freeResponse", optionsText("Free response"));
    set("multipleChoice", optionsText("Multiple choice"));
    set("moreExamples", QStringLiteral("<a href=\"More\">%1</a>").arg(optionsText("More samples")));
}

// Sets captions with keyboard mnemonics directly on the widgets, where retranslateCommonControls
// writes plain ones to the form nodes. A name that finds no widget gives null in both casts and is
// skipped.
void MQueryOptionsDialog::showTopicCaptions()
{
    const std::pair<const char*, const char*> captions[] = {
        { "presetsGroup", "Preset Choices" },
        { "easy", "&Easy" },
        { "medium", "&Medium" },
        { "hard", "&Hard" },
        { "typeGroup", "Question Type" },
        { "freeResponse", "&Free response" },
        { "multipleChoice", "Multiple &choice" },
    };
    for (const auto& [name, caption] : captions) {
        QWidget* w = findChild<QWidget*>(QLatin1String(name));
        if (auto* box = qobject_cast<QGroupBox*>(w))
            box->setTitle(optionsText(caption));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(optionsText(caption));
    }
}

// Connects whatever the form has built. The topic's own sliders, buttons, combo boxes and text
// edits have to exist by now, since the loops at the end find them by type; a control made later
// would not refresh the samples.
void MQueryOptionsDialog::setupCommonControls()
{
    m_quantity = findChild<QLineEdit*>(QStringLiteral("quantity"));
    m_ok = findChild<QPushButton*>(QStringLiteral("ok"));
    m_addContinue = findChild<QPushButton*>(QStringLiteral("addContinue"));
    m_cancel = findChild<QPushButton*>(QStringLiteral("cancel"));
    m_moreExamples = findChild<QLabel*>(QStringLiteral("moreExamples"));
    // The directions edit has to be in place before connectTextEdits runs, because that method
    // leaves out the edit held in m_directions.
    m_directions = useDirectionsEdit();

    if (m_moreExamples) {
        // A label takes no keyboard focus by itself. With a focus policy and the event filter, the
        // link can be reached with Tab and set off with Space, Return or Enter in eventFilter.
        m_moreExamples->setFocusPolicy(Qt::StrongFocus);
        m_moreExamples->installEventFilter(this);
        m_moreExamples->setAccessibleName(optionsText("More samples"));
        connect(m_moreExamples, &QLabel::linkActivated, this, &MQueryOptionsDialog::updateExamples);
    }
    if (m_directions) {
        m_directions->setAccessibleName(optionsText("Directions"));
        connect(m_directions, &MDirectionsEdit::textChangedTo, this, &MQueryOptionsDialog::onDirectionsChanged);
    }
    if (m_quantity) {
        // The field is fixed at the width of six letters in its own font, so it follows the font
        // size but does not stretch with the row.
        const QSize size(m_quantity->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxx")),
            m_quantity->sizeHint().height());
        m_quantity->setMinimumSize(size);
        m_quantity->setMaximumSize(size);
        m_quantity->setAccessibleName(optionsText("Number of questions"));
        m_quantity->setValidator(new MRangeIntValidator(1, kMaxQuantity, this));
        m_quantity->setToolTip(quantityRangeText());
        connect(m_quantity, &QLineEdit::textChanged, this, &MQueryOptionsDialog::onQuantityChanged);
        // A digit the field refuses would otherwise vanish without a word.
        connect(m_quantity, &QLineEdit::inputRejected, this, [this] { showQuantityHint(true); });
    }
    if ((m_quantityHint = findChild<QLabel*>(QStringLiteral("quantityHint")))) {
        m_quantityHint->setForegroundRole(QPalette::Link);
        m_quantityHint->setText(quantityRangeText());
        m_quantityHint->hide();
    }
    if (m_ok)
        connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    if (m_cancel)
        connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_addContinue)
        connect(m_addContinue, &QAbstractButton::clicked, this, &MQueryOptionsDialog::addAndContinue);

    // The label is measured with "(±100)" and keeps at least that size, so a shorter range shown
    // later does not make the controls beside it shift. Its own text is put back afterwards.
    if (auto* range = findChild<QLabel*>(QStringLiteral("rangeLabel"))) {
        const QString saved = range->text();
        range->setText(QStringLiteral("(±100)"));
        range->setMinimumSize(range->sizeHint());
        range->setText(saved);
    }
    const std::pair<const char*, void (MQueryOptionsDialog::*)()> presets[] = {
        { "easy", &MQueryOptionsDialog::onEasyClicked },
        { "medium", &MQueryOptionsDialog::onMediumClicked },
        { "hard", &MQueryOptionsDialog::onHardClicked },
    };
    for (const auto& [name, slot] : presets) {
        if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
            connect(button, &QPushButton::clicked, this, slot);
    }

    if (auto* area = findChild<QScrollArea*>(QStringLiteral("preview"))) {
        m_preview = new MPreviewWidget;
        // The widgets are added before the closing stretch; addWidget's index also suits a layout
        // that has no stretch yet.
        for (int i = 0; i < m_sampleCount; ++i)
            m_preview->addWidget(new MQuestionWidget(m_preview));
        m_preview->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // Samples wider than the pane are scaled to fit it, never scrolled sideways.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The filter hears the resizes of the area, from which eventFilter works out the width
        // that the samples are scaled to.
        area->installEventFilter(this);
        area->setWidget(m_preview);
        area->setAccessibleName(optionsText("Question preview"));
        // This is the width the pane normally keeps; fitToScreen may lower it to 160 on a narrow
        // screen.
        area->setMinimumWidth(260);
    }

    // A nested box is announced with the title of the box around it.
    for (QGroupBox* outer : findChildren<QGroupBox*>()) {
        for (QGroupBox* inner : outer->findChildren<QGroupBox*>())
            inner->setAccessibleName(outer->title() + QStringLiteral(", ") + inner->title());
    }
    // The captions are set before adjustSize, so that the size is taken from the texts the dialog
    // will show.
    retranslateCommonControls();
    adjustSize();

    // Keys and clicks on the groove arrive as slider actions, and a drag counts once it is
    // released, so that dragging does not start a new run of samples at every step.
    for (QSlider* s : findChildren<QSlider*>()) {
        s->setPageStep(2);
        connect(s, &QAbstractSlider::actionTriggered, this, &MQueryOptionsDialog::onSliderAction);
        connect(s, &QAbstractSlider::sliderReleased, this, &MQueryOptionsDialog::optionsChanged);
    }
    watchColorScheme(this);
    // clicked is not emitted by setChecked, so loading the controls in updateData(false) does not
    // call back here. A combo box's currentIndexChanged does fire for changes made by code, which
    // is where setComboIndexSilently helps.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        connect(b, &QAbstractButton::clicked, this, &MQueryOptionsDialog::optionsChanged);
    for (QRadioButton* b : findChildren<QRadioButton*>())
        connect(b, &QAbstractButton::clicked, this, &MQueryOptionsDialog::optionsChanged);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, &MQueryOptionsDialog::optionsChanged);
    connectTextEdits();
}

// The form builder makes plain text edits; the directions are one paragraph that grows with its
// text, so that the whole of it is seen in the narrow pane under the samples.
MDirectionsEdit* MQueryOptionsDialog::useDirectionsEdit()
{
    // Gives null when the form has no directions node or no widget for it, and returns an
    // MDirectionsEdit that is already in place, so calling it again does not replace the edit a
    // second time.
    ZvWidget* n = m_form->node(QStringLiteral("directions"));
    QWidget* built = n ? n->boundWidget() : nullptr;
    if (!built || qobject_cast<MDirectionsEdit*>(built))
        return qobject_cast<MDirectionsEdit*>(built);
    auto* edit = new MDirectionsEdit(built->parentWidget());
    n->replaceBoundWidget(edit);
    return edit;
}

void MQueryOptionsDialog::connectTextEdits()
{
    // The unique connection lets this run again after more edits have been made, without doubling
    // the calls. The directions are left out because samplesDone rewrites them: a change there
    // that reached optionsChanged would start another run, and so on without end.
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) {
        if (e != m_directions)
            connect(e, &QPlainTextEdit::textChanged, this, &MQueryOptionsDialog::optionsChanged, Qt::UniqueConnection);
    }
}

void MQueryOptionsDialog::disconnectTextEdits()
{
    // Undoes connectTextEdits. disconnect returns false for an edit that was not connected, so
    // calling this twice in a row is reported as a failure. The total in the warning counts the
    // directions edit as well.
    const QList<QPlainTextEdit*> edits = findChildren<QPlainTextEdit*>();
    qsizetype failures = 0;
    for (QPlainTextEdit* e : edits) {
        if (e != m_directions && !disconnect(e, &QPlainTextEdit::textChanged, this, &MQueryOptionsDialog::optionsChanged))
            ++failures;
    }
    if (failures > 0)
        qWarning("Failed to disconnect signal for %lli out of %lli plain text edits", static_cast<long long>(failures),
            static_cast<long long>(edits.size()));
}

void MQueryOptionsDialog::setDirectionsText(const QString& text)
{
    if (m_directions) {
        m_directions->setText(text);
    } else if (ZvWidget* n = findFormNode(this, QStringLiteral("directions")))
        n->setText(text);
}

// --- Running --------------------------------------------------------------------------------------

void MQueryOptionsDialog::showEvent(QShowEvent*)
{
    // QDialog's own placing is left out: fitToScreen places the dialog.
    updateData(false);
    // Called directly because textChanged does not come when loading leaves the field's text as it
    // was, and the buttons would then keep a stale state.
    onQuantityChanged();
    if (m_addContinue) {
        if (showAddAndContinue)
            m_addContinue->setText(addAndContinueText);
        m_addContinue->setVisible(showAddAndContinue != 0);
    }
    if (m_quantity) {
        // A quantity already chosen is selected, so typing replaces it. Zero or less empties the
        // field, which disables OK without showing the range hint.
        if (quantity > 0)
            m_quantity->selectAll();
        else
            m_quantity->clear();
        m_quantity->setFocus(Qt::OtherFocusReason);
    }
    updateControls();
}

void MQueryOptionsDialog::updateControls() { optionsChanged(); }

void MQueryOptionsDialog::optionsChanged()
{
    // The variables are brought up to date first, because updateExamples hands this dialog to the
    // generator's copy as the source of its options.
    updateData(true);
    updateExamples();
}

void MQueryOptionsDialog::clearSamples()
{
    // The preview lets go of a question before the question is deleted; the other order would
    // leave it pointing at freed memory.
    for (int i = 0; i < kMaxSamples; ++i) {
        if (m_preview)
            m_preview->setQuestion(i, nullptr);
        m_samples[i].reset();
    }
}

void MQueryOptionsDialog::updateExamples()
{
    // The former run is cancelled before its slots are cleared, so that samples made from the old
    // options do not mix with the new ones.
    m_sampleMaker->cancel();
    if (!generator) {
        // Ending through samplesDone even without a run still fits the dialog to the screen and
        // emits samplesFinished, here with 0.
        samplesDone(0, QString());
        return;
    }
    clearSamples();
    std::unique_ptr<MGenerator> copy;
    if (!generator->suppressSamples() && m_sampleCount > 0) {
        // One copy is asked for, and the unique_ptr takes it over. A generator that suppresses
        // samples, a sample count of 0 or an empty list leaves copy null, and the run ends below
        // with nothing made.
        const QList<MGenerator*> copies = generator->cloneForThreads(1);
        if (!copies.isEmpty())
            copy.reset(copies.first());
    }
    if (!copy) {
        samplesDone(0, QString());
        return;
    }
    // The copy takes the options as the controls show them; the set keeps its own until OK.
    copy->takeOptionsFrom(this);
    // Words wrap at the pane's width rather than the page's, so that only what cannot wrap,
    // a figure, is scaled down to fit the pane.
    int paneWidth = 0;
    if (m_preview && m_preview->insideWidth() > 0) {
        constexpr int kTwipsPerPixel = 15; // at zoom 100, as the question widgets draw
        const MQuestionWidget* first = m_preview->questionWidget(0);
        const int zoom = first ? std::max(1, first->zoom()) : 100;
        // Converts pixels to twips and undoes the zoom: 278 pixels give 278 * 1500 / 100 = 4170 at
        // zoom 100 and 2085 at zoom 200. The width stays 0 while the preview has not been given
        // one.
        paneWidth = mulDiv(m_preview->insideWidth(), kTwipsPerPixel * 100, zoom);
    }
    if (m_preview)
        m_preview->setCursor(Qt::BusyCursor);
    // Ownership of the copy passes to the sample maker. Results come back through its signals, as
    // takeSample for a question and samplesDone at the end.
    m_sampleMaker->start(std::move(copy), m_sampleCount, paneWidth);
}

void MQueryOptionsDialog::takeSample(int slot, MExpQuestion* question)
{
    // Ownership is taken before the slot is checked, so a question for a slot out of range is
    // deleted instead of leaking.
    std::unique_ptr<MExpQuestion> owned(question);
    if (slot < 0 || slot >= kMaxSamples)
        return;
    // Slots count from 0 and questions from 1: slot 0 shows question 1.
    owned->setNumber(slot + 1);
    owned->setAnswersRevealed(1);
    // updateExamples has emptied the slots before the run, so this assignment does not delete a
    // question that the preview is still showing.
    m_samples[slot] = std::move(owned);
    if (m_preview)
        m_preview->setQuestion(slot, m_samples[slot].get());
}

void MQueryOptionsDialog::samplesDone(int made, const QString& directions)
{
    if (m_preview)
        m_preview->unsetCursor();
    // The set's directions follow its options, as they would had it made the samples itself;
    // only while the dialog is open: once it is closed the set's directions are editOptions'
    // to settle, and a late pass would hand back options that were never accepted.
    if (generator && isVisible() && !directions.isEmpty())
        generator->setGeneratedDirections(CString(directions));
    // The directions first: their lines are part of the height the dialog is fitted to.
    if (generator) {
        // Custom directions win over generated ones. The generator has its new directions by now,
        // which matters because onDirectionsChanged compares the edit's text with them: shown
        // earlier, generated text would be taken for the teacher's own.
        const CString shown = useCustomDirections ? customDirections : generator->directions();
        setDirectionsText(shown.ToQString());
    }
    // Fitting happens once, at the first end of a run, so later runs leave alone a size that the
    // user has chosen.
    if (!m_sized) {
        fitToScreen();
        m_sized = true;
    }
    emit samplesFinished(made);
}

void MQueryOptionsDialog::addAndContinue()
{
    // QDialog emits accepted for the Accepted result alone, so onAccepted cannot be counted on for
    // this result and the controls are stored here before closing.
    updateData(true);
    done(AddAndContinue);
}

void MQueryOptionsDialog::onQuantityChanged()
{
    QString text;
    // A dialog with neither a field nor a node for the quantity has nothing to check, and its
    // buttons stay enabled.
    bool hasSource = true;
    if (m_quantity)
        text = m_quantity->text();
    else if (ZvWidget* n = findFormNode(this, QStringLiteral("quantity")))
        text = n->text();
    else
        hasSource = false;
    bool ok = false;
    // "0", "abc" and a number too large for an int disable the buttons and show the hint; an empty
    // field disables them without it.
    const int number = text.trimmed().toInt(&ok, 10);
    // A number past the range stays in the field as typed and is refused here, as 0 is.
    const bool valid = !hasSource || (ok && number >= 1 && number <= kMaxQuantity);
    if (m_ok)
        m_ok->setEnabled(valid);
    if (m_addContinue)
        m_addContinue->setEnabled(valid);
    // An empty field asks for a number plainly enough; a number that OK refuses says why.
    showQuantityHint(!valid && !text.trimmed().isEmpty());
}

QString MQueryOptionsDialog::quantityRangeText()
{
    return optionsText("Enter 1 to %1").arg(kMaxQuantity);
}

void MQueryOptionsDialog::showQuantityHint(bool show)
{
    if (m_quantityHint)
        m_quantityHint->setVisible(show);
}

QString MQueryOptionsDialog::directionsStyle() const
{
    return QStringLiteral("QPlainTextEdit{background:%1;}")
        .arg(theGlobalObject.isDarkScheme() ? QStringLiteral("#0069B4") : QStringLiteral("#FFFAE0"));
}

void MQueryOptionsDialog::onDirectionsChanged(const QString& text)
{
    const CString typed(text);
    // Without a generator there is nothing to compare with, so the text counts as custom. Typing
    // the generated directions back exactly clears the flag, the stored text and the coloured
    // background together.
    const bool differs = !generator || typed != generator->directions();
    useCustomDirections = differs ? 1 : 0;
    if (differs) {
        customDirections = typed;
        if (m_directions)
            m_directions->setStyleSheet(directionsStyle());
    } else {
        customDirections = CString();
        if (m_directions)
            m_directions->setStyleSheet(QString());
    }
}

void MQueryOptionsDialog::onPaletteChanged()
{
    // A non-empty style sheet marks custom directions, so only then is the background chosen again
    // for the new scheme.
    if (m_directions && !m_directions->styleSheet().isEmpty())
        m_directions->setStyleSheet(directionsStyle());
}

// A drag sends SliderMove, which lies past SliderToMaximum and so falls outside the tested range.
// The zero timer waits for the event loop; read at once, the slider would still give its old
// value.
void MQueryOptionsDialog::onSliderAction(int action)
{
    // The slider applies the action after this signal; a drag refreshes on release.
    if (action >= QAbstractSlider::SliderSingleStepAdd && action <= QAbstractSlider::SliderToMaximum)
        QTimer::singleShot(0, this, &MQueryOptionsDialog::optionsChanged);
}

void MQueryOptionsDialog::onEasyClicked()
{
    // The controls are stored first so that options the preset does not touch, such as a quantity
    // just typed, survive the load that follows. The load puts the preset's values into the
    // controls, and optionsChanged then makes new samples from them.
    updateData(true);
    setEasyOptions();
    updateData(false);
    optionsChanged();
}

void MQueryOptionsDialog::onMediumClicked()
{
    updateData(true);
    setMediumOptions();
    updateData(false);
    optionsChanged();
}

void MQueryOptionsDialog::onHardClicked()
{
    updateData(true);
    setHardOptions();
    updateData(false);
    optionsChanged();
}

bool MQueryOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_preview && watched->objectName() == QLatin1String("preview")) {
        // The room is measured as if the vertical scroll bar were shown, so that the bar
        // coming or going never changes the scale (and with it whether the bar is needed).
        auto* area = static_cast<QScrollArea*>(watched);
        m_preview->setAvailableWidth(area->contentsRect().width() - area->verticalScrollBar()->sizeHint().width());
    }
    if (watched == m_moreExamples && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            updateExamples();
            // Returning true ends the key here; passed on, Return could also press the dialog's
            // default button.
            return true;
        }
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // This part applies once wrapOptionsInScrollArea has moved the options. Keyboard focus scrolls
    // a control into view with 50 pixels around it, while a mouse click does not move the page
    // under the pointer. Wheeling over a control without focus scrolls the page, so that it cannot
    // change an option by accident.
    if (m_optionsScroll && widget && m_optionsScroll->widget() && m_optionsScroll->widget()->isAncestorOf(widget)) {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                m_optionsScroll->ensureWidgetVisible(widget, 50, 50);
        } else if (event->type() == QEvent::Wheel && !widget->hasFocus()
            && (qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QAbstractSpinBox*>(widget))) {
            // Ignored and consumed: the wheel goes on to the scroll area instead of the control.
            event->ignore();
            return true;
        }
    }
    return MMFCDialog::eventFilter(watched, event);
}

// --- Fitting to the screen ---------------------------------------------------------------------

bool MQueryOptionsDialog::wrapOptionsInScrollArea()
{
    // Moves all but the first item of the options column into a scroll area, so that the row with
    // OK stays in view. It returns false and changes nothing when this was done before or when the
    // layout does not have the expected shape.
    if (m_optionsScroll)
        return false;
    auto* top = qobject_cast<QBoxLayout*>(layout());
    if (!top || top->count() < 2 || top->direction() != QBoxLayout::LeftToRight)
        return false;
    auto* column = qobject_cast<QBoxLayout*>(top->itemAt(0)->layout());
    if (!column || column->direction() != QBoxLayout::TopToBottom || column->count() <= 1)
        return false;
    auto* preview = findChild<QScrollArea*>(QStringLiteral("preview"));
    QLayoutItem* first = column->itemAt(0);
    const bool okInFirst = first->layout() ? layoutHolds(first->layout(), m_ok)
                                           : first->widget() && (first->widget() == m_ok || first->widget()->isAncestorOf(m_ok));
    if (!m_ok || !okInFirst)
        return false;
    // A column that also holds the preview or the directions is not a plain options column, and
    // scrolling it would put one scrolling pane inside another.
    if ((preview && layoutHolds(column, preview)) || (m_directions && layoutHolds(column, m_directions)))
        return false;

    m_optionsScroll = new QScrollArea(this);
    m_optionsScroll->setFrameShape(QFrame::NoFrame);
    m_optionsScroll->setWidgetResizable(true);
    m_optionsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_optionsScroll->setFocusPolicy(Qt::NoFocus);
    auto* container = new QWidget;
    auto* inner = new QVBoxLayout(container);
    const int spacing = column->spacing();
    // The right margin keeps the controls off the scroll bar. A layout's spacing may be negative,
    // which cannot serve as a margin here, so 0 is used then.
    inner->setContentsMargins(0, 0, spacing > 0 ? spacing : 0, 0);
    inner->setSpacing(spacing);
    m_optionsScroll->viewport()->setAutoFillBackground(false);
    container->setAutoFillBackground(false);
    // Taking item 1 closes the gap, so index 1 is the next item each time: from four items three
    // are moved and the first remains. The stretch is read before the item is taken, since
    // afterwards that index belongs to its neighbour.
    while (column->count() > 1) {
        const int stretch = column->stretch(1);
        QLayoutItem* item = column->takeAt(1);
        if (QWidget* w = item->widget()) {
            inner->addWidget(w, stretch, item->alignment());
            // addWidget makes an item of its own, so the old one is deleted. A nested layout is
            // its own item, and a spacer is moved as it is, so neither of those may be deleted.
            delete item;
        } else if (QLayout* l = item->layout()) {
            // addLayout refuses a layout that still has a parent.
            l->setParent(nullptr);
            inner->addLayout(l, stretch);
        } else {
            inner->addItem(item);
            inner->setStretch(inner->count() - 1, stretch);
        }
    }
    m_optionsScroll->setWidget(container);
    // There is no horizontal scroll bar, so the area has to be wide enough for the controls and
    // the vertical bar together, or their right edge would be cut off.
    m_optionsScroll->setMinimumWidth(m_optionsScroll->verticalScrollBar()->sizeHint().width() + container->sizeHint().width());
    column->addWidget(m_optionsScroll, 1);
    m_optionsScroll->show();
    // The filter brings these controls the focus and wheel handling in eventFilter; a widget added
    // to the container later would need it installed as well.
    for (QWidget* w : container->findChildren<QWidget*>())
        w->installEventFilter(this);
    return true;
}

void MQueryOptionsDialog::fitToScreen()
{
    // resize and setGeometry work on the area inside the window frame, while the screen has to
    // hold the frame too. A frame starting at x 100 with its contents at 108 gives a left margin
    // of 8, and the limits below subtract such margins.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const int leftMargin = inner.left() - frame.left();
    const int topMargin = inner.top() - frame.top();
    const int rightMargin = frame.right() - inner.right();
    const int bottomMargin = frame.bottom() - inner.bottom();
    // A dialog its question set owns has no Qt parent (the main window would delete it a
    // second time); it is still placed over the main window.
    QWidget* parent = parentWidget() ? parentWidget() : theGlobalObject.mainWindow;
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();

    if (QLayout* l = layout()) {
        const int h = available.height() - topMargin - bottomMargin;
        if (h > 0) {
            // If the controls need more height than the screen has, the options are made to scroll
            // first. If that is not enough, the preview gives up minimum height, down to 100: with
            // h 600, a layout minimum of 680 and a preview minimum of 200, it becomes 600 + 200 -
            // 680 = 120.
            if (h < l->totalMinimumSize().height()) {
                wrapOptionsInScrollArea();
                auto* preview = findChild<QScrollArea*>(QStringLiteral("preview"));
                if (h < l->totalMinimumSize().height() && preview && preview->minimumHeight() > 100)
                    preview->setMinimumHeight(
                        std::max(100, h + preview->minimumHeight() - l->totalMinimumSize().height()));
                // Activating the layout applies the new minimum sizes before the resize, which the
                // old ones could otherwise hold back.
                l->activate();
                resize(width(), h);
            } else if (h < height()) {
                l->activate();
                resize(width(), h);
            }
        }
    }

    // The dialog may grow to nine tenths of the screen's height, and by no more than three tenths
    // of its own. With 1000 available, margins of 39 and a height of 600, that is min(861, 780) =
    // 780, leaving room for 180 more.
    const int maxHeight = std::min(available.height() * 9 / 10 - topMargin - bottomMargin, height() * 13 / 10);
    const int maxWidth = available.width() * 9 / 10 - leftMargin - rightMargin;
    const int room = std::max(0, maxHeight - height());
    const QSize hint = sizeHint();
    const int hintExtraWidth = std::max(0, hint.width() - width());
    const int hintExtraHeight = std::max(0, hint.height() - height());

    int extraWidth = 0;
    int extraHeight = 0;
    int addHeight = hintExtraHeight;
    auto* area = findChild<QScrollArea*>(QStringLiteral("preview"));
    if (m_preview && area) {
        const QSize v = area->viewport()->size();
        const auto fits = [&](const QSize& s) { return s.height() - v.height() <= room; };
        const QSize s[4] = { m_preview->sizeForWidgets(1), m_preview->sizeForWidgets(2), m_preview->sizeForWidgets(3),
            m_preview->sizeForWidgets(4) };
        // Looks for the number of samples that fills the pane. With a pane 300 high, room for 100
        // more and heights of 120, 240, 380 and 500, the third is the first to reach 300; it needs
        // 80 more, so n is 3. With room for 50, n would be 2. If none reaches the pane's height,
        // all the samples are counted.
        int n = m_sampleCount < 2 ? 1 : m_sampleCount;
        for (int i = 0; i < 4; ++i) {
            if (s[i].height() >= v.height()) {
                n = i == 0 ? 1 : (fits(s[i]) ? i + 1 : i);
                break;
            }
        }
        const QSize sn = s[std::clamp(n, 1, 4) - 1];
        extraWidth = std::max(0, sn.width() - v.width());
        extraHeight = std::max(0, sn.height() - v.height());
        addHeight = std::max(extraHeight, hintExtraHeight);
        // A widest sample only slightly wider than what fits is given its width, room allowing.
        const int widthRoom = std::max(0, maxWidth - width());
        // With a pane 300 wide, chosen samples of 320 and a widest of 340, the overshoot is 20, so
        // the extra width rises from 20 to 40 if the screen allows. An overshoot above 25 is left
        // to scaling.
        const int overshoot = s[3].width() - (v.width() + extraWidth);
        if (overshoot >= 1 && overshoot <= 25 && widthRoom >= hintExtraWidth + s[3].width() - v.width())
            extraWidth = s[3].width() - v.width();
        // Once nothing needs the horizontal scroll bar, its height is not wanted either.
        QScrollBar* bar = area->horizontalScrollBar();
        if (extraWidth + hintExtraWidth < widthRoom && bar->isVisible() && v.width() + extraWidth >= s[3].width()) {
            extraHeight = std::max(0, extraHeight - bar->height());
            addHeight = std::max(extraHeight, hintExtraHeight);
        }
    }
    int newWidth = width();
    // This step can widen the dialog but not narrow it: the inner minimum holds it to maxWidth,
    // and the outer maximum keeps a dialog that is already wider as it is.
    if (extraWidth + hintExtraWidth > 0)
        newWidth = std::max(width(), std::min(width() + extraWidth + hintExtraWidth, maxWidth));
    // Never wider than the screen it opens on, down to what the controls need: the samples'
    // pane gives up width first (a sample wider than it is scaled to fit).
    const int screenWidth = available.width() - leftMargin - rightMargin;
    if (newWidth > screenWidth) {
        if (area && area->minimumWidth() > 0 && layout()) {
            // A layout minimum of 1050 on 1000 usable pixels takes 50 from the pane, 260 to 210;
            // the pane stops at 160 however much is missing.
            const int over = layout()->totalMinimumSize().width() - screenWidth;
            if (over > 0)
                area->setMinimumWidth(std::max(160, area->minimumWidth() - over));
            layout()->activate();
        }
        newWidth = std::max(screenWidth, minimumSizeHint().width());
    }
    // Height follows the same rule as width: 600 with 80 to add gives 680, and with 250 to add
    // stops at a maxHeight of 780.
    int newHeight = height();
    if (addHeight > 0)
        newHeight = std::max(height(), std::min(height() + addHeight, maxHeight));

    // With no window to centre on, the dialog gets its size and its position is left alone.
    if (!parent) {
        resize(newWidth, newHeight);
        return;
    }
    QRect placed(QPoint(0, 0), QSize(newWidth, newHeight));
    placed.moveCenter(parent->geometry().center());
    // The top and left edges are checked last so that they win: a dialog too large for the screen
    // runs off at the bottom or right, and its title bar stays within reach.
    if (placed.bottom() + bottomMargin > available.bottom())
        placed.moveBottom(available.bottom() - bottomMargin);
    if (placed.right() + rightMargin > available.right())
        placed.moveRight(available.right() - rightMargin);
    if (placed.top() < available.top() + topMargin)
        placed.moveTop(available.top() + topMargin);
    if (placed.left() < available.left() + leftMargin)
        placed.moveLeft(available.left() + leftMargin);
    // The rectangle is the area inside the frame, which is why the checks above add the frame's
    // margins to it.
    setGeometry(placed);
}

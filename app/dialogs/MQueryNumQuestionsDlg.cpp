/*
 * Asks for a number within a range and lets OK be pressed only while the number fits. The
 * constructor builds the form and a validator with provisional bounds; setRange then gives the
 * real bounds and the current number. Each change of the text is checked against that validator,
 * which sets the OK button and, for a number out of bounds, the message. A keystroke that the
 * field refuses changes no text, so it reaches the message by its own signal.
 */
#include "app/dialogs/MQueryNumQuestionsDlg.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/widgets/MRangeIntValidator.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString lengthText(const char* text) { return QCoreApplication::translate("MQueryNumQuestionsDlg", text); }

ZvNodeDecl lengthDecl()
{
    return zvform::column({
        zvform::label(QStringLiteral("label"),
            lengthText("Enter the total number of questions you would like the\nassignment to have:")),
        zvform::row({ zvform::stretch(), zvform::lineEdit(QStringLiteral("numQuestions")), zvform::stretch() }),
        zvform::label(QStringLiteral("errorMsg"), QStringLiteral("TextLabel")),
    });
}

} // namespace

MQueryNumQuestionsDlg::MQueryNumQuestionsDlg(QWidget* parent)
    : MFixedSizeDialog(parent), m_pForm(std::make_unique<OptionsForm>())
{
    ZvForm& form = m_pForm->form;
    form.className = QStringLiteral("MQueryNumQuestionsDlg");
    form.title = QStringLiteral("Change Assignment Length");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), lengthDecl());
    node("numQuestions")->setAccessibleName(lengthText("Number of questions:"));
    m_buttonNodes = makeDialogButtonNodes();
    m_pForm->attach(this);

    setObjectName(form.className);
    setWindowTitle(lengthText("Change Assignment Length"));
    resize(305, 132);
    if (!ZvForm::widgetsSuppressed()) {
        auto* content = new QWidget(this);
        content->setObjectName(QStringLiteral("formContent"));
        zvform::buildWidgets(form, content);
        // The field sits between two spacers that share the row 10 : 9 : 10.
        if (QLayout* column = content->layout()) {
            // The labels in the column are widget items with no layout, so the cast gives null and
            // skips them; only the row around the field is changed.
            for (int i = 0; i < column->count(); ++i)
                if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(i)->layout())) {
                    row->setStretch(0, 10);
                    row->setStretch(1, 9);
                    row->setStretch(2, 10);
                }
        }
        QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
        auto* layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->addWidget(content);
        layout->addWidget(buttonBox);
        QMetaObject::connectSlotsByName(this);
    }

    // The text check uses the validator without testing for null, so it must exist before any text
    // is set. The bounds 1 to 100 hold until setRange is called.
    m_pValidator = new MRangeIntValidator(1, 100, this);
    node("numQuestions")->setValidator(m_pValidator);
    // A keystroke the field refuses would otherwise vanish without a word.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("numQuestions")))
        connect(field, &QLineEdit::inputRejected, this, [this] { showMessage(Range); });
    // Clears the placeholder from the declaration, so no message shows until an entry calls for
    // one.
    node("errorMsg")->setText(QString());
    // The notifier reports later changes only, so the present scheme is applied once by hand.
    updateColors(theGlobalObject.colorScheme());
    if (auto* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MQueryNumQuestionsDlg::updateColors);
}

MQueryNumQuestionsDlg::~MQueryNumQuestionsDlg() = default;

ZvWidget* MQueryNumQuestionsDlg::node(const char* name) const { return m_pForm->node(QLatin1String(name)); }

// The bounds go in before the text, because the check that the text sets off compares against
// them.
void MQueryNumQuestionsDlg::setRange(int minimum, int current, int maximum)
{
    m_pValidator->setRange(minimum, maximum);
    ZvWidget* field = node("numQuestions");
    // Set again so the node records the new bounds as its integer range.
    field->setValidator(m_pValidator);
    field->setText(QString::number(current));
    field->selectAll();
    // A line edit sends no textChanged when the text stays the same, so the check is run here to
    // bring OK in line with the new bounds.
    on_numQuestions_textChanged(field->text());
}

// The range is not checked here; a number outside it is returned as typed, and the disabled OK
// button is what keeps it from being accepted.
int MQueryNumQuestionsDlg::numQuestions() const
{
    bool ok = false;
    const int count = node("numQuestions")->text().toInt(&ok, 10);
    return ok ? count : 0;
}

// With a range of 5 to 60, "3" disables OK and shows "Minimum is 5", and "75", if the field lets
// it through, shows "Maximum is 60". An empty field also disables OK but is no number, so the
// message stays as it was.
void MQueryNumQuestionsDlg::on_numQuestions_textChanged(const QString& text)
{
    const bool acceptable = m_pValidator->accepts(text);
    if (ZvWidget* ok = m_buttonNodes[0].get())
        ok->setEnabled(acceptable);
    if (!acceptable) {
        bool isNumber = false;
        const int typed = text.toInt(&isNumber, 10);
        if (isNumber && typed < m_pValidator->bottom())
            showMessage(Minimum);
        else if (isNumber && typed > m_pValidator->top())
            showMessage(Maximum);
    }
}

// Reads the bounds from the validator at the moment of the call, so a text already shown does not
// follow a later setRange.
void MQueryNumQuestionsDlg::showMessage(Message message)
{
    // Once shown, a message stays until another replaces it.
    if (message == Minimum)
        node("errorMsg")->setText(lengthText("Minimum is %1").arg(m_pValidator->bottom()));
    else if (message == Maximum)
        node("errorMsg")->setText(lengthText("Maximum is %1").arg(m_pValidator->top()));
    else
        node("errorMsg")->setText(lengthText("Enter %1 to %2").arg(m_pValidator->bottom()).arg(m_pValidator->top()));
}

void MQueryNumQuestionsDlg::formWidgetChanged(ZvWidget* changed, int)
{
    if (changed && changed->objectName() == QLatin1String("numQuestions"))
        on_numQuestions_textChanged(changed->text());
}

// Only the message label has a colour of its own; the lighter blue keeps it readable on a dark
// background.
void MQueryNumQuestionsDlg::updateColors(ZQt::ColorScheme colorScheme)
{
    node("errorMsg")->setStyleSheet(colorScheme == ZQt::ColorScheme::Dark ? QStringLiteral("QLabel { color:lightblue; }")
                                                                          : QStringLiteral("QLabel { color:blue; }"));
}

/*
 * Edits one text in a form and shows it typeset underneath. The editor's text is read and written
 * through the form node plainTextEdit, which exists whether or not widgets are built, and a change
 * of text or of palette ends in renderPreview. m_directions holds the text last set or accepted;
 * typing leaves it alone until the accepted signal copies the editor's text into it. The
 * constructor must create the preview before it first applies the palette, because that step
 * already draws into it.
 */
#include "app/dialogs/MChangeDirectionsDlg.h"

#include "app/dialogs/FormDialogButtons.h"
#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include "app/services/DialogSeams.h"
#include "app/services/MSystemWatcher.h"
#include "app/widgets/MMathListWidget.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString directionsText(const char* text) { return QCoreApplication::translate("MChangeDirectionsDlg", text); }

// The name plainTextEdit is the key by which the other methods find the editor, and the slot
// on_plainTextEdit_textChanged is connected by it too, so a new name here has to be carried to
// both.
ZvNodeDecl directionsDecl()
{
    return zvform::column({
        zvform::label(QStringLiteral("label"), directionsText("Directions:")),
        zvform::node(ZvWidget::PlainTextEdit, QStringLiteral("plainTextEdit")),
        zvform::label(QStringLiteral("label_2"), directionsText("Preview:")),
    });
}

} // namespace

MChangeDirectionsDlg::MChangeDirectionsDlg(QWidget* parent)
    : QDialog(parent), m_pForm(std::make_unique<OptionsForm>())
{
    m_watcher = new MSystemWatcher(this, this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ZvForm& form = m_pForm->form;
    form.className = QStringLiteral("MChangeDirectionsDlg");
    form.title = QStringLiteral("Change Directions");
    form.root().setObjectName(form.className);
    zvform::addNodes(form, &form.root(), directionsDecl());
    m_pForm->node(QStringLiteral("plainTextEdit"))->setAccessibleName(directionsText("Directions"));
    m_buttonNodes = makeDialogButtonNodes();
    m_pForm->attach(this);

    setObjectName(form.className);
    setWindowTitle(directionsText("Change Directions"));
    resize(637, 179);
    if (!ZvForm::widgetsSuppressed()) {
        auto* content = new QWidget(this);
        content->setObjectName(QStringLiteral("formContent"));
        zvform::buildWidgets(form, content);
        // Tab then moves on to the next control instead of typing a tab character.
        if (auto* editor = qobject_cast<QPlainTextEdit*>(m_pForm->node(QStringLiteral("plainTextEdit"))->boundWidget()))
            editor->setTabChangesFocus(true);
        QDialogButtonBox* buttonBox = makeOkCancelButtons(this, m_buttonNodes);
        m_pPreview = new MMathListWidget(this);
        m_pPreview->setObjectName(QStringLiteral("preview"));
        auto* layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->addWidget(content);
        layout->addWidget(m_pPreview, 1);
        layout->addWidget(buttonBox);
        // Pairs on_plainTextEdit_textChanged with the child of that name, so it has to come after
        // the widgets are built.
        QMetaObject::connectSlotsByName(this);
    }
    // With widgets suppressed the block above is skipped, yet updateForDarkLightMode and
    // renderPreview use the preview without a null check.
    if (!m_pPreview) {
        m_pPreview = new MMathListWidget(this);
        m_pPreview->setObjectName(QStringLiteral("preview"));
    }

    connect(this, &QDialog::accepted, this, &MChangeDirectionsDlg::dialogAccepted);
    updateForDarkLightMode();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MChangeDirectionsDlg::updateForDarkLightMode);
}

MChangeDirectionsDlg::~MChangeDirectionsDlg() = default;

bool MChangeDirectionsDlg::edit(QWidget* parent, QString& directions)
{
    MChangeDirectionsDlg dialog(parent);
    dialog.setDirections(CString(directions));
    if (DialogSeams::exec(&dialog) == 0)
        return false;
    // Accepting has already run dialogAccepted, so directions() is the edited text here; on a
    // cancel the caller's string stays untouched.
    directions = dialog.directions().ToQString();
    return true;
}

QString MChangeDirectionsDlg::editorText() const { return m_pForm->node(QStringLiteral("plainTextEdit"))->text(); }

void MChangeDirectionsDlg::setDirections(CString str)
{
    // The comparison is with the stored text, not with what the editor shows.
    if (str == m_directions)
        return;
    m_directions = str;
    const QString text = str.ToQString();
    m_pForm->node(QStringLiteral("plainTextEdit"))->setText(text);
    renderPreview(text);
}

void MChangeDirectionsDlg::on_plainTextEdit_textChanged() { renderPreview(editorText()); }

// The route for changes reported by a form node instead of a widget signal; nodes other than the
// editor, and null, are ignored.
void MChangeDirectionsDlg::formWidgetChanged(ZvWidget* node, int)
{
    if (node && node->objectName() == QLatin1String("plainTextEdit"))
        renderPreview(node->text());
}

void MChangeDirectionsDlg::dialogAccepted() { m_directions = CString(editorText()); }

void MChangeDirectionsDlg::updateForDarkLightMode()
{
    const QPalette palette = QApplication::palette("QDialog");
    m_pPreview->setBackgroundColor(palette.color(QPalette::Base).rgb());
    const QColor text = palette.color(QPalette::WindowText);
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 0x0080FF. The
    // background above keeps Qt's own order, with red above green and blue.
    m_nTextColor = text.red() | (text.green() << 8) | (text.blue() << 16);
    // The colour is written into the list's items, so a new colour needs the list built again.
    renderPreview(editorText());
}

void MChangeDirectionsDlg::renderPreview(const QString& text)
{
    // Built afresh from the text each time. The wrap width comes from the global document, so a
    // printable width of 800 wraps at 700.
    MMathList list;
    // Wrapped at seven eighths of the printable width.
    const int width = roundToInt(theGlobalObject.document().printableSize().cx * 35.0 / 40.0);
    list.setText(CString(text), width, nullptr);
    list.setTextWeight(700);
    list.setTextColor(m_nTextColor);
    // Items that carry a shape get the colour on the shape and its parts as well; items without
    // one are skipped.
    for (int i = 0; i < list.count(); ++i)
        if (MShape* shape = list.itemAt(i)->shape())
            MShape::setColorRecursive(shape, m_nTextColor, nullptr, 1);
    m_pPreview->setList(list);
}

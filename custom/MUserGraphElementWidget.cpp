/*
 * Edits one graph element, which is the single store of the row's state: its command, colour and
 * thickness. User input travels from a control through a slot, or from an unbound node through
 * formNodeChanged, into the element, and only then is changedByUser emitted. The other way,
 * updateControls copies the element into the controls with the text and thickness signals blocked,
 * so that a refresh is not mistaken for typing. The controls are either Qt widgets held in m_form
 * or, without a form, the nodes themselves.
 */
#include "custom/MUserGraphElementWidget.h"

#include "app/forms/ZvWidget.h"
#include "app/services/MSystemWatcher.h"
#include "app/widgets/MColorPickerWidget.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "custom/CustomQuestionText.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <array>

// The lowest byte is red: 0xAA0000 gives red 0, green 0 and blue 170.
QColor colorFromBgr(qint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF, 255); }

// The shifts bind tighter than the bitwise or, so red 1, green 2 and blue 3 give 0x030201. Alpha
// is dropped.
qint32 bgrFromColor(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

namespace {

// The position in this array is also the combo index and the position in the icon arrays of Form,
// so all of them must keep the same order and length.
constexpr std::array<double, 3> kThicknesses { 0.65, 1.0, 1.5 };
constexpr int kWarningSize = 8;

QIcon resourceIcon(const char* name) { return QIcon(QStringLiteral(":/res/Images/%1.svg").arg(QLatin1String(name))); }

} // namespace

struct MUserGraphElementWidget::Form
{
    QLabel* warningLabel = nullptr; // the widgets are the row's children
    QLineEdit* text = nullptr;
    MColorPickerWidget* color = nullptr;
    QComboBox* thicknessCombo = nullptr;
    QIcon warning = resourceIcon("Orange Dot");
    std::array<QIcon, 3> light { resourceIcon("Thickness Thinner"), resourceIcon("Thickness Normal"),
        resourceIcon("Thickness Thicker") };
    std::array<QIcon, 3> dark { resourceIcon("Thickness Thinner Dark"), resourceIcon("Thickness Normal Dark"),
        resourceIcon("Thickness Thicker Dark") };
};

// The order matters: the controls must exist before they are coloured, connected or filled from
// the element. Without a form the row is left with its element and watcher, and buildFormNodes
// supplies the controls.
MUserGraphElementWidget::MUserGraphElementWidget(QWidget* parent, bool noForm)
    : QWidget(parent)
    , m_watcher(new MSystemWatcher(this, this))
{
    if (noForm)
        return;
    buildForm();
    // buildForm fills the combo with the light icons, so only a dark scheme needs a change at the
    // start.
    if (theGlobalObject.isDarkScheme())
        updateColors(theGlobalObject.colorScheme());
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, this, &MUserGraphElementWidget::updateColors);
    connect(m_form->color, &MColorPickerWidget::changedByUser, this, &MUserGraphElementWidget::colorChanged);
    updateControls();
    connect(m_watcher, &MSystemWatcher::devicePixelRatioChanged, this, &MUserGraphElementWidget::updatePixmapsDpi);
}

MUserGraphElementWidget::~MUserGraphElementWidget() = default;

void MUserGraphElementWidget::buildForm()
{
    m_form = std::make_unique<Form>();
    Form& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MUserGraphElementWidget"));
    resize(519, 20);
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    f.warningLabel = new QLabel(this);
    f.warningLabel->setObjectName(QStringLiteral("warningLabel"));
    f.warningLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A fixed minimum width keeps the mark's place while it is cleared, so the text field does not
    // shift when a warning comes or goes.
    f.warningLabel->setMinimumSize(kWarningSize, 0);
    f.warningLabel->setAlignment(Qt::AlignCenter);
    f.text = new QLineEdit(this);
    f.text->setObjectName(QStringLiteral("text"));
    f.color = new MColorPickerWidget(this);
    f.color->setObjectName(QStringLiteral("color"));
    f.color->setMinimumSize(20, 20);
    f.color->setMaximumSize(20, 20);
    f.thicknessCombo = new QComboBox(this);
    f.thicknessCombo->setObjectName(QStringLiteral("thicknessCombo"));
    f.thicknessCombo->setIconSize(QSize(50, 10));
    f.thicknessCombo->setToolTip(tr("The thickness of the curve"));
    layout->addWidget(f.warningLabel);
    layout->addWidget(f.text);
    layout->addWidget(f.color);
    layout->addWidget(f.thicknessCombo);
    // Connects the on_text_ and on_thicknessCombo_ slots by matching object names, so the children
    // must already exist and be named. Renaming either object would silently cut its slot off.
    QMetaObject::connectSlotsByName(this);

    f.text->setAccessibleName(tr("Graph element expression"));
    f.thicknessCombo->setAccessibleName(tr("Line thickness"));
    // A square swatch as tall as the text field.
    const int side = f.text->sizeHint().height();
    f.color->setMinimumSize(side, side);
    f.color->setMaximumSize(side, side);
    setFocusProxy(f.text);

    // Adding the first item to an empty combo moves its index from -1 to 0. Unblocked, that would
    // reach the slot connected above and set the element's thickness to 0.65.
    const QSignalBlocker blocker(f.thicknessCombo);
    for (const QIcon& icon : f.light)
        f.thicknessCombo->addItem(icon, QString());
}

int MUserGraphElementWidget::thicknessIndex(double thickness)
{
    for (int i = 0; i < int(kThicknesses.size()); ++i)
        if (nearlyEqual(thickness, kThicknesses[size_t(i)], 4))
            return i;
    // A thickness outside the three choices, such as 2.0, is shown as the normal one. The form's
    // combo is set with its signals blocked, so the element keeps 2.0 until the user picks a
    // thickness.
    return 1;
}

double MUserGraphElementWidget::thicknessOfIndex(int index)
{
    // An index outside the array, such as the -1 of a combo with no selection, gives the normal
    // thickness of 1.0 and is never used as a subscript.
    return index == 0 || index == 2 ? kThicknesses[size_t(index)] : kThicknesses[1];
}

void MUserGraphElementWidget::setElement(const MUserGraphElement& other)
{
    element = other;
    updateControls();
}

void MUserGraphElementWidget::setColor(QColor c)
{
    element.color = bgrFromColor(c);
    // Converted back from the stored value, so the colour shown is the one kept, with any
    // transparency gone.
    const QColor shown = colorFromBgr(element.color);
    if (m_form)
        m_form->color->setColor(shown);
    else if (m_colorNode)
        m_colorNode->setColor(shown);
}

void MUserGraphElementWidget::buildFormNodes(ZvWidget* node)
{
    ZvWidget* layout = node->addChild(ZvWidget::create(ZvWidget::HBoxLayout, QString()));
    layout->spacing = 6;
    m_warningNode = layout->addChild(ZvWidget::create(ZvWidget::StatusLabel, QStringLiteral("warningLabel")));
    m_textNode = layout->addChild(ZvWidget::create(ZvWidget::LineEdit, QStringLiteral("text")));
    m_colorNode = layout->addChild(ZvWidget::create(ZvWidget::ColorPicker, QStringLiteral("color")));
    m_thicknessNode = layout->addChild(ZvWidget::create(ZvWidget::ComboBox, QStringLiteral("thicknessCombo")));
    if (m_form) {
        // Bound here, row by row: every row has widgets of the same names.
        m_warningNode->bindTo(m_form->warningLabel);
        m_textNode->bindTo(m_form->text);
        m_colorNode->bindTo(m_form->color);
        m_thicknessNode->bindTo(m_form->thicknessCombo);
    }
    m_textNode->setAccessibleName(tr("Graph element expression"));
    m_colorNode->setAccessibleName(tr("Color picker"));
    m_thicknessNode->setAccessibleName(tr("Line thickness"));
    if (!m_form) {
        // The entries must exist before an index is selected; updateControls then replaces the
        // provisional 1 with the element's own choice.
        for (int i = 0; i < int(kThicknesses.size()); ++i)
            m_thicknessNode->addItem(QString());
        m_thicknessNode->setCurrentIndex(1);
        updateControls();
    }
}

bool MUserGraphElementWidget::formNodeChanged(ZvWidget* node)
{
    // Until buildFormNodes has run the member nodes are null, so a null argument would match
    // m_textNode and then be dereferenced.
    if (!node)
        return false;
    if (node == m_textNode) {
        element.command = CString(node->text());
    } else if (node == m_thicknessNode) {
        element.thickness = thicknessOfIndex(node->currentIndex());
    } else if (node == m_colorNode) {
        setColor(node->color());
    } else {
        // The warning node ends up here as well, since it carries no input.
        return false;
    }
    emit changedByUser();
    return true;
}

void MUserGraphElementWidget::updateControls()
{
    const QString warning
        = CustomQuestionText::graphLineFailure(element.command.ToQString(), element.errorText.ToQString());
    const QColor colour = colorFromBgr(element.color);
    const int index = thicknessIndex(element.thickness);
    const QString command = element.command.ToQString();
    if (!m_form) {
        if (m_colorNode)
            m_colorNode->setColor(colour);
        if (m_thicknessNode)
            m_thicknessNode->setCurrentIndex(index);
        if (m_textNode)
            m_textNode->setText(command);
        return;
    }
    Form& f = *m_form;
    f.color->setColor(colour);
    {
        const QSignalBlocker blocker(f.thicknessCombo);
        f.thicknessCombo->setCurrentIndex(index);
    }
    // Equal text is left alone, because setText also clears the undo history and the selection.
    if (f.text->text() != command) {
        // Owners refresh the rows after every keystroke: the cursor stays where it was.
        const QSignalBlocker blocker(f.text);
        const int cursor = f.text->cursorPosition();
        f.text->setText(command);
        // setText puts the cursor at the end. If the old position lies beyond a shorter text, say
        // 5 in a text of 3 characters, the cursor stays at the end.
        f.text->setCursorPosition(cursor);
    }
    f.warningLabel->setToolTip(warning);
    showWarningMark(!warning.isEmpty());
}

void MUserGraphElementWidget::showWarningMark(bool shown)
{
    if (!shown) {
        m_form->warningLabel->clear();
        return;
    }
    // The size is in logical pixels: at a pixel ratio of 2 the mark is rendered with 16 by 16
    // device pixels and still takes up 8 by 8.
    m_form->warningLabel->setPixmap(
        m_form->warning.pixmap(QSize(kWarningSize, kWarningSize), m_form->warningLabel->devicePixelRatioF()));
}

void MUserGraphElementWidget::colorChanged(QColor color)
{
    setColor(color);
    emit changedByUser();
}

void MUserGraphElementWidget::on_thicknessCombo_currentIndexChanged(int index)
{
    element.thickness = thicknessOfIndex(index);
    emit changedByUser();
}

void MUserGraphElementWidget::on_text_textChanged(QString text)
{
    // Stored before the signal, so an owner that answers with updateControls finds the field and
    // the element already equal and does not reset the text.
    element.command = CString(text);
    emit changedByUser();
}

void MUserGraphElementWidget::updatePixmapsDpi()
{
    // The label's own pixmap records whether the mark is showing; only a visible one needs
    // rendering again at the new ratio.
    if (m_form && !m_form->warningLabel->pixmap().isNull())
        showWarningMark(true);
}

void MUserGraphElementWidget::updateColors(ZQt::ColorScheme colorScheme)
{
    if (!m_form)
        return;
    const auto& icons = colorScheme == ZQt::ColorScheme::Dark ? m_form->dark : m_form->light;
    // Replacing the icons in place keeps the selected index, which clearing and refilling the
    // combo would lose.
    for (int i = 0; i < int(icons.size()); ++i)
        m_form->thicknessCombo->setItemIcon(i, icons[size_t(i)]);
}

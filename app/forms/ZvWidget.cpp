/*
 * Stores the state of a form node and mirrors it into a Qt widget when one is bound. Setters first
 * write the node's own copy and then pass the value to the widget, choosing the call by a cast to
 * the widget's class; getters such as text() and value() ask the widget first, so they see user
 * edits, and fall back to the copy. Nodes form an owned tree, and bindWidgets walks it to pair
 * nodes with widgets by name. pushStateToWidget goes the other way and replays the stored copy
 * into a newly bound widget. The bound pointer is plain, so the widget must live as long as the
 * node uses it.
 */
#include "app/forms/ZvWidget.h"

#include "app/forms/ZvForm.h"
#include "core/util/NumericUtils.h"
#include <QtGui/QValidator>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <algorithm>

namespace {

// Gives null for a null pointer as well as for a widget of another class, so an unbound node falls
// through the cast chains below to its stored fields.
template <class W> W* boundAs(QWidget* widget) { return qobject_cast<W*>(widget); }

// A colour picker widget offers its colour as the property "color".
const char* const kColorProperty = "color";

} // namespace

ZvWidget::ZvWidget(int kind, const QString& objectName) : m_kind(kind), m_objectName(objectName) {}

// Deletes the whole subtree, since each child deletes its own children in turn. The bound widgets
// are left to their Qt parents.
ZvWidget::~ZvWidget() { qDeleteAll(m_children); }

// Kinds without a class of their own, such as layouts, frames and the root, become plain ZvWidget
// nodes that still carry their kind.
ZvWidget* ZvWidget::create(int kind, const QString& objectName)
{
    switch (kind) {
    case GroupBox: return new ZvGroupBox(objectName);
    case Label: return new ZvLabel(objectName);
    case CheckBox: return new ZvCheckBox(objectName);
    case RadioButton: return new ZvRadioButton(objectName);
    case PushButton: return new ZvPushButton(objectName);
    case ToolButton: return new ZvToolButton(objectName);
    case ComboBox: return new ZvComboBox(objectName);
    case Slider: return new ZvSlider(objectName);
    case SpinBox: return new ZvSpinBox(objectName);
    case DoubleSpinBox: return new ZvDoubleSpinBox(objectName);
    case LineEdit: return new ZvLineEdit(objectName);
    case PlainTextEdit: return new ZvPlainTextEdit(objectName);
    case ListWidget: return new ZvListWidget(objectName);
    case StackedWidget: return new ZvStackedWidget(objectName);
    case DateEdit: return new ZvDateEdit(objectName);
    default: return new ZvWidget(kind, objectName);
    }
}

// --- Tree -------------------------------------------------------------------------------------

ZvWidget* ZvWidget::addChild(ZvWidget* child) { return insertChild(static_cast<int>(m_children.size()), child); }

// The child takes over this node's form pointer, but nodes already below the child are not
// visited. Build from the top down if descendants are to inherit the form, because setChecked
// needs it for radio groups.
ZvWidget* ZvWidget::insertChild(int index, ZvWidget* child)
{
    child->m_parent = this;
    child->m_form = m_form;
    m_children.insert(std::clamp(index, 0, static_cast<int>(m_children.size())), child);
    return child;
}

// Depth-first search that tests this node before its children, so with duplicate names the first
// in declaration order wins. Layout nodes do not match but are still searched through.
ZvWidget* ZvWidget::findChild(const QString& name)
{
    if (!isLayoutKind(m_kind) && m_objectName == name)
        return this;
    for (ZvWidget* child : std::as_const(m_children)) {
        if (ZvWidget* found = child->findChild(name))
            return found;
    }
    return nullptr;
}

// The counter is shared by the whole recursion and drops by one at each match passed over. With
// counter 1, the first match lowers it to 0 and the second is returned.
ZvWidget* ZvWidget::findNth(const QString& name, int& counter)
{
    if (!isLayoutKind(m_kind) && m_objectName == name) {
        if (counter == 0)
            return this;
        --counter;
    }
    for (ZvWidget* child : std::as_const(m_children)) {
        if (ZvWidget* found = child->findNth(name, counter))
            return found;
    }
    return nullptr;
}

ZvWidget* ZvWidget::find(const QString& name)
{
    // The whole name goes first, so a node whose real name contains '#' is found before the name
    // is split.
    if (ZvWidget* whole = findChild(name))
        return whole;
    const qsizetype sign = name.indexOf(QLatin1Char('#'));
    // Rejects a name with no '#' and one that starts with it, as neither leaves a base name to
    // search for.
    if (sign <= 0)
        return nullptr;
    bool ok = false;
    int counter = name.mid(sign + 1).toInt(&ok);
    // An empty or non-numeric suffix fails the conversion. The index counts from 0: "edit#1" gives
    // the second node called "edit".
    if (!ok || counter < 0)
        return nullptr;
    return findNth(name.left(sign), counter);
}

namespace {

// Pre-order walk over direct children, written by hand so that the first match in tree order is
// returned. Children that are not widgets, such as layouts, are skipped.
QWidget* firstDescendantNamed(QWidget* widget, const QString& name)
{
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (w->objectName() == name)
            return w;
        if (QWidget* deeper = firstDescendantNamed(w, name))
            return deeper;
    }
    return nullptr;
}

void bindNodeTree(ZvWidget* node, QWidget* owner, QStringList& missing)
{
    for (ZvWidget* child : node->children()) {
        // Layouts and spacers have no widget to look up, yet the recursion below still enters them
        // to reach the controls they hold.
        if (child->kind() != ZvWidget::Root && !ZvWidget::isLayoutKind(child->kind())) {
            // The search starts from the owner for each node, not from the parent's widget, so
            // widget nesting need not match the node tree. Two nodes with the same name therefore
            // get the same widget.
            if (QWidget* widget = firstDescendantNamed(owner, child->objectName()))
                child->bindTo(widget);
            else
                missing.append(child->objectName());
        }
        bindNodeTree(child, owner, missing);
    }
}

} // namespace

QStringList ZvWidget::bindWidgets(ZvWidget* root, QWidget* owner)
{
    QStringList missing;
    root->bindTo(owner);
    bindNodeTree(root, owner, missing);
    return missing;
}

// --- State ------------------------------------------------------------------------------------

double ZvWidget::rounded(double value) const
{
    if (m_kind != DoubleSpinBox)
        return value;
    // Rounds by way of decimal text, so the stored number is the one the spin box would show: with
    // 2 decimals, 1.239 becomes 1.24.
    return QString::number(value, 'f', m_decimals).toDouble();
}

void ZvWidget::setText(const QString& text)
{
    m_text = text;
    if (auto* label = boundAs<QLabel>(m_bound))
        label->setText(text);
    else if (auto* edit = boundAs<QLineEdit>(m_bound))
        edit->setText(text);
    else if (auto* button = boundAs<QAbstractButton>(m_bound))
        button->setText(text);
    else if (auto* box = boundAs<QGroupBox>(m_bound))
        box->setTitle(text);
    else if (auto* plain = boundAs<QPlainTextEdit>(m_bound))
        plain->setPlainText(text);
    else if (auto* rich = boundAs<QTextEdit>(m_bound))
        rich->setPlainText(text);
}

QString ZvWidget::text() const
{
    if (auto* label = boundAs<QLabel>(m_bound))
        return label->text();
    if (auto* edit = boundAs<QLineEdit>(m_bound))
        return edit->text();
    if (auto* button = boundAs<QAbstractButton>(m_bound))
        return button->text();
    if (auto* box = boundAs<QGroupBox>(m_bound))
        return box->title();
    if (auto* plain = boundAs<QPlainTextEdit>(m_bound))
        return plain->toPlainText();
    if (auto* rich = boundAs<QTextEdit>(m_bound))
        return rich->toPlainText();
    return m_text;
}

void ZvWidget::setChecked(bool checked)
{
    m_checked = checked;
    // With a widget, exclusivity is left to Qt's own button handling, so the emulation below is
    // skipped.
    if (m_bound) {
        if (auto* button = boundAs<QAbstractButton>(m_bound))
            button->setChecked(checked);
        else if (auto* box = boundAs<QGroupBox>(m_bound))
            box->setChecked(checked);
        return;
    }
    // Unchecking changes just this node, so an unbound radio group can end up with no member
    // checked. A node without a form has no group to consult.
    if (!checked || m_kind != RadioButton || !m_form)
        return;
    const QList<ZvWidget*> group = m_form->radioGroup(m_radioGroup);
    for (ZvWidget* member : group) {
        if (member != this)
            member->m_checked = false;
    }
}

bool ZvWidget::isChecked() const
{
    if (auto* button = boundAs<QAbstractButton>(m_bound))
        return button->isChecked();
    if (auto* box = boundAs<QGroupBox>(m_bound))
        return box->isChecked();
    return m_checked;
}

void ZvWidget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_bound)
        m_bound->setEnabled(enabled);
}

bool ZvWidget::isEnabled() const
{
    if (m_bound)
        return m_bound->isEnabled();
    // Imitates Qt's rule that a disabled parent disables its children: one disabled ancestor is
    // enough to give false, whatever this node's own flag says.
    for (const ZvWidget* node = this; node; node = node->m_parent) {
        if (!node->m_enabled)
            return false;
    }
    return true;
}

void ZvWidget::setVisible(bool visible)
{
    m_visible = visible;
    if (m_bound)
        m_bound->setVisible(visible);
}

void ZvWidget::setRange(double minimum, double maximum)
{
    m_minimum = rounded(minimum);
    m_maximum = rounded(maximum);
    // Pulls the stored value into the new range: a value of 50 becomes 10 when the range shrinks
    // to 0..10.
    if (m_value < m_minimum)
        m_value = m_minimum;
    if (m_value > m_maximum)
        m_value = m_maximum;
    if (auto* slider = boundAs<QSlider>(m_bound))
        slider->setRange(toInt32(m_minimum), toInt32(m_maximum));
    else if (auto* spin = boundAs<QSpinBox>(m_bound))
        spin->setRange(toInt32(m_minimum), toInt32(m_maximum));
    else if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        decimal->setRange(m_minimum, m_maximum);
}

void ZvWidget::setValue(double value)
{
    const double x = rounded(value);
    // The copy is clamped here, while the widget gets the unclamped number and applies its own
    // range. In the default range 0..99, setting 120 stores 99.
    m_value = std::max(m_minimum, std::min(x, m_maximum));
    if (auto* slider = boundAs<QSlider>(m_bound))
        slider->setValue(toInt32(x));
    else if (auto* spin = boundAs<QSpinBox>(m_bound))
        spin->setValue(toInt32(x));
    else if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        decimal->setValue(x);
}

int ZvWidget::value() const
{
    if (auto* slider = boundAs<QSlider>(m_bound))
        return slider->value();
    if (auto* spin = boundAs<QSpinBox>(m_bound))
        return spin->value();
    if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        return toInt32(decimal->value());
    return toInt32(m_value);
}

double ZvWidget::doubleValue() const
{
    if (auto* slider = boundAs<QSlider>(m_bound))
        return slider->value();
    if (auto* spin = boundAs<QSpinBox>(m_bound))
        return spin->value();
    if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        return decimal->value();
    return m_value;
}

void ZvWidget::setSingleStep(double step)
{
    m_singleStep = step;
    if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        decimal->setSingleStep(step);
}

void ZvWidget::setDecimals(int decimals)
{
    m_decimals = decimals;
    if (auto* decimal = boundAs<QDoubleSpinBox>(m_bound))
        decimal->setDecimals(decimals);
}

void ZvWidget::addItem(const QString& text)
{
    m_items.append(text);
    // Follows QComboBox, which selects the first item added to an empty box. A list keeps -1,
    // meaning no current row.
    if (m_currentIndex < 0 && m_kind != ListWidget)
        m_currentIndex = 0;
    if (auto* combo = boundAs<QComboBox>(m_bound))
        combo->addItem(text);
    else if (auto* list = boundAs<QListWidget>(m_bound))
        list->addItem(text);
}

void ZvWidget::clear()
{
    m_items.clear();
    // Back to no selection, so the next addItem selects index 0 again on a node that is not a
    // list. Range and value are untouched.
    m_currentIndex = -1;
    m_text.clear();
    if (auto* combo = boundAs<QComboBox>(m_bound))
        combo->clear();
    else if (auto* edit = boundAs<QLineEdit>(m_bound))
        edit->clear();
    else if (auto* plain = boundAs<QPlainTextEdit>(m_bound))
        plain->clear();
}

void ZvWidget::setCurrentIndex(int index)
{
    const bool itemKind = m_kind == ComboBox || m_kind == ListWidget;
    // Combo boxes and lists turn an index outside their items into -1: with 3 items, index 3 is
    // stored as -1. Other kinds, such as stacked nodes, keep the index as given because their
    // pages are not in m_items.
    m_currentIndex = itemKind && (index < 0 || index >= m_items.size()) ? -1 : index;
    if (auto* combo = boundAs<QComboBox>(m_bound))
        combo->setCurrentIndex(index);
    else if (auto* list = boundAs<QListWidget>(m_bound))
        list->setCurrentRow(index);
    else if (auto* stack = boundAs<QStackedWidget>(m_bound))
        stack->setCurrentIndex(index);
}

int ZvWidget::currentIndex() const
{
    if (auto* combo = boundAs<QComboBox>(m_bound))
        return combo->currentIndex();
    if (auto* list = boundAs<QListWidget>(m_bound))
        return list->currentRow();
    if (auto* stack = boundAs<QStackedWidget>(m_bound))
        return stack->currentIndex();
    return m_currentIndex;
}

QString ZvWidget::currentText() const
{
    if (auto* combo = boundAs<QComboBox>(m_bound))
        return combo->currentText();
    return m_currentIndex >= 0 && m_currentIndex < m_items.size() ? m_items.at(m_currentIndex) : QString();
}

void ZvWidget::setCurrentText(const QString& text)
{
    if (auto* combo = boundAs<QComboBox>(m_bound)) {
        combo->setCurrentText(text);
        return;
    }
    // Takes the first of equal items; text that matches none leaves the selection as it was.
    const qsizetype index = m_items.indexOf(text);
    if (index >= 0)
        m_currentIndex = static_cast<int>(index);
}

void ZvWidget::addPage(QWidget* page)
{
    m_pages.append(page);
    // A bound stack picks its first page as current by itself; unbound, the node does the same
    // here.
    if (auto* stack = boundAs<QStackedWidget>(m_bound))
        stack->addWidget(page);
    else if (m_currentIndex < 0)
        m_currentIndex = 0;
}

// Counts pages, not the items of a combo box or list.
int ZvWidget::count() const
{
    if (auto* stack = boundAs<QStackedWidget>(m_bound))
        return stack->count();
    return static_cast<int>(m_pages.size());
}

QWidget* ZvWidget::page(int index) const
{
    if (auto* stack = boundAs<QStackedWidget>(m_bound))
        return stack->widget(index);
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

void ZvWidget::setDate(const QDate& date)
{
    m_date = date;
    // QDateTimeEdit is the base of QDateEdit, so the cast covers both.
    if (auto* edit = boundAs<QDateTimeEdit>(m_bound))
        edit->setDate(date);
}

QDate ZvWidget::date() const
{
    if (auto* edit = boundAs<QDateTimeEdit>(m_bound))
        return edit->date();
    return m_date;
}

void ZvWidget::setColor(const QColor& color)
{
    m_color = color;
    if (m_kind == ColorPicker && m_bound)
        m_bound->setProperty(kColorProperty, color);
}

QColor ZvWidget::color() const
{
    if (m_kind == ColorPicker && m_bound) {
        const QVariant value = m_bound->property(kColorProperty);
        // An invalid variant means the widget has no such property; the stored colour is the
        // answer then.
        if (value.isValid())
            return value.value<QColor>();
    }
    return m_color;
}

void ZvWidget::setIcon(const QString& filePath)
{
    m_iconPath = filePath;
    // An empty path removes the icon, both here and on a bound button.
    m_hasIcon = !filePath.isEmpty();
    m_icon = m_hasIcon ? QIcon(filePath) : QIcon();
    if (auto* button = boundAs<QAbstractButton>(m_bound))
        button->setIcon(m_icon);
}

void ZvWidget::setIconSize(int width, int height)
{
    m_iconSize = QSize(width, height);
    if (auto* button = boundAs<QAbstractButton>(m_bound))
        button->setIconSize(m_iconSize);
}

void ZvWidget::setPlaceholderText(const QString& text)
{
    m_placeholder = text;
    if (auto* edit = boundAs<QLineEdit>(m_bound))
        edit->setPlaceholderText(text);
    else if (auto* plain = boundAs<QPlainTextEdit>(m_bound))
        plain->setPlaceholderText(text);
}

void ZvWidget::setAccessibleName(const QString& name)
{
    m_accessibleName = name;
    if (m_bound)
        m_bound->setAccessibleName(name);
}

void ZvWidget::setValidator(QValidator* validator)
{
    // Copies the limits of an integer validator so that they can be read from the node without a
    // widget. The validator pointer itself is not kept, so its lifetime stays with the caller.
    if (auto* ints = qobject_cast<QIntValidator*>(validator)) {
        m_intBottom = ints->bottom();
        m_intTop = ints->top();
        m_intRangeSet = true;
    }
    if (auto* edit = boundAs<QLineEdit>(m_bound))
        edit->setValidator(validator);
}

void ZvWidget::selectAll()
{
    if (auto* edit = boundAs<QLineEdit>(m_bound))
        edit->selectAll();
}

void ZvWidget::setFocus()
{
    if (m_bound)
        m_bound->setFocus(Qt::OtherFocusReason);
}

// Returns the previous blocking state, as Qt does, so a caller can restore it; without a widget
// there is nothing to block and the answer is false.
bool ZvWidget::blockSignals(bool block) { return m_bound ? m_bound->blockSignals(block) : false; }

// Style sheet and size limits are passed straight through and not stored, so pushStateToWidget
// cannot replay them: set them again after the widget is replaced.
void ZvWidget::setStyleSheet(const QString& sheet)
{
    if (m_bound)
        m_bound->setStyleSheet(sheet);
}

void ZvWidget::setMinimumSize(int width, int height)
{
    if (m_bound)
        m_bound->setMinimumSize(width, height);
}

void ZvWidget::setMaximumSize(int width, int height)
{
    if (m_bound)
        m_bound->setMaximumSize(width, height);
}

void ZvWidget::setMinimumWidth(int width)
{
    if (m_bound)
        m_bound->setMinimumWidth(width);
}

QSize ZvWidget::sizeHint() const { return m_bound ? m_bound->sizeHint() : QSize(0, 0); }

QFont ZvWidget::font() const { return m_bound ? m_bound->font() : QFont(); }

// Records the name under which setChecked asks the form for the other members; no checked state
// changes here.
void ZvWidget::setRadioGroup(const QString& name, bool explicitGroup)
{
    m_radioGroup = name;
    m_explicitGroup = explicitGroup;
}

// The node must be bound and its widget must have a parent, as both are used without a test.
void ZvWidget::replaceBoundWidget(QWidget* replacement)
{
    QWidget* built = m_bound;
    replacement->setObjectName(m_objectName);
    // replaceWidget hands back the old layout item, which the caller must delete; the old widget
    // itself survives this and is freed below.
    if (QLayout* layout = built->parentWidget()->layout())
        delete layout->replaceWidget(built, replacement);
    // Places the replacement directly after the old widget in the Tab chain, so it inherits that
    // place once the old one is deleted. This has to happen while both exist.
    QWidget::setTabOrder(built, replacement);
    delete built;
    m_bound = replacement;
    // Replays the node's stored copies, not the live contents of the widget just deleted.
    pushStateToWidget();
}

void ZvWidget::pushStateToWidget()
{
    if (!m_bound)
        return;
    if (!m_text.isEmpty())
        setText(m_text);
    // Decimals go before range and value because QDoubleSpinBox rounds both to its current
    // decimals: 0.125 sent to a box still at 2 decimals would lose its third digit.
    if (m_kind == DoubleSpinBox)
        setDecimals(m_decimals);
    if (m_kind == Slider || m_kind == SpinBox || m_kind == DoubleSpinBox) {
        setSingleStep(m_singleStep);
        // Range before value, or the widget would clamp the value to its old range: a fresh spin
        // box stops at 99, so 500 would arrive as 99.
        setRange(m_minimum, m_maximum);
        setValue(m_value);
    }
    // Items are appended, so the widget should hold none yet, or they would appear twice.
    if (!m_items.isEmpty()) {
        const int index = m_currentIndex;
        if (auto* combo = boundAs<QComboBox>(m_bound))
            combo->addItems(m_items);
        else if (auto* list = boundAs<QListWidget>(m_bound))
            list->addItems(m_items);
        // Set after filling, since a combo box selects its first item on its own; a stored -1
        // clears that selection again.
        setCurrentIndex(index);
    }
    if (m_checked)
        setChecked(true);
    if (m_date.isValid())
        setDate(m_date);
    if (m_color.isValid())
        setColor(m_color);
    if (m_hasIcon)
        setIcon(m_iconPath);
    if (!m_placeholder.isEmpty())
        setPlaceholderText(m_placeholder);
    if (!m_accessibleName.isEmpty())
        setAccessibleName(m_accessibleName);
    // Enabled and visible are pushed just when false. A new widget is enabled by default, and
    // calling setVisible(true) here could show a widget before its window is ready.
    if (!m_enabled)
        m_bound->setEnabled(false);
    if (!m_visible)
        m_bound->setVisible(false);
}

/*
 * Turns a declared form into nodes and then into live widgets. The small functions at the top
 * compose ZvNodeDecl values, addNodes copies such a tree into a ZvForm, and buildWidgets creates
 * the matching widgets, binds them to the nodes and pushes the nodes' state into them. Text and
 * items set while a node has no widget thus reach the screen only in the last step. Declaration
 * order is kept throughout, and radio button indexes depend on it.
 */
#include "app/forms/ZvFormDecl.h"

#include "app/forms/ZvForm.h"
#include "app/widgets/MDecimalSpinBox.h"
#include <QtCore/QHash>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zvform {

ZvNodeDecl node(int kind, const QString& name, const QString& text, QList<ZvNodeDecl> children)
{
    ZvNodeDecl d;
    d.kind = kind;
    d.name = name;
    d.text = text;
    d.children = std::move(children);
    return d;
}

ZvNodeDecl row(QList<ZvNodeDecl> children) { return node(ZvWidget::HBoxLayout, {}, {}, std::move(children)); }
ZvNodeDecl column(QList<ZvNodeDecl> children) { return node(ZvWidget::VBoxLayout, {}, {}, std::move(children)); }
// Has no direction of its own: it stretches sideways in a row and downwards in a column or grid,
// as decided when it is placed.
ZvNodeDecl stretch() { return node(ZvWidget::Spacer, {}); }

ZvNodeDecl fixedSpace(int width, int height)
{
    ZvNodeDecl d = node(ZvWidget::FixedSpacer, {});
    d.spacerWidth = width;
    d.spacerHeight = height;
    return d;
}

ZvNodeDecl group(const QString& name, const QString& title, QList<ZvNodeDecl> children)
{
    // The children are wrapped in one column, which the builder then uses directly as the box's
    // layout.
    return node(ZvWidget::GroupBox, name, title, { column(std::move(children)) });
}

ZvNodeDecl label(const QString& name, const QString& text) { return node(ZvWidget::Label, name, text); }
ZvNodeDecl check(const QString& name, const QString& text) { return node(ZvWidget::CheckBox, name, text); }

ZvNodeDecl radio(const QString& name, const QString& text, const QString& group)
{
    ZvNodeDecl d = node(ZvWidget::RadioButton, name, text);
    // An empty group name is allowed; addNodes then derives one from the enclosing widget.
    d.radioGroup = group;
    return d;
}

ZvNodeDecl button(const QString& name, const QString& text) { return node(ZvWidget::PushButton, name, text); }

ZvNodeDecl combo(const QString& name, const QStringList& items)
{
    ZvNodeDecl d = node(ZvWidget::ComboBox, name);
    d.items = items;
    return d;
}

ZvNodeDecl spin(const QString& name) { return node(ZvWidget::SpinBox, name); }

ZvNodeDecl decimalSpin(const QString& name, int decimals)
{
    ZvNodeDecl d = node(ZvWidget::DoubleSpinBox, name);
    d.decimals = decimals;
    return d;
}

ZvNodeDecl slider(const QString& name) { return node(ZvWidget::Slider, name); }
ZvNodeDecl lineEdit(const QString& name) { return node(ZvWidget::LineEdit, name); }

ZvNodeDecl labelled(const QString& text, ZvNodeDecl control)
{
    // Taken from the control before it is moved into the row: a control named "size" gets the
    // label "sizeLabel". The stretch at the end keeps both at the left.
    const QString labelName = control.name + QStringLiteral("Label");
    return row({ label(labelName, text), std::move(control), stretch() });
}

namespace {

// The object name of the nearest ancestor that stands for a widget.
QString owningWidgetName(const ZvWidget* parent)
{
    // Layouts are skipped because they own no widgets in Qt: radio buttons in two columns of one
    // group box are children of that same box.
    for (const ZvWidget* n = parent; n; n = n->parent()) {
        if (!ZvWidget::isLayoutKind(n->kind()))
            return n->objectName();
    }
    return {};
}

} // namespace

ZvWidget* addNodes(ZvForm& form, ZvWidget* parent, const ZvNodeDecl& decl)
{
    // The parent takes over the new node, so the returned pointer is valid only as long as the
    // tree.
    ZvWidget* n = parent->addChild(ZvWidget::create(decl.kind, decl.name));
    n->spacerWidth = decl.spacerWidth;
    n->spacerHeight = decl.spacerHeight;
    n->scrollArea = decl.scrollArea;
    if (decl.kind == ZvWidget::DoubleSpinBox)
        n->setDecimals(decl.decimals);
    if (!decl.text.isEmpty())
        n->setText(decl.text);
    for (const QString& item : decl.items)
        n->addItem(item);
    // A named group is marked explicit and later gets a QButtonGroup. An unnamed one is called
    // after its enclosing widget, for example "auto:box#0" inside "box", and is left to Qt's own
    // exclusivity among siblings. The name must be set before addToRadioGroup, which ignores nodes
    // without one.
    if (decl.kind == ZvWidget::RadioButton) {
        if (!decl.radioGroup.isEmpty())
            n->setRadioGroup(decl.radioGroup, true);
        else
            n->setRadioGroup(QStringLiteral("auto:%1#0").arg(owningWidgetName(parent)), false);
        form.addToRadioGroup(n);
    }
    // Children follow their parent depth first, so a radio group spread over several layouts still
    // lists its members in the order declared.
    for (const ZvNodeDecl& child : decl.children)
        addNodes(form, n, child);
    return n;
}

namespace {

QWidget* makeWidget(const ZvWidget* n, QWidget* parent)
{
    switch (n->kind()) {
    case ZvWidget::GroupBox: return new QGroupBox(parent);
    case ZvWidget::Label:
    case ZvWidget::StatusLabel: return new QLabel(parent);
    case ZvWidget::CheckBox: return new QCheckBox(parent);
    case ZvWidget::RadioButton: return new QRadioButton(parent);
    case ZvWidget::PushButton: return new QPushButton(parent);
    case ZvWidget::ToolButton: return new QToolButton(parent);
    case ZvWidget::ComboBox: return new QComboBox(parent);
    case ZvWidget::Slider: return new QSlider(Qt::Horizontal, parent);
    case ZvWidget::SpinBox: return new QSpinBox(parent);
    case ZvWidget::DoubleSpinBox: return new MDecimalSpinBox(parent);
    case ZvWidget::LineEdit: return new QLineEdit(parent);
    case ZvWidget::PlainTextEdit: return new QPlainTextEdit(parent);
    case ZvWidget::Frame: return new QFrame(parent);
    case ZvWidget::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case ZvWidget::ListWidget: return new QListWidget(parent);
    case ZvWidget::StackedWidget: return new QStackedWidget(parent);
    case ZvWidget::DateEdit: return new QDateEdit(parent);
    // Other kinds become a plain container, or a scroll area where the declaration asked for one.
    // Layouts and spacers do not get here, as place deals with them first.
    default: return n->scrollArea ? new QScrollArea(parent) : new QWidget(parent);
    }
}

// Walks the node tree and creates the Qt objects for it. fill, makeLayout and place call one
// another: fill handles a widget's inside, makeLayout a layout node, and place puts one node into
// a layout. Everything it creates belongs to the owner or its children, so the builder itself can
// be a temporary.
class WidgetBuilder
{
public:
    explicit WidgetBuilder(QWidget* owner) : m_owner(owner) {}

    // Lays the node's children out in the widget: through the node's own layout child, or in
    // a column when the children are widgets.
    void fill(const ZvWidget* n, QWidget* widget)
    {
        const auto& children = n->children();
        // A lone layout child becomes the widget's own layout, which avoids an extra column with a
        // second set of margins.
        if (children.size() == 1 && isBoxOrGrid(children.first()->kind())) {
            widget->setLayout(makeLayout(children.first(), widget));
            return;
        }
        // Leaf controls such as spin boxes must not be given a layout.
        if (children.isEmpty())
            return;
        auto* layout = new QVBoxLayout(widget);
        for (const ZvWidget* child : children)
            place(child, layout, widget);
    }

private:
    // Relies on the box and grid kinds being adjacent in the enum, with HBoxLayout first and
    // GridLayout last.
    static bool isBoxOrGrid(int kind) { return kind >= ZvWidget::HBoxLayout && kind <= ZvWidget::GridLayout; }

    QLayout* makeLayout(const ZvWidget* n, QWidget* widget)
    {
        // Created without a parent; it gets one when the caller sets it on a widget or adds it to
        // another layout.
        QLayout* layout = nullptr;
        if (n->kind() == ZvWidget::GridLayout)
            layout = new QGridLayout;
        else if (n->kind() == ZvWidget::HBoxLayout)
            layout = new QHBoxLayout;
        else
            layout = new QVBoxLayout;
        // A negative spacing means none was chosen and keeps the style's default.
        if (n->spacing >= 0)
            layout->setSpacing(n->spacing);
        // The same widget is passed down through nested layouts, so controls at any layout depth
        // are siblings under it.
        for (const ZvWidget* child : n->children())
            place(child, layout, widget);
        return layout;
    }

    void place(const ZvWidget* n, QLayout* layout, QWidget* widget)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout);
        const bool horizontal = qobject_cast<QHBoxLayout*>(layout) != nullptr;
        // Grid items need their cell and span, which a plain addItem does not take; other layouts
        // simply append.
        const auto add = [&](auto* item) {
            if (grid)
                grid->addItem(item, n->gridRow, n->gridColumn, n->rowSpan, n->columnSpan);
            else
                layout->addItem(item);
        };
        if (n->kind() == ZvWidget::Spacer) {
            add(horizontal ? new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)
                           : new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
            return;
        }
        if (n->kind() == ZvWidget::FixedSpacer) {
            add(new QSpacerItem(n->spacerWidth, n->spacerHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));
            return;
        }
        if (isBoxOrGrid(n->kind())) {
            QLayout* inner = makeLayout(n, widget);
            if (grid)
                grid->addLayout(inner, n->gridRow, n->gridColumn, n->rowSpan, n->columnSpan);
            else if (auto* box = qobject_cast<QBoxLayout*>(layout))
                box->addLayout(inner);
            return;
        }
        QWidget* child = makeWidget(n, widget);
        child->setObjectName(n->objectName());
        // Only explicit groups need this, as it makes buttons with different parents exclude each
        // other. Buttons join in tree order, so their index in the group matches the one in the
        // form's list. The cast holds because makeWidget creates a QRadioButton for this kind.
        if (n->kind() == ZvWidget::RadioButton && n->isExplicitGroup())
            buttonGroup(n->radioGroup())->addButton(static_cast<QRadioButton*>(child));
        if (grid)
            grid->addWidget(child, n->gridRow, n->gridColumn, n->rowSpan, n->columnSpan);
        else
            layout->addWidget(child);
        // The child gets its own contents only after it has been placed; its nodes become children
        // of it, not of the outer widget.
        fill(n, child);
    }

    QButtonGroup* buttonGroup(const QString& name)
    {
        // A reference into the hash: the first request for a name inserts a null entry and the new
        // group is written through it, so later buttons find the same group.
        QButtonGroup*& group = m_groups[name];
        if (!group) {
            // Parented to the owner, so the group outlives the builder and keeps working with the
            // dialog.
            group = new QButtonGroup(m_owner);
            group->setObjectName(name);
        }
        return group;
    }

    QWidget* m_owner;
    QHash<QString, QButtonGroup*> m_groups; // owned by the owner
};

void pushAll(ZvWidget* n)
{
    n->pushStateToWidget();
    for (ZvWidget* child : n->children())
        pushAll(child);
}

} // namespace

QStringList buildWidgets(ZvForm& form, QWidget* owner)
{
    // The order matters: widgets must exist before they can be bound, and nodes must be bound
    // before their state can be pushed.
    WidgetBuilder(owner).fill(&form.root(), owner);
    const QStringList missing = ZvWidget::bindWidgets(&form.root(), owner);
    // Starts below the root, because the root stands for the owner itself, whose state is not to
    // be overwritten from here.
    for (ZvWidget* child : form.root().children())
        pushAll(child);
    return missing;
}

} // namespace zvform

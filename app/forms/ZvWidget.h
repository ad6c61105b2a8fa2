#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QIcon>

class QValidator;
class QWidget;
class ZvForm;

// One entry of a node's drop-down menu, copied by value.
struct ZvMenuItem
{
    int kind = 0; // 0 an action with text and icon, 1 a separator
    QString text;
    QString iconName;
    QIcon icon;
    QList<ZvMenuItem> subItems;
};

// One control, layout or spacer of a form. A node is either bound to the Qt widget of its
// object name or unbound; unbound, the node itself is the control: it keeps the text, the
// checked state, the items, the value and range, and emulates exclusive radio groups, so a
// dialog's code reads and writes its controls the same way with or without widgets. Bound,
// every operation also goes to the widget and the node keeps a copy of what was set.
// What an operation does depends on the node's kind and the class of its widget, never on
// the node's own class; the subclasses below only name the kinds.
class ZvWidget
{
public:
    enum Kind : int
    {
        Container = 0,
        Root = 1,
        GroupBox = 2,
        Label = 3,
        CheckBox = 4,
        RadioButton = 5,
        PushButton = 6,
        ToolButton = 7,
        ComboBox = 8,
        Slider = 9,
        SpinBox = 10,
        DoubleSpinBox = 11,
        LineEdit = 12,
        PlainTextEdit = 13,
        Frame = 15,
        Line = 16,
        ListWidget = 17,
        StackedWidget = 18,
        DateEdit = 19,
        ColorPicker = 20,
        StatusLabel = 21,
        HBoxLayout = 22,
        VBoxLayout = 23,
        GridLayout = 24,
        Spacer = 25,
        FixedSpacer = 26
    };

    ZvWidget(int kind, const QString& objectName);
    virtual ~ZvWidget();
    ZvWidget(const ZvWidget&) = delete;
    ZvWidget& operator=(const ZvWidget&) = delete;

    // A node of the class that names the kind.
    static ZvWidget* create(int kind, const QString& objectName);
    // Layouts and spacers: never bound, never found by name.
    static bool isLayoutKind(int kind) { return kind >= HBoxLayout && kind <= FixedSpacer; }

    // --- Tree -------------------------------------------------------------------------------
    // Takes ownership of the child and returns it.
    ZvWidget* addChild(ZvWidget* child);
    // As addChild, at the index clamped to 0..children.
    ZvWidget* insertChild(int index, ZvWidget* child);
    ZvWidget* findChild(const QString& name);
    ZvWidget* findNth(const QString& name, int& counter);
    // findChild with the whole name; else "name#n" gives the n-th node called "name".
    ZvWidget* find(const QString& name);

    int kind() const { return m_kind; }
    const QString& objectName() const { return m_objectName; }
    void setObjectName(const QString& name) { m_objectName = name; }
    ZvWidget* parent() const { return m_parent; }
    ZvForm* form() const { return m_form; }
    const QList<ZvWidget*>& children() const { return m_children; }
    QWidget* boundWidget() const { return m_bound; }
    void bindTo(QWidget* widget) { m_bound = widget; }

    // Binds every node below the root to the first widget of its name in a depth-first walk
    // of the owner's widget tree; the root binds to the owner. Gives the names not found.
    static QStringList bindWidgets(ZvWidget* root, QWidget* owner);
    // Gives the bound widget everything the node holds (text, items, range, value, checked,
    // enabled, visible, placeholder, accessible name): a widget built for an unbound node
    // starts as the node stands.
    void pushStateToWidget();
    // Puts the replacement (a child of the bound widget's parent) where the bound widget
    // stands, in its layout and its Tab place, frees that widget and binds the node to the
    // replacement as the node stands: a dialog swaps a built widget for a richer one.
    void replaceBoundWidget(QWidget* replacement);

    // --- State ------------------------------------------------------------------------------
    void setText(const QString& text);
    QString text() const;
    void setChecked(bool checked);
    bool isChecked() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setVisible(bool visible);
    bool isVisibleFlag() const { return m_visible; }
    void setRange(double minimum, double maximum);
    void setMaximum(double maximum) { setRange(m_minimum, maximum); }
    void setValue(double value);
    int value() const;
    double doubleValue() const;
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setSingleStep(double step);
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    void addItem(const QString& text);
    const QStringList& items() const { return m_items; }
    void clear();
    void setCurrentIndex(int index);
    int currentIndex() const;
    QString currentText() const;
    void setCurrentText(const QString& text);
    void addPage(QWidget* page);
    int count() const;
    QWidget* page(int index) const;
    void setDate(const QDate& date);
    QDate date() const;
    void setColor(const QColor& color);
    QColor color() const;
    void setIcon(const QString& filePath);
    void setIconSize(int width, int height);
    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return m_placeholder; }
    void setAccessibleName(const QString& name);
    const QString& accessibleName() const { return m_accessibleName; }
    void setValidator(QValidator* validator);
    bool hasIntRange() const { return m_intRangeSet; }
    int intBottom() const { return m_intBottom; }
    int intTop() const { return m_intTop; }
    void selectAll();
    void setFocus();
    bool blockSignals(bool block);
    void setStyleSheet(const QString& sheet);
    void setMinimumSize(int width, int height);
    void setMaximumSize(int width, int height);
    void setMinimumWidth(int width);
    QSize sizeHint() const;
    QFont font() const;

    // The radio group this node belongs to: a designer button group's name (explicit), or
    // "auto:<parent>#<n>" for plain exclusive siblings.
    void setRadioGroup(const QString& name, bool explicitGroup);
    const QString& radioGroup() const { return m_radioGroup; }
    bool isExplicitGroup() const { return m_explicitGroup; }

    // Layout description: read by no state operation; the widget builder lays widgets out by it.
    int gridRow = -1;
    int gridColumn = -1;
    int rowSpan = 1;
    int columnSpan = 1;
    int gridColumns = 0;
    int spacing = -1;
    int spacerWidth = 0;
    int spacerHeight = 0;
    bool scrollArea = false; // a container that scrolls its content
    QList<ZvMenuItem> menuItems;

private:
    // Rounds to the decimals for a decimal spin box; other kinds keep the number.
    double rounded(double value) const;

    int m_intBottom = 0;
    int m_intTop = 0;
    bool m_intRangeSet = false;
    int m_kind;
    QString m_objectName;
    QWidget* m_bound = nullptr;   // not owned: its Qt parent owns it
    ZvWidget* m_parent = nullptr; // not owned
    ZvForm* m_form = nullptr;     // not owned
    QList<ZvWidget*> m_children;  // owned
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    QString m_text;
    QStringList m_items;
    int m_currentIndex = -1;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 99;
    double m_singleStep = 1.0;
    int m_decimals = 2;
    QDate m_date;
    QColor m_color;
    QString m_iconPath;
    QIcon m_icon;
    QSize m_iconSize { 16, 16 };
    bool m_hasIcon = false;
    QString m_placeholder;
    QString m_accessibleName;
    QString m_radioGroup;
    bool m_explicitGroup = false;
    QList<QWidget*> m_pages; // not owned; kept for stacked nodes

    friend class ZvForm;
};

// The kinds that have a class of their own; they add nothing but the name.
#define ZV_DECLARE_NODE_CLASS(Name, NodeKind)                                                  \
    class Name : public ZvWidget                                                                \
    {                                                                                           \
    public:                                                                                     \
        explicit Name(const QString& objectName) : ZvWidget(ZvWidget::NodeKind, objectName) {} \
    };
ZV_DECLARE_NODE_CLASS(ZvGroupBox, GroupBox)
ZV_DECLARE_NODE_CLASS(ZvLabel, Label)
ZV_DECLARE_NODE_CLASS(ZvCheckBox, CheckBox)
ZV_DECLARE_NODE_CLASS(ZvRadioButton, RadioButton)
ZV_DECLARE_NODE_CLASS(ZvPushButton, PushButton)
ZV_DECLARE_NODE_CLASS(ZvToolButton, ToolButton)
ZV_DECLARE_NODE_CLASS(ZvComboBox, ComboBox)
ZV_DECLARE_NODE_CLASS(ZvSlider, Slider)
ZV_DECLARE_NODE_CLASS(ZvSpinBox, SpinBox)
ZV_DECLARE_NODE_CLASS(ZvDoubleSpinBox, DoubleSpinBox)
ZV_DECLARE_NODE_CLASS(ZvLineEdit, LineEdit)
ZV_DECLARE_NODE_CLASS(ZvPlainTextEdit, PlainTextEdit)
ZV_DECLARE_NODE_CLASS(ZvListWidget, ListWidget)
ZV_DECLARE_NODE_CLASS(ZvStackedWidget, StackedWidget)
ZV_DECLARE_NODE_CLASS(ZvDateEdit, DateEdit)
#undef ZV_DECLARE_NODE_CLASS

#pragma once

#include "app/forms/ZvWidget.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;
class ZvForm;

// How a form is written: a tree of these, in the order the controls take the Tab key.
// One declaration gives each control's kind, object name and text; the option table of the
// dialog (OptionTable.h) gives the defaults, ranges and stored order of the fields the
// controls are bound to by the same object names. Layouts and spacers are nodes too, so
// the declaration is also the layout.
struct ZvNodeDecl
{
    int kind = ZvWidget::Container;
    QString name;
    QString text;
    QList<ZvNodeDecl> children;
    QStringList items;        // combo-box and list items
    QString radioGroup;       // an explicit button group of a radio button
    bool scrollArea = false;  // a container that is a scroll area
    int decimals = 2;         // of a decimal spin box
    int spacerWidth = 0;      // of a fixed spacer
    int spacerHeight = 0;
};

namespace zvform {

ZvNodeDecl node(int kind, const QString& name, const QString& text = {}, QList<ZvNodeDecl> children = {});
// Layouts.
ZvNodeDecl row(QList<ZvNodeDecl> children);
ZvNodeDecl column(QList<ZvNodeDecl> children);
ZvNodeDecl stretch();
ZvNodeDecl fixedSpace(int width, int height);
// A group box with its children in a column.
ZvNodeDecl group(const QString& name, const QString& title, QList<ZvNodeDecl> children);
ZvNodeDecl label(const QString& name, const QString& text);
ZvNodeDecl check(const QString& name, const QString& text);
// A radio button of an explicit group; an option field bound to the group's name holds the
// index of the checked member (members in declaration order). Without a group the button
// is exclusive with its plain radio siblings.
ZvNodeDecl radio(const QString& name, const QString& text, const QString& group = {});
ZvNodeDecl button(const QString& name, const QString& text);
ZvNodeDecl combo(const QString& name, const QStringList& items);
ZvNodeDecl spin(const QString& name);
ZvNodeDecl decimalSpin(const QString& name, int decimals);
ZvNodeDecl slider(const QString& name);
ZvNodeDecl lineEdit(const QString& name);
// A label named name + "Label" beside the control.
ZvNodeDecl labelled(const QString& text, ZvNodeDecl control);

// Adds the declared tree under the parent node of the form: sets texts and items, gives
// radio buttons their groups (explicit, or "auto:<parent>#0" for plain siblings) and
// registers them with the form. Returns the new node.
ZvWidget* addNodes(ZvForm& form, ZvWidget* parent, const ZvNodeDecl& decl);

// Builds the Qt widgets of the whole form on the owner (which stands for the root), with
// their layouts, object names and button groups, binds every node to its widget and gives
// each widget the state its node holds. Returns the names left unbound.
QStringList buildWidgets(ZvForm& form, QWidget* owner);

} // namespace zvform

#pragma once

#include "app/forms/ZvFormDecl.h"

#include <QtCore/QString>

#include <initializer_list>
#include <utility>

class MGeometryGraph;
class MMathList;
class MUserGraphElementList;
class MPrintableWidget;
class QDialog;
class QWidget;
struct MGraphSettingsControls;
struct OptionsForm;

// What the two insert-graph dialogs share: the "Graph options" group with its eighteen
// controls, the unit of their size boxes kept with the page margins' unit, a preview in a
// scroll area, and the stack of a graph with a stand-in text that the previews show.
namespace GraphDialogParts {

// The declaration of the "Graph options" group (`groupBox_2`), its texts translated in the
// context of the dialog's class.
ZvNodeDecl graphOptionsGroup(const char* context);
// A scroll area of that name, to hold a preview.
ZvNodeDecl scrollArea(const QString& name);
// A stand-in for a widget the form layer cannot build; replaced by placeWidget.
ZvNodeDecl placeholder(const QString& name);

// Ranges, steps and starting values of the graph option nodes; before the widgets are built.
void setUpGraphOptionNodes(OptionsForm& form);
// What a node has no place for: tool tips, alignments, size policies and minimum sizes of the
// graph option widgets.
void finishGraphOptionWidgets(OptionsForm& form, const char* context);
// The eighteen nodes, in the order the settings take them.
MGraphSettingsControls graphControls(OptionsForm& form);

// The unit index (0 inches, 1 centimetres) of "Defaults/MarginUnits"; anything else is inches.
int storedSizeUnits();
void storeSizeUnits(int index);

// Puts the widget where the node's stand-in was built and binds the node to it; without a
// stand-in the widget stays a hidden child of the dialog. The dialog owns the widget.
void placeWidget(QDialog* dialog, OptionsForm& form, const QString& name, QWidget* widget);
// A new preview of that name, margin 5, in the scroll area of the given name when there is
// one, else a child of the dialog.
MPrintableWidget* makePreview(
    QDialog* dialog, OptionsForm& form, const QString& scrollAreaName, const QString& name, int width, int height);
// The widget takes the extra room of the box layout that holds it.
void giveExtraRoom(QWidget* dialog, QWidget* widget);

// One item holding a stack of three lines: the caption, a blank line and the graph, or the
// graph first when graphFirst is set. The list adopts the graph.
MMathList captionedGraph(const QString& caption, MGeometryGraph* graph, bool graphFirst);

// When a typed line of the lists draws nothing, tells the teacher which line and why and gives
// true, so that OK keeps the dialog open with everything typed. Each list is named as the
// message says it ("question graph"); its lines carry what their last drawing found.
bool refuseLinesThatDrawNothing(
    QWidget* dialog, std::initializer_list<std::pair<QString, const MUserGraphElementList*>> lists);

} // namespace GraphDialogParts

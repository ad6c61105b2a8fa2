#include "custom/GraphDialogParts.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvWidget.h"
#include "app/services/DialogSeams.h"
#include "app/widgets/MPrintableWidget.h"
#include "custom/CustomQuestionText.h"
#include "custom/MGraphSettings.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>

namespace GraphDialogParts {

namespace {

const QString kSizeUnitsKey = QStringLiteral("Defaults/MarginUnits");

// The context is the class name of the calling dialog, so the same English text is looked up among
// that dialog's own translations.
QString translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// The first box layout at any depth below the layout that holds the widget directly.
QBoxLayout* boxHolding(QLayout* layout, QWidget* widget)
{
    // Items that are widgets or spacers have no layout, so the recursion below arrives here with
    // null and ends.
    if (!layout)
        return nullptr;
    // indexOf sees direct items only. If the layout found is no box, a grid for instance, the cast
    // gives null and the caller's search goes on with the next item.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    // The search follows nested layouts, not the layouts inside child widgets: a widget within a
    // group box is not found from the dialog's layout.
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* found = boxHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

} // namespace

ZvNodeDecl graphOptionsGroup(const char* context)
{
    using namespace zvform;
    // Stands in for QObject::tr, which a free function does not have, and fixes the context once
    // for the whole declaration.
    auto tr = [context](const char* text) { return translated(context, text); };
    // One row of two columns: sizes and axis ranges on the left, the check boxes on the right. The
    // names are the ones graphControls and finishGraphOptionWidgets ask for. The doubled && in a
    // label shows as one ampersand, since Qt takes a single one as the mark of a shortcut key.
    return node(ZvWidget::GroupBox, QStringLiteral("groupBox_2"), tr("Graph options"),
        { row({
            column({
                row({
                    label(QStringLiteral("sizeLabel"), tr("W")),
                    decimalSpin(QStringLiteral("physicalWidth"), 2),
                    label(QStringLiteral("label"), QStringLiteral("\u00D7 H")),
                    decimalSpin(QStringLiteral("physicalHeight"), 2),
                    combo(QStringLiteral("physicalUnits"), { tr("inches"), tr("cm") }),
                    node(ZvWidget::ToolButton, QStringLiteral("bigger"), tr("+")),
                    node(ZvWidget::ToolButton, QStringLiteral("smaller"), tr("\u2212")),
                    node(ZvWidget::ToolButton, QStringLiteral("resetPhysicalSize"), tr("Reset")),
                }),
                node(ZvWidget::Line, QStringLiteral("frame")),
                row({
                    label(QStringLiteral("label_2"), tr("X")),
                    spin(QStringLiteral("xMin")),
                    label(QStringLiteral("label_3"), tr("to")),
                    spin(QStringLiteral("xMax")),
                    combo(QStringLiteral("xUnits"), { tr("Decimal"), tr("Degrees"), tr("Radians") }),
                    stretch(),
                }),
                row({
                    label(QStringLiteral("label_4"), tr("Y")),
                    spin(QStringLiteral("yMin")),
                    label(QStringLiteral("label_5"), tr("to")),
                    spin(QStringLiteral("yMax")),
                    combo(QStringLiteral("yUnits"), { tr("Decimal"), tr("Degrees"), tr("Radians") }),
                    stretch(),
                }),
                row({ button(QStringLiteral("logicalSizePresets"), tr("Preset ranges")), stretch() }),
            }),
            column({
                check(QStringLiteral("labelAxes"), tr("Label axes x && y")),
                check(QStringLiteral("labelScale"), tr("Label scales on axes")),
                check(QStringLiteral("drawGrid"), tr("Draw grid")),
                check(QStringLiteral("fractionalGridlines"), tr("Fractional gridlines")),
                check(QStringLiteral("squareAspectRatio"), tr("Force 1:1 aspect ratio")),
            }),
        }) });
}

ZvNodeDecl scrollArea(const QString& name)
{
    ZvNodeDecl d = zvform::node(ZvWidget::Container, name);
    // The flag asks the form layer for a scroll area; makePreview later casts the built widget to
    // QScrollArea and takes its other branch if that fails.
    d.scrollArea = true;
    return d;
}

ZvNodeDecl placeholder(const QString& name)
{
    return zvform::node(ZvWidget::Container, name);
}

void setUpGraphOptionNodes(OptionsForm& form)
{
    for (const char* name : { "physicalWidth", "physicalHeight" }) {
        ZvWidget* size = form.node(QLatin1String(name));
        size->setDecimals(2);
        size->setSingleStep(0.1);
        size->setRange(0.2, 12);
        size->setValue(2);
    }
    // The low ends stop at 0 and the high ends start there, so a low end cannot pass its high end
    // and 0 stays within the window. The range is set before the value, the order a Qt spin box
    // needs: with its default range of 0 to 99 it would turn -8 into 0.
    for (const char* name : { "xMin", "yMin" }) {
        ZvWidget* low = form.node(QLatin1String(name));
        low->setRange(-MGraphSettings::kWindowLimit, 0);
        low->setValue(-8);
    }
    for (const char* name : { "xMax", "yMax" }) {
        ZvWidget* high = form.node(QLatin1String(name));
        high->setRange(0, MGraphSettings::kWindowLimit);
        high->setValue(8);
    }
    // Index 0 is inches for the size and Decimal for the axes. The dialogs then replace the size
    // unit with the stored one.
    for (const char* name : { "physicalUnits", "xUnits", "yUnits" })
        form.node(QLatin1String(name))->setCurrentIndex(0);
}

void finishGraphOptionWidgets(OptionsForm& form, const char* context)
{
    // Pairs of node name and English tip; the tip is translated when it is set, in the context of
    // the dialog.
    const std::pair<const char*, const char*> tips[] = {
        { "physicalWidth", "The width of the graph" },
        { "physicalHeight", "The height of the graph" },
        { "bigger", "Enlarge by 10%" },
        { "smaller", "Shrink by 10%" },
        { "resetPhysicalSize", "Reset to the standard size" },
        { "xMin", "The minimum value of x" },
        { "xMax", "The maximum value of x" },
        { "xUnits", "The units of the x-axis" },
        { "yMin", "The minimum value of y" },
        { "yMax", "The maximum value of y" },
        { "yUnits", "The units of the y-axis" },
        { "logicalSizePresets", "Common settings for the x-axis and y-axis" },
    };
    // Needs the widgets to be built. A node without a widget has nothing to carry the tip and is
    // passed over.
    for (const auto& [name, tip] : tips) {
        if (QWidget* w = form.node(QLatin1String(name))->boundWidget())
            w->setToolTip(translated(context, tip));
    }
    // These labels stand between two boxes, as in "-8 to 8", and are centred so that they belong
    // to neither side.
    for (const char* name : { "label", "label_3", "label_5" }) {
        if (auto* label = qobject_cast<QLabel*>(form.node(QLatin1String(name))->boundWidget()))
            label->setAlignment(Qt::AlignCenter);
    }
    // Maximum keeps the X and Y labels from growing past their text, so spare width does not open
    // a gap before the first box. The vertical policy is read back because setSizePolicy replaces
    // both.
    for (const char* name : { "label_2", "label_4" }) {
        if (QWidget* w = form.node(QLatin1String(name))->boundWidget())
            w->setSizePolicy(QSizePolicy::Maximum, w->sizePolicy().verticalPolicy());
    }
    form.node(QStringLiteral("bigger"))->setMinimumSize(24, 24);
    form.node(QStringLiteral("smaller"))->setMinimumSize(24, 24);
    // Only the height is fixed to match the two buttons beside it; the width is left to the
    // translated text.
    if (QWidget* reset = form.node(QStringLiteral("resetPhysicalSize"))->boundWidget())
        reset->setMinimumHeight(24);
}

MGraphSettingsControls graphControls(OptionsForm& form)
{
    // The settings get nodes, not widgets, so the dialogs can attach them in the same way when no
    // widgets were built.
    auto n = [&form](const char* name) { return form.node(QLatin1String(name)); };
    MGraphSettingsControls c;
    c.physicalWidth = n("physicalWidth");
    c.physicalHeight = n("physicalHeight");
    c.physicalUnits = n("physicalUnits");
    c.bigger = n("bigger");
    c.smaller = n("smaller");
    c.resetPhysicalSize = n("resetPhysicalSize");
    c.xMin = n("xMin");
    c.xMax = n("xMax");
    c.xUnits = n("xUnits");
    c.yMin = n("yMin");
    c.yMax = n("yMax");
    c.yUnits = n("yUnits");
    c.logicalSizePresets = n("logicalSizePresets");
    c.labelAxes = n("labelAxes");
    c.labelScale = n("labelScale");
    c.drawGrid = n("drawGrid");
    c.fractionalGridlines = n("fractionalGridlines");
    c.squareAspectRatio = n("squareAspectRatio");
    return c;
}

int storedSizeUnits()
{
    // The key is shared with the page settings and may hold anything: only 1 means centimetres,
    // so the size boxes never show a unit their factor does not know.
    return QSettings().value(kSizeUnitsKey, 0).toInt() == 1 ? 1 : 0;
}

void storeSizeUnits(int index)
{
    // Keeps the stored value to 0 or 1: an index of -1, which a combo box has when nothing is
    // chosen, is stored as 0, inches.
    QSettings().setValue(kSizeUnitsKey, index == 1 ? 1 : 0);
}

void placeWidget(QDialog* dialog, OptionsForm& form, const QString& name, QWidget* widget)
{
    widget->setObjectName(name);
    ZvWidget* node = form.node(name);
    QWidget* standIn = node ? node->boundWidget() : nullptr;
    QWidget* holder = standIn ? standIn->parentWidget() : nullptr;
    QLayout* layout = holder ? holder->layout() : nullptr;
    // The layout hands back the item that held the stand-in; the caller deletes it.
    if (QLayoutItem* old = layout ? layout->replaceWidget(standIn, widget) : nullptr) {
        delete old;
        widget->setEnabled(standIn->isEnabled());
        delete standIn;
        node->bindTo(widget);
        return;
    }
    widget->setParent(dialog);
    // A child that no layout places would otherwise show in the dialog's top left corner, over the
    // other controls.
    widget->hide();
}

MPrintableWidget* makePreview(
    QDialog* dialog, OptionsForm& form, const QString& scrollAreaName, const QString& name, int width, int height)
{
    // Made without a parent; one of the two branches below gives it an owner.
    auto* preview = new MPrintableWidget;
    preview->setObjectName(name);
    preview->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    preview->resize(width, height);
    ZvWidget* node = form.node(scrollAreaName);
    // qobject_cast passes null through, so a missing node, a node without a widget and a widget of
    // another kind all lead to the else branch.
    if (auto* scroll = qobject_cast<QScrollArea*>(node ? node->boundWidget() : nullptr)) {
        scroll->setFrameShape(QFrame::NoFrame);
        // The preview only shows; the Tab key goes from the element rows straight on.
        scroll->setFocusPolicy(Qt::NoFocus);
        // Lets the preview grow with the scroll area; scroll bars appear once the area is smaller
        // than the preview's minimum size.
        scroll->setWidgetResizable(true);
        // The scroll area takes ownership of the preview.
        scroll->setWidget(preview);
        // Works only once the scroll area stands in the dialog's layout, so the form's widgets
        // must be built before.
        giveExtraRoom(dialog, scroll);
    } else {
        preview->setParent(dialog);
        preview->hide();
    }
    preview->setMargin(5);
    preview->updateGeometry();
    return preview;
}

void giveExtraRoom(QWidget* dialog, QWidget* widget)
{
    // Other items keep a stretch factor of 0 unless they were given one, so a factor of 1 draws
    // the spare room here. A widget found in no box is left as it is.
    if (QBoxLayout* box = boxHolding(dialog->layout(), widget))
        box->setStretchFactor(widget, 1);
}

MMathList captionedGraph(const QString& caption, MGeometryGraph* graph, bool graphFirst)
{
    auto* stack = new MVerticalList;
    // Asks for the line one past the last, so the graph gets a line of its own: index 0 when it
    // comes first, index 2 after the caption and the blank line.
    auto addGraphLine = [&] { stack->lineAt(stack->lineCount(), true)->appendShape(graph); };
    auto addTextLine = [&](const QString& text) { stack->addLine(MMathObject(CString(text))); };
    if (graphFirst) {
        addGraphLine();
        addTextLine(QStringLiteral(" "));
        addTextLine(caption);
    } else {
        addTextLine(caption);
        addTextLine(QStringLiteral(" "));
        addGraphLine();
    }
    MMathList result;
    // The object holding the stack is handed over to the list, so callers must not delete the
    // graph they passed in.
    result.appendOwned(new MMathObject(stack));
    return result;
}

bool refuseLinesThatDrawNothing(
    QWidget* dialog, std::initializer_list<std::pair<QString, const MUserGraphElementList*>> lists)
{
    // Relies on errorText from the last drawing, so the lists must have been plotted since their
    // last edit. A null list is passed over, which lets a caller leave one out.
    for (const auto& [name, list] : lists) {
        for (int i = 0; list && i < list->count(); ++i) {
            const MUserGraphElement* line = list->at(i);
            if (line->errorText.IsEmpty())
                continue;
            // The reason may end its own sentence.
            QString reason = CustomQuestionText::graphLineFailure(line->command.ToQString(), line->errorText.ToQString());
            if (!reason.endsWith(QLatin1Char('.')))
                reason += QLatin1Char('.');
            DialogSeams::message(dialog, 2, dialog->windowTitle(),
                QCoreApplication::translate("GraphDialogParts", "Line %1 of the %2 draws nothing: %3")
                    .arg(i + 1)
                    .arg(name, reason));
            return true;
        }
    }
    return false;
}

} // namespace GraphDialogParts

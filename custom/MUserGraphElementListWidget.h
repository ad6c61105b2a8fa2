#pragma once

#include "graphs/MUserGraphElement.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class MUserGraphElementWidget;
class ZvWidget;

// The element editor of one graph: a column of rows, two at first, with an "Add another"
// link under them. Rows are only ever added; a row the teacher does not want stays empty.
// Owners read `elements` (the rows' elements, in row order) and redraw on changedByUser().
class MUserGraphElementListWidget : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MUserGraphElementListWidget(QWidget* parent = nullptr);
    ~MUserGraphElementListWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Adds the list's nodes and its rows' under the node and binds them to the widgets.
    void buildFormNodes(ZvWidget* node);
    // A change of the link node or of a row's unbound node; false when neither claims it.
    bool formNodeChanged(ZvWidget* node, int value);
    // Recolours every row (0xBBGGRR) without announcing it; later rows still get defaultColor.
    void setColorAll(int color);
    // Adds rows until there is one for each element and loads them; rows beyond keep what
    // they hold. Announces nothing.
    void setElements(const MUserGraphElementList& list);

    const QList<MUserGraphElementWidget*>& rowWidgets() const { return rows; }

    // The rows' elements, not owned: emptied without deleting before the rows go.
    MUserGraphElementList elements;
    // The colour (0xBBGGRR) of every row added from now on.
    qint32 defaultColor = 0xAA0000;

signals:
    void changedByUser();

public slots:
    void updateControls();
    void addElementWidget();

private:
    struct Form;
    MUserGraphElementWidget* appendRow(const QString& nodeName);

    std::unique_ptr<Form> m_form; // null while widgets are suppressed
    bool m_widgetsSuppressed;
    ZvWidget* m_layoutNode = nullptr; // the nodes are owned by the host's form
    ZvWidget* m_linkNode = nullptr;
    QList<MUserGraphElementWidget*> rows; // children of the list
};

/*
 * Builds and drives a growing column of graph-element editors with a link under them that adds
 * another. appendRow registers each new row in two parallel lists, rows and elements, so index i
 * means the same line in both. A row can appear in two views, the Qt layout and a tree of form
 * nodes; while widgets are suppressed only the nodes exist. buildFormNodes mirrors the rows
 * present when it runs, addElementWidget extends whichever views are there, and changes made in
 * unbound nodes come back through formNodeChanged.
 */
#include "custom/MUserGraphElementListWidget.h"

#include "app/forms/ZvForm.h"
#include "app/forms/ZvWidget.h"
#include "app/services/ColorSchemeWatch.h"
#include "core/util/ZQtColorScheme.h"
#include "custom/MUserGraphElementWidget.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>

struct MUserGraphElementListWidget::Form
{
    QVBoxLayout* column = nullptr; // owned by the list widget, as are the widgets
    QLabel* link = nullptr;
};

// With widgets suppressed this leaves the list without rows; buildFormNodes or setElements makes
// them later through appendRow.
MUserGraphElementListWidget::MUserGraphElementListWidget(QWidget* parent)
    : QWidget(parent)
    , m_widgetsSuppressed(ZvForm::widgetsSuppressed())
{
    if (m_widgetsSuppressed)
        return;
    m_form = std::make_unique<Form>();
    Form& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MUserGraphElementListWidget"));
    resize(376, 92);
    setWindowTitle(QStringLiteral("Form"));
    f.column = new QVBoxLayout(this);
    f.column->setObjectName(QStringLiteral("verticalLayout"));
    f.column->setSpacing(2);
    f.column->setContentsMargins(4, 4, 4, 4);
    for (int i = 1; i <= 2; ++i) {
        MUserGraphElementWidget* row = appendRow(QStringLiteral("questionElement_%1").arg(i));
        f.column->addWidget(row);
    }
    auto* linkRow = new QHBoxLayout;
    linkRow->setObjectName(QStringLiteral("horizontalLayout"));
    linkRow->addItem(new QSpacerItem(15, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    f.link = new QLabel(this);
    f.link->setObjectName(QStringLiteral("addQuestionElement"));
    f.link->setFocusPolicy(Qt::StrongFocus);
    f.link->setAccessibleName(tr("Add another"));
    f.link->setText(tr("<a href=\"1\">Add another</a>"));
    linkRow->addWidget(f.link);
    f.column->addLayout(linkRow);
    // This stretch takes the spare height, so the rows stay packed at the top. It and the link row
    // must remain the last two items, because addElementWidget counts back from the end.
    f.column->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    setFocusProxy(rows.first());

    connect(f.link, &QLabel::linkActivated, this, &MUserGraphElementListWidget::addElementWidget);
    // A rich-text label keeps the link colour it was laid out with until its text is set again.
    if (ZQt::ColorSchemeNotifier* notifier = ZQt::ColorSchemeNotifier::instance())
        connect(notifier, &ZQt::ColorSchemeNotifier::colorSchemeChanged, f.link, [link = f.link] { refreshLabelText(link); });
    // The link can take the keyboard focus, and eventFilter makes Space, Return and Enter on it
    // act like a click.
    f.link->installEventFilter(this);
}

MUserGraphElementListWidget::~MUserGraphElementListWidget()
{
    // The rows own their elements.
    elements.detachAll();
}

MUserGraphElementWidget* MUserGraphElementListWidget::appendRow(const QString& name)
{
    auto* row = new MUserGraphElementWidget(this, m_widgetsSuppressed);
    row->setObjectName(name);
    rows.append(row);
    // The list receives the address of a member inside the row, not a separate heap object, so
    // nothing may delete it through the list. The destructor detaches the list while the rows
    // still exist.
    elements.append(&row->element);
    connect(row, &MUserGraphElementWidget::changedByUser, this, &MUserGraphElementListWidget::changedByUser);
    return row;
}

bool MUserGraphElementListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (m_form && watched == m_form->link && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            addElementWidget();
            // The key press is consumed, so the label does not handle it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MUserGraphElementListWidget::buildFormNodes(ZvWidget* node)
{
    // A set m_layoutNode marks the nodes as built; a second call would otherwise add a duplicate
    // set of them.
    if (!node || m_layoutNode)
        return;
    if (m_widgetsSuppressed && rows.isEmpty())
        for (int i = 1; i <= 2; ++i)
            appendRow(QStringLiteral("questionElement_%1").arg(i));
    m_layoutNode = node->addChild(ZvWidget::create(ZvWidget::VBoxLayout, QString()));
    m_layoutNode->spacing = 2;
    for (int i = 0; i < rows.size(); ++i) {
        // Rows added before the nodes existed get theirs now, so that every row has one.
        const QString name = i < 2 ? rows[i]->objectName() : QStringLiteral("MUserGraphElementWidget");
        ZvWidget* rowNode = m_layoutNode->addChild(ZvWidget::create(ZvWidget::Container, name));
        rows[i]->buildFormNodes(rowNode);
        if (m_form)
            rowNode->bindTo(rows[i]);
    }
    ZvWidget* linkRow = m_layoutNode->addChild(ZvWidget::create(ZvWidget::HBoxLayout, QString()));
    linkRow->spacing = 2;
    ZvWidget* spacer = linkRow->addChild(ZvWidget::create(ZvWidget::FixedSpacer, QString()));
    spacer->spacerWidth = 15;
    spacer->spacerHeight = 10;
    m_linkNode = linkRow->addChild(ZvWidget::create(ZvWidget::Label, QStringLiteral("addQuestionElement")));
    if (m_form)
        m_linkNode->bindTo(m_form->link);
    m_linkNode->setText(tr("<a href=\"1\">Add another</a>"));
    m_linkNode->setAccessibleName(tr("Add another"));
    m_layoutNode->addChild(ZvWidget::create(ZvWidget::Spacer, QString()));
}

bool MUserGraphElementListWidget::formNodeChanged(ZvWidget* node, int value)
{
    // Before buildFormNodes has run m_linkNode is null too, so a null node would match it and
    // could add a row.
    if (!node)
        return false;
    if (node == m_linkNode) {
        // A zero value adds nothing, but the node is still reported as handled.
        if (value)
            addElementWidget();
        return true;
    }
    for (MUserGraphElementWidget* row : rows)
        if (row->formNodeChanged(node))
            return true;
    return false;
}

void MUserGraphElementListWidget::setColorAll(int color)
{
    for (MUserGraphElementWidget* row : rows)
        row->setColor(colorFromBgr(color));
}

void MUserGraphElementListWidget::setElements(const MUserGraphElementList& list)
{
    const int n = list.count();
    // The limit is tested here as well because addElementWidget returns without adding once it is
    // reached; a longer list would otherwise keep this loop running for ever.
    while (rows.size() < n && rows.size() < MUserGraphElementList::kMaxElements)
        addElementWidget();
    for (int i = 0; i < n && i < rows.size(); ++i)
        rows[i]->setElement(*list.at(i));
}

void MUserGraphElementListWidget::updateControls()
{
    for (MUserGraphElementWidget* row : rows)
        row->updateControls();
}

void MUserGraphElementListWidget::addElementWidget()
{
    // A stored graph with more lines than this is refused as corrupt, so no more rows are
    // offered: the assignment must stay readable.
    if (rows.size() >= MUserGraphElementList::kMaxElements)
        return;
    MUserGraphElementWidget* row = appendRow(QStringLiteral("MUserGraphElementWidget"));
    // The last two items are the link row and the stretch. With two rows the count is 4, so the
    // new row goes in at index 2, directly above the link.
    if (m_form)
        m_form->column->insertWidget(m_form->column->count() - 2, row);
    if (m_layoutNode) {
        // The node tree ends with the same two items, so the same count back keeps both views in
        // one order.
        const int at = int(m_layoutNode->children().size()) - 2;
        ZvWidget* rowNode = m_layoutNode->insertChild(at, ZvWidget::create(ZvWidget::Container, row->objectName()));
        row->buildFormNodes(rowNode);
        if (m_form)
            rowNode->bindTo(row);
    }
    // The colour is applied after the node is built so that the node shows it too. The first two
    // rows come straight from appendRow and do not pass here: they keep their element's own colour
    // until setColorAll or setElements changes it.
    row->setColor(colorFromBgr(defaultColor));
    if (m_form)
        row->setFocus(Qt::OtherFocusReason);
}

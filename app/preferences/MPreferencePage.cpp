/*
 * Turns a page's declaration into a form and, when widgets are wanted, into live Qt widgets. The
 * declared nodes are added first, grid cells are filled in, the form is attached to the page, and
 * only then are widgets built, translated and connected to slots by name. The nodes stay in the
 * source language, so a node's text can differ from what its widget shows.
 */
#include "app/preferences/MPreferencePage.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/ZvFormDecl.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

MPreferencePage::MPreferencePage(MPreferences* workingCopy, QWidget* parent)
    : QWidget(parent), m_prefs(workingCopy)
{
}

namespace {

// The nodes keep the untranslated texts; the widgets show them in the page's context.
void translatePageWidgets(const QString& context, ZvWidget& node)
{
    const QByteArray contextName = context.toUtf8();
    auto tr = [&](const QString& text) {
        return QCoreApplication::translate(contextName.constData(), text.toUtf8().constData());
    };
    if (QWidget* widget = node.boundWidget()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(tr(node.text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(tr(node.text()));
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(tr(node.text()));
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Stops at the shorter list, as the widget and its node may hold different numbers of
            // items.
            for (int i = 0; i < combo->count() && i < node.items().size(); ++i)
                combo->setItemText(i, tr(node.items().at(i)));
        }
    }
    for (ZvWidget* child : node.children())
        translatePageWidgets(context, *child);
}

// The pages' grids are label-and-control pairs: children without a place fill rows of two.
void placeGridChildren(ZvWidget& node)
{
    if (node.kind() == ZvWidget::GridLayout) {
        int i = 0;
        for (ZvWidget* child : node.children()) {
            // A child that has its own place still uses up a position in the count. The third
            // child (i = 2) lands in row 1, column 0, and the fourth in row 1, column 1.
            if (child->gridRow < 0) {
                child->gridRow = i / 2;
                child->gridColumn = i % 2;
            }
            ++i;
        }
    }
    for (ZvWidget* child : node.children())
        placeGridChildren(*child);
}

} // namespace

void MPreferencePage::buildPageForm(
    OptionsForm& record, const QString& className, const QString& title, const ZvNodeDecl& root)
{
    ZvForm& form = record.form;
    form.className = className;
    form.title = title;
    form.root().setObjectName(className);
    setObjectName(className);
    setWindowTitle(QCoreApplication::translate(className.toUtf8().constData(), title.toUtf8().constData()));
    zvform::addNodes(form, &form.root(), root);
    placeGridChildren(form.root());
    record.attach(this);
    // From here on nodes may have no bound widget, so pages must test boundWidget() before using
    // it.
    if (ZvForm::widgetsSuppressed())
        return;
    zvform::buildWidgets(form, this);
    for (ZvWidget* child : form.root().children())
        translatePageWidgets(className, *child);
    // Qt matches on_<name>_<signal> slots against the object names of existing children, so this
    // has to follow buildWidgets.
    QMetaObject::connectSlotsByName(this);
}

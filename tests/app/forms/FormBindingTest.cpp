/*
 * Checks how form nodes are tied to Qt widgets by object name and how the exchange functions move
 * values between nodes and plain variables. A ZvDataExchange made with true stores from the node
 * into the variable, and one made with false loads the variable into the node. A node works with
 * or without a widget, and once bound it reads and writes that widget.
 */
#include "app/forms/ZvDataExchange.h"
#include "app/forms/ZvForm.h"
#include "app/forms/ZvFormDecl.h"
#include <QtTest/QSignalSpy>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(FormBindingTest, MissingWidgetLeavesTheNodeWorkingUnbound)
{
    ZvForm form;
    ZvWidget* versions = form.root().addChild(new ZvLineEdit(QStringLiteral("numVersions")));
    ZvWidget* present = form.root().addChild(new ZvLabel(QStringLiteral("present")));
    versions->setText(QStringLiteral("3"));
    QWidget owner;
    auto* label = new QLabel(&owner);
    label->setObjectName(QStringLiteral("present"));
    // The names without a widget are returned, here just numVersions. The root is bound to the
    // owner itself, and the unbound node keeps the "3" it was given earlier.
    EXPECT_EQ(ZvWidget::bindWidgets(&form.root(), &owner), QStringList { QStringLiteral("numVersions") });
    EXPECT_EQ(form.root().boundWidget(), &owner);
    EXPECT_EQ(present->boundWidget(), label);
    EXPECT_EQ(versions->text(), QStringLiteral("3"));
    ZvDataExchange store { true };
    int value = 0;
    exchangeTextInt(&store, versions, &value);
    EXPECT_EQ(value, 3);
    // Text that is not a number stores 0; the 3 from the exchange before is not kept.
    versions->setText(QStringLiteral("three"));
    exchangeTextInt(&store, versions, &value);
    EXPECT_EQ(value, 0);
}

TEST(FormBindingTest, BindsTheFirstWidgetOfADepthFirstWalk)
{
    // The first box's name twin sits deep; a breadth-first search would take the second.
    QWidget owner;
    auto* first = new QGroupBox(&owner);
    auto* deep = new QWidget(first);
    auto* deepEdit = new QLineEdit(deep);
    deepEdit->setObjectName(QStringLiteral("twin"));
    auto* second = new QGroupBox(&owner);
    auto* shallowEdit = new QLineEdit(second);
    shallowEdit->setObjectName(QStringLiteral("twin"));
    ZvForm form;
    // The layout node shares the name on purpose: it stays unbound, does not use up the match, and
    // is not reported as missing.
    ZvWidget* layout = form.root().addChild(new ZvWidget(ZvWidget::HBoxLayout, QStringLiteral("twin")));
    ZvWidget* node = layout->addChild(new ZvLineEdit(QStringLiteral("twin")));
    EXPECT_TRUE(ZvWidget::bindWidgets(&form.root(), &owner).isEmpty());
    EXPECT_EQ(node->boundWidget(), deepEdit);
    EXPECT_EQ(layout->boundWidget(), nullptr);
    node->setText(QStringLiteral("x"));
    EXPECT_EQ(deepEdit->text(), QStringLiteral("x"));
}

TEST(FormBindingTest, RadioExchangeOnBoundButtons)
{
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    QRadioButton* siblings[3];
    for (auto*& r : siblings) {
        r = new QRadioButton(&owner);
        layout->addWidget(r);
    }
    // The grouped buttons have a parent of their own, so they do not belong to the run of siblings
    // under owner.
    auto* other = new QWidget(&owner);
    QButtonGroup group;
    QRadioButton* grouped[2] = { new QRadioButton(other), new QRadioButton(other) };
    for (auto* r : grouped)
        group.addButton(r);

    ZvForm form;
    ZvWidget* node = form.root().addChild(new ZvRadioButton(QStringLiteral("first")));
    node->bindTo(siblings[0]);
    ZvDataExchange store { true };
    ZvDataExchange load { false };
    // 7 is no index in a run of three, so finding it again shows that nothing was stored.
    int value = 7;
    exchangeRadio(&store, node, &value);
    EXPECT_EQ(value, 7) << "none checked keeps the value";
    siblings[1]->setChecked(true);
    exchangeRadio(&store, node, &value);
    EXPECT_EQ(value, 1);
    value = 2;
    exchangeRadio(&load, node, &value);
    EXPECT_TRUE(siblings[2]->isChecked());
    value = 5;
    exchangeRadio(&load, node, &value);
    EXPECT_TRUE(siblings[2]->isChecked()) << "an index past the run changes nothing";

    // The same node now points at a button that is in a QButtonGroup, so the index is counted
    // within the group.
    node->bindTo(grouped[0]);
    group.setExclusive(false);
    value = 9;
    exchangeRadio(&store, node, &value);
    EXPECT_EQ(value, 9) << "a button group with none checked keeps the value";
    // The lookup gives a negative number when the group has none checked, and the exchange above
    // did not store it: value stayed 9.
    EXPECT_EQ(checkedRadioIndex(grouped[0]), -3);
    group.setExclusive(true);
    grouped[1]->setChecked(true);
    exchangeRadio(&store, node, &value);
    EXPECT_EQ(value, 1);
    // Two checked siblings without a group (autoExclusive off) are no answer.
    siblings[0]->setAutoExclusive(false);
    // The load above left siblings[2] checked, and without autoExclusive checking this one does
    // not clear it, so two are checked at once.
    siblings[0]->setChecked(true);
    EXPECT_EQ(checkedRadioIndex(siblings[0]), -1);
}

TEST(FormBindingTest, IndexLoadIsSilentAndCheckLoadIsNot)
{
    ZvForm form;
    ZvWidget* comboNode = zvform::addNodes(form, &form.root(),
        zvform::combo(QStringLiteral("order"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    ZvWidget* checkNode = zvform::addNodes(form, &form.root(), zvform::check(QStringLiteral("carry"), QStringLiteral("Carry")));
    QWidget owner;
    EXPECT_TRUE(zvform::buildWidgets(form, &owner).isEmpty());
    auto* combo = owner.findChild<QComboBox*>(QStringLiteral("order"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // The spies are attached after the widgets are built, so signals from the building are not
    // counted.
    QSignalSpy indexSpy(combo, &QComboBox::currentIndexChanged);
    // The signal is named as a string and looked up at run time, so the bound widget needs no cast
    // to a check box.
    QSignalSpy toggledSpy(checkNode->boundWidget(), SIGNAL(toggled(bool)));
    ZvDataExchange load { false };
    int index = 2;
    exchangeIndex(&load, comboNode, &index);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(indexSpy.count(), 0);
    // The load is silent, yet signals must not stay blocked afterwards, or later choices by the
    // user would go unnoticed.
    EXPECT_FALSE(combo->signalsBlocked());
    int carry = 1;
    // The box starts unchecked, so loading 1 really changes it and toggled is sent once; slots
    // connected to it run during a load.
    exchangeCheckInt(&load, checkNode, &carry);
    EXPECT_TRUE(checkNode->isChecked());
    EXPECT_EQ(toggledSpy.count(), 1);
}

} // namespace

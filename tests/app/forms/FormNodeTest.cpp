/*
 * Exercises a form's tree of nodes with no real widgets bound to it, apart from one bare QWidget
 * that serves as a page. Nodes are made with new and handed to addChild, which returns the pointer
 * the tests keep to compare results with. Lookup by name, radio exclusivity, value rules and
 * inherited state are each tried on a form built inside the test, so no tree carries over. The
 * registry of forms is reached through static calls instead, and its test removes its own entry at
 * the end.
 */
#include "app/forms/ZvForm.h"
#include "app/forms/ZvFormDecl.h"
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

// Three containers named "groupBox" with a plain radio each, and a layout that carries the
// same name.
struct ThreeBoxes
{
    ThreeBoxes()
    {
        // The layout carries the shared name and is the parent of the boxes, so a search that
        // counted layouts would return it as number 0 and shift every box by one.
        ZvWidget* layout = form.root().addChild(new ZvWidget(ZvWidget::VBoxLayout, QStringLiteral("groupBox")));
        for (int i = 0; i < 3; ++i) {
            boxes[i] = layout->addChild(new ZvGroupBox(QStringLiteral("groupBox")));
            radios[i] = boxes[i]->addChild(new ZvRadioButton(QStringLiteral("radio%1").arg(i)));
        }
        hashed = form.root().addChild(new ZvLabel(QStringLiteral("a#b")));
    }
    ZvForm form;
    ZvWidget* boxes[3] {};
    ZvWidget* radios[3] {};
    ZvWidget* hashed = nullptr;
};

TEST(FormNodeTest, FindsByNameAndNumber)
{
    ThreeBoxes t;
    ZvWidget& root = t.form.root();
    EXPECT_EQ(root.find(QStringLiteral("groupBox#0")), t.boxes[0]);
    EXPECT_EQ(root.find(QStringLiteral("groupBox#1")), t.boxes[1]);
    EXPECT_EQ(root.find(QStringLiteral("groupBox#2")), t.boxes[2]);
    // Numbers start at 0, so three boxes end at #2, and a number past the end gives null instead
    // of falling back to another box.
    EXPECT_EQ(root.find(QStringLiteral("groupBox#3")), nullptr);
    EXPECT_EQ(root.find(QStringLiteral("#0")), nullptr);
    EXPECT_EQ(root.find(QStringLiteral("groupBox#-1")), nullptr);
    EXPECT_EQ(root.find(QStringLiteral("groupBox#x")), nullptr);
    // Here '#' is followed by a letter and not a number, so the whole text has to be taken as the
    // name.
    EXPECT_EQ(root.find(QStringLiteral("a#b")), t.hashed);
    // The layout of that name is never found, but is listed by kind.
    EXPECT_EQ(root.findChild(QStringLiteral("groupBox")), t.boxes[0]);
    int counter = 0;
    EXPECT_EQ(root.findNth(QStringLiteral("groupBox"), counter), t.boxes[0]);
    EXPECT_EQ(t.form.findAllOfKind(ZvWidget::VBoxLayout).size(), 1);
    EXPECT_EQ(t.form.findAllOfKind(ZvWidget::GroupBox).size(), 3);
    EXPECT_EQ(t.form.findAllOfKind(ZvWidget::Root), QList<ZvWidget*> { &root });
    EXPECT_EQ(t.radios[2]->form(), &t.form);
}

TEST(FormNodeTest, UnboundRadiosAreExclusiveWithinTheirGroup)
{
    ThreeBoxes t;
    for (ZvWidget* r : t.radios) {
        // All three radios get the same key although each sits in a box of its own, so exclusivity
        // has to follow the key and not the parent. The key is set first because addToRadioGroup
        // is given nothing but the node.
        r->setRadioGroup(QStringLiteral("auto:groupBox#0"), false);
        t.form.addToRadioGroup(r);
    }
    t.radios[0]->setChecked(true);
    t.radios[1]->setChecked(true);
    EXPECT_FALSE(t.radios[0]->isChecked());
    EXPECT_TRUE(t.radios[1]->isChecked());
    EXPECT_FALSE(t.radios[2]->isChecked());
    // Unchecking the checked radio leaves the group with none checked; no other radio takes its
    // place.
    t.radios[1]->setChecked(false);
    for (ZvWidget* r : t.radios)
        EXPECT_FALSE(r->isChecked());
    // A radio outside any group affects nobody.
    ZvWidget* loose = t.form.root().addChild(new ZvRadioButton(QStringLiteral("loose")));
    t.radios[2]->setChecked(true);
    loose->setChecked(true);
    EXPECT_TRUE(t.radios[2]->isChecked());
}

TEST(FormNodeTest, UnboundValuesItemsAndStateFollowTheirRules)
{
    ZvForm form;
    ZvWidget* decimal = form.root().addChild(new ZvDoubleSpinBox(QStringLiteral("d")));
    // Bounds are rounded to two decimals, 0.123 to 0.12 and 9.999 to 10.0, and values are then
    // clamped to the rounded bounds: 20 ends at 10.0 and -3.7 at 0.12.
    decimal->setRange(0.123, 9.999);
    EXPECT_DOUBLE_EQ(decimal->minimum(), 0.12);
    EXPECT_DOUBLE_EQ(decimal->maximum(), 10.0);
    decimal->setValue(20);
    EXPECT_DOUBLE_EQ(decimal->doubleValue(), 10.0);
    decimal->setValue(-3.7);
    EXPECT_DOUBLE_EQ(decimal->doubleValue(), 0.12);

    ZvWidget* spin = form.root().addChild(new ZvSpinBox(QStringLiteral("s")));
    // With no range set yet the value is held at 0. Once the range is -10 to 10 the same number
    // gives -2, where rounding to the nearest would give -3.
    spin->setValue(-2.9);
    EXPECT_EQ(spin->value(), 0);
    spin->setRange(-10, 10);
    spin->setValue(-2.9);
    EXPECT_EQ(spin->value(), -2); // toward zero

    ZvWidget* combo = form.root().addChild(new ZvComboBox(QStringLiteral("c")));
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->addItem(QStringLiteral("one"));
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->addItem(QStringLiteral("two"));
    // An index past the end clears the selection to -1 and is not clamped to the last item.
    combo->setCurrentIndex(5);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(combo->currentText().isEmpty());
    combo->setCurrentText(QStringLiteral("two"));
    EXPECT_EQ(combo->currentIndex(), 1);
    // The comparison heeds case, so nothing matches, and a failed match keeps the current index,
    // unlike the bad index above.
    combo->setCurrentText(QStringLiteral("Two"));
    EXPECT_EQ(combo->currentIndex(), 1);

    ZvWidget* list = form.root().addChild(new ZvListWidget(QStringLiteral("l")));
    list->addItem(QStringLiteral("row"));
    // Unlike the combo box, a list does not make its first item current by itself.
    EXPECT_EQ(list->currentIndex(), -1);

    ZvWidget* box = form.root().addChild(new ZvGroupBox(QStringLiteral("box")));
    ZvWidget* inner = box->addChild(new ZvCheckBox(QStringLiteral("inner")));
    // Only the parent is switched; the child follows it both ways without being touched.
    box->setEnabled(false);
    EXPECT_FALSE(inner->isEnabled());
    box->setEnabled(true);
    EXPECT_TRUE(inner->isEnabled());

    ZvWidget* stack = form.root().addChild(new ZvStackedWidget(QStringLiteral("stack")));
    QWidget page;
    stack->addPage(&page);
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->page(0), &page);
    EXPECT_EQ(stack->page(1), nullptr);
    EXPECT_EQ(stack->page(-1), nullptr);
}

TEST(FormNodeTest, RegistryKeepsTheLatestFormOfAnOwner)
{
    QObject owner;
    ZvForm first;
    ZvForm second;
    EXPECT_EQ(ZvForm::formOf(&owner), nullptr);
    // A null owner is ignored, so nothing can be found under it afterwards.
    ZvForm::registerForm(nullptr, &first);
    EXPECT_EQ(ZvForm::formOf(nullptr), nullptr);
    ZvForm::registerForm(&owner, &first);
    ZvForm::registerForm(&owner, &second);
    EXPECT_EQ(ZvForm::formOf(&owner), &second);
    // One call removes the entry altogether; the first form does not come back. A second call for
    // the same owner has to do no harm.
    ZvForm::unregisterForm(&owner);
    EXPECT_EQ(ZvForm::formOf(&owner), nullptr);
    ZvForm::unregisterForm(&owner);
}

} // namespace

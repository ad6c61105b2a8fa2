#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/model/RuntimeClassRegistry.h"
#include "document/MQueryOptions.h"
#include "document/MRestartGenerator.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The decimal multiplication and subtraction topics that register at start-up: the class
// name files and the topic list create them by, the kind code their factory gives, their
// dialog's class and one of the dialog's own controls.
struct DecimalRegistrationRow
{
    const char* className;
    qint32 kindCode;
    const char* dialogClass;
    const char* ownControl;
};

constexpr DecimalRegistrationRow kDecimalRegistrations[] = {
    { "MDecimalMultEquivalentFractionsGenerator", 721, "MDecimalMultEquivalentFractionsOptions",
        "checkBoxMultiplicandTenThousandths" },
};

// Before any test code runs, each class is in the registry as a stored class of schema 1; made
// by its name it is that topic with its kind code, and its dialog has built its own widgets
// and releases them, with itself, when the set goes.
TEST(DecimalStartupRegistration, EachTopicIsRegisteredAndItsDialogBuildsAndReleasesItsWidgets)
{
    for (const DecimalRegistrationRow& row : kDecimalRegistrations) {
        SCOPED_TRACE(row.className);
        const CRuntimeClass* record = findRuntimeClass(CString(row.className));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetClassName(), CString(row.className));
        EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
        EXPECT_EQ(record->schema(), 1);

        std::unique_ptr<CObject> made(record->CreateObject());
        auto* set = dynamic_cast<MRestartGenerator*>(made.get());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->getClassName(), CString(row.className));
        EXPECT_EQ(set->kindCode(), row.kindCode);

        QPointer<QDialog> dialog = dynamic_cast<QDialog*>(set->optionsDialog());
        ASSERT_FALSE(dialog.isNull());
        EXPECT_STREQ(dialog->metaObject()->className(), row.dialogClass);
        QPointer<QAbstractButton> control = dialog->findChild<QAbstractButton*>(QLatin1String(row.ownControl));
        ASSERT_FALSE(control.isNull()) << row.ownControl;

        made.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(control.isNull());
    }
}

} // namespace

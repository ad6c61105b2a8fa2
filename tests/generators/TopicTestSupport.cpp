#include "tests/generators/TopicTestSupport.h"

#include "app/options/MQueryOptionsDialog.h"
#include "document/MGenerator.h"
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <gtest/gtest.h>

namespace zvtest {

QByteArray storeSet(MGenerator& set)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    set.Serialize(ar);
    ar.Close();
    return bytes;
}

void loadSet(MGenerator& set, const QByteArray& bytes)
{
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    set.Serialize(ar);
    ar.Close();
}

QByteArray withTail(const QByteArray& record, int tailSize, const QByteArray& tail)
{
    return record.left(record.size() - tailSize) + tail;
}

void showAndExpose(QWidget* dialog)
{
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
}

void clickIndicator(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

bool waitForSamplesOf(QWidget* dialog)
{
    auto* d = qobject_cast<MQueryOptionsDialog*>(dialog);
    if (!d || !d->samplesPending())
        return true;
    QSignalSpy spy(d, &MQueryOptionsDialog::samplesFinished);
    return spy.wait(10000);
}

} // namespace zvtest

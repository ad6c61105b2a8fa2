#include "app/widgets/LazyFileIconEngine.h"
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

const QString kIconPath = QStringLiteral(":/res/Toolbar/Print.svg");

TEST(LazyFileIconEngineTest, ReadsTheFileOnlyWhenDrawnAndDrawsAsTheFilesOwnIcon)
{
    auto* engine = new LazyFileIconEngine(kIconPath);
    const QIcon icon(engine);
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(engine->isLoaded()) << "asking whether the icon is empty reads nothing";

    const QImage lazy = icon.pixmap(QSize(32, 32)).toImage();
    EXPECT_TRUE(engine->isLoaded());
    ASSERT_EQ(lazy.size(), QSize(32, 32));
    // The same pixels as the SVG plug-in's icon, in every mode and again from the kept copy.
    const QIcon direct(kIconPath);
    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected }) {
        for (const QSize size : { QSize(16, 16), QSize(24, 24), QSize(32, 32) }) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", size " << size.width());
            const QImage expected = direct.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32), expected);
            EXPECT_EQ(icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32), expected);
        }
    }
    EXPECT_NE(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), icon.pixmap(QSize(16, 16)).toImage());
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), direct.actualSize(QSize(16, 16)));
    EXPECT_EQ(icon.actualSize(QSize(40, 20)), direct.actualSize(QSize(40, 20)));

    // A copy that is changed gets its own engine, already loaded.
    QIcon changed = icon;
    changed.addPixmap(QPixmap(8, 8), QIcon::Disabled);
    EXPECT_FALSE(changed.pixmap(QSize(32, 32)).isNull());
}

// Disabled pictures are made from the palette: after a change of colour scheme the icon
// draws them as a freshly made icon does, not as they were first made.
TEST(LazyFileIconEngineTest, DisabledPicturesFollowThePalette)
{
    const QIcon icon = LazyFileIconEngine::icon(kIconPath);
    const QImage light = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    const QPalette original = QGuiApplication::palette();
    QPalette dark(QColor(30, 30, 30), QColor(20, 20, 20));
    QApplication::setPalette(dark);
    const QImage changed = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    const QImage fresh = QIcon(kIconPath).pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QApplication::setPalette(original);
    EXPECT_NE(changed, light);
    EXPECT_EQ(changed.convertToFormat(QImage::Format_ARGB32), fresh.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), light);
}

TEST(LazyFileIconEngineTest, AMissingFileIsAnEmptyIcon)
{
    const QIcon icon = LazyFileIconEngine::icon(QStringLiteral(":/res/Toolbar/No Such Icon.svg"));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}

} // namespace

#include "app/widgets/LazyFileIconEngine.h"
#include <QtGui/QImage>
#include <QtGui/QPixmap>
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
    const QImage direct = QIcon(kIconPath).pixmap(QSize(32, 32)).toImage();
    ASSERT_EQ(lazy.size(), QSize(32, 32));
    EXPECT_EQ(lazy.convertToFormat(QImage::Format_ARGB32), direct.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), QIcon(kIconPath).actualSize(QSize(16, 16)));

    // A copy that is changed gets its own engine, already loaded.
    QIcon changed = icon;
    changed.addPixmap(QPixmap(8, 8), QIcon::Disabled);
    EXPECT_FALSE(changed.pixmap(QSize(32, 32)).isNull());
}

TEST(LazyFileIconEngineTest, AMissingFileIsAnEmptyIcon)
{
    const QIcon icon = LazyFileIconEngine::icon(QStringLiteral(":/res/Toolbar/No Such Icon.svg"));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16)).isNull());
}

} // namespace

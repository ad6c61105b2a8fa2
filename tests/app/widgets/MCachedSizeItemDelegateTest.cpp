// The item delegate that remembers sizes answers what the standard one answers, for every
// width, font and text it is asked about, in any order.

#include "app/widgets/MCachedSizeItemDelegate.h"

#include <QtGui/QFont>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <gtest/gtest.h>

namespace {

// A list that wraps its texts, and the option its view hands a delegate to measure an item.
struct WrappingList
{
    WrappingList()
    {
        list.setWordWrap(true);
        list.setTextElideMode(Qt::ElideNone);
        option.initFrom(&list);
        option.widget = &list;
        option.features |= QStyleOptionViewItem::WrapText;
    }

    QListWidget list;
    QStyleOptionViewItem option;
};

TEST(CachedSizeItemDelegate, AnswersAsTheStandardDelegate)
{
    WrappingList wrapping;
    QListWidget& list = wrapping.list;
    QStyleOptionViewItem& option = wrapping.option;
    auto* plain = new QListWidgetItem(QStringLiteral("Relating quantities with equations, tables and graphs"), &list);
    auto* heading = new QListWidgetItem(QStringLiteral("Relating quantities with equations, tables and graphs"), &list);
    QFont italic = heading->font();
    italic.setItalic(true);
    italic.setPointSize(italic.pointSize() + 4);
    heading->setFont(italic);
    auto* sized = new QListWidgetItem(QStringLiteral("Given size"), &list);
    sized->setSizeHint(QSize(33, 44));

    MCachedSizeItemDelegate cached;
    QStyledItemDelegate standard;
    // Each width twice, narrow ones wrapping the text onto more lines; the item with its own
    // size keeps it; the same text in another font measures otherwise.
    for (int width : { 60, 400, 60, -1, 400 }) {
        option.rect = width > 0 ? QRect(0, 0, width, 20) : QRect();
        for (QListWidgetItem* item : { plain, heading, sized }) {
            const QModelIndex index = list.model()->index(list.row(item), 0);
            EXPECT_EQ(cached.sizeHint(option, index), standard.sizeHint(option, index)) << width << list.row(item);
        }
    }
    // The cases above differ: a narrow width wraps, another font measures otherwise.
    const QModelIndex first = list.model()->index(0, 0);
    const QModelIndex second = list.model()->index(1, 0);
    option.rect = QRect(0, 0, 60, 20);
    const QSize narrow = cached.sizeHint(option, first);
    EXPECT_NE(narrow, cached.sizeHint(option, second));
    option.rect = QRect(0, 0, 400, 20);
    EXPECT_GT(narrow.height(), cached.sizeHint(option, first).height());
    // A changed text is measured again.
    plain->setText(QStringLiteral("Short"));
    EXPECT_EQ(cached.sizeHint(option, first), standard.sizeHint(option, first));
}

// A list that adjusts to its contents asks each item's unwrapped size, then its size at the
// list's width: a text that fits there is not laid out again, and the answer is still the
// standard one on either side of the width where the text starts to wrap, with an icon or a
// check box beside the text too.
TEST(CachedSizeItemDelegate, AnUnwrappedFitAnswersAsTheStandardDelegateAtEveryWidth)
{
    WrappingList wrapping;
    QListWidget& list = wrapping.list;
    QStyleOptionViewItem& option = wrapping.option;
    const QStringList texts{ QStringLiteral("Ratios"), QStringLiteral("Relating quantities with equations"),
                             QStringLiteral("Two  spaces and a trailing one ") };
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    for (const QString& text : texts) {
        new QListWidgetItem(text, &list);
        new QListWidgetItem(QIcon(picture), text, &list);
        auto* checkable = new QListWidgetItem(text, &list);
        checkable->setCheckState(Qt::Unchecked);
    }

    MCachedSizeItemDelegate cached;
    QStyledItemDelegate standard;
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        option.rect = QRect();
        const int unwrapped = cached.sizeHint(option, index).width();
        for (int width = unwrapped - 3; width <= unwrapped + 3; ++width) {
            option.rect = QRect(0, 0, width, 20);
            EXPECT_EQ(cached.sizeHint(option, index), standard.sizeHint(option, index))
                << list.item(row)->text().toStdString() << " row " << row << " width " << width;
        }
    }
}

} // namespace

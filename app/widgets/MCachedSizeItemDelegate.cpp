#include "app/widgets/MCachedSizeItemDelegate.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace {

// A resized list measures its items at each new width; the remembered sizes are dropped
// before they grow without bound.
constexpr qsizetype kMaxRemembered = 4096;

} // namespace

bool MCachedSizeItemDelegate::Measured::operator==(const Measured& other) const
{
    return width == other.width && features == other.features && alignment == other.alignment
        && decorationPosition == other.decorationPosition && elideMode == other.elideMode
        && decorationSize == other.decorationSize && icon == other.icon && style == other.style
        && text == other.text && font == other.font;
}

size_t qHash(const MCachedSizeItemDelegate::Measured& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.features, key.alignment, key.decorationPosition,
        key.elideMode, key.decorationSize.width(), key.decorationSize.height(), key.icon, key.style);
}

MCachedSizeItemDelegate::MCachedSizeItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize MCachedSizeItemDelegate::unwrappedFit(const Measured& key) const
{
    // A list that adjusts to its contents asks every item's unwrapped size before it lays the
    // items out at its width, and most texts fit on one line there. The line a text wraps in
    // is the item's width less the text's margins, which its unwrapped width includes, so an
    // unwrapped size no wider than the item is also its wrapped size. A decoration or a check
    // box beside the text takes room that the width here does not count.
    constexpr int besideText = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    if (key.width < 0 || (key.features & besideText))
        return {};
    Measured unwrapped = key;
    unwrapped.width = -1;
    const auto found = m_sizes.constFind(unwrapped);
    if (found == m_sizes.cend() || found->width() > key.width)
        return {};
    return *found;
}

QSize MCachedSizeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An item that gives its own size is not measured at all.
    const QVariant given = index.data(Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    Measured key;
    key.text = item.text;
    key.font = item.font;
    key.width = item.rect.isValid() ? item.rect.width() : -1;
    key.features = int(item.features);
    key.alignment = int(item.displayAlignment);
    key.decorationPosition = int(item.decorationPosition);
    key.elideMode = int(item.textElideMode);
    key.decorationSize = item.decorationSize;
    key.icon = item.icon.isNull() ? 0 : item.icon.cacheKey();
    key.style = item.widget ? item.widget->style() : QApplication::style();
    const auto found = m_sizes.constFind(key);
    if (found != m_sizes.cend())
        return *found;
    QSize size = unwrappedFit(key);
    if (!size.isValid())
        size = QStyledItemDelegate::sizeHint(option, index);
    if (m_sizes.size() >= kMaxRemembered)
        m_sizes.clear();
    m_sizes.insert(key, size);
    return size;
}

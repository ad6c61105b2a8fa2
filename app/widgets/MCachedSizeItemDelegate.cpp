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
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_sizes.size() >= kMaxRemembered)
        m_sizes.clear();
    m_sizes.insert(key, size);
    return size;
}

#pragma once

#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QStyledItemDelegate>

class QStyle;

// The standard item delegate that remembers the size of each item it has measured. A list of
// wrapped texts that adjusts to its contents asks every item's size whenever its layout asks
// for the list's size, and each answer lays the text out again; the same text in the same
// font, width and features measures the same, so it is laid out once.
class MCachedSizeItemDelegate : public QStyledItemDelegate
{
public:
    explicit MCachedSizeItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Everything the style's measure of an item reads.
    struct Measured
    {
        QString text;
        QFont font;
        // The width the text wraps in; -1 without a valid rectangle, where nothing wraps.
        int width = -1;
        int features = 0;
        int alignment = 0;
        int decorationPosition = 0;
        int elideMode = 0;
        QSize decorationSize;
        qint64 icon = 0;
        const QStyle* style = nullptr;

        bool operator==(const Measured& other) const;
    };

private:
    // The remembered unwrapped size when the text fits on one line at the key's width, else
    // an invalid size.
    QSize unwrappedFit(const Measured& key) const;

    mutable QHash<Measured, QSize> m_sizes;
};

size_t qHash(const MCachedSizeItemDelegate::Measured& key, size_t seed = 0);

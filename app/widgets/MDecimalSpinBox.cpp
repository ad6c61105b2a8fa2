#include "app/widgets/MDecimalSpinBox.h"

#include <QtCore/QLocale>

MDecimalSpinBox::MDecimalSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
}

QString MDecimalSpinBox::withLocaleMark(QString text) const
{
    const QString mark = locale().decimalPoint();
    for (const QChar other : { QLatin1Char('.'), QLatin1Char(',') })
        if (QString(other) != mark)
            text.replace(other, mark);
    return text;
}

QValidator::State MDecimalSpinBox::validate(QString& text, int& pos) const
{
    // The text shown is the text checked: a typed mark of the other kind becomes the
    // locale's at once, so what stands in the box is what is read.
    text = withLocaleMark(text);
    return QDoubleSpinBox::validate(text, pos);
}

double MDecimalSpinBox::valueFromText(const QString& text) const
{
    return QDoubleSpinBox::valueFromText(withLocaleMark(text));
}

void MDecimalSpinBox::fixup(QString& text) const
{
    text = withLocaleMark(text);
    QDoubleSpinBox::fixup(text);
}

#pragma once

#include <QtWidgets/QDoubleSpinBox>

// A spin box for small decimals (margins, factors) that reads both "." and "," as the
// decimal mark: under a decimal-comma locale the point is the group separator, and a typed
// "0.75" would otherwise read as 75. Values here never need a group separator.
class MDecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MDecimalSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

private:
    // The text with either mark as the locale's decimal mark.
    QString withLocaleMark(QString text) const;
};

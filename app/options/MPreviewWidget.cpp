#include "app/options/MPreviewWidget.h"

#include "app/options/MQuestionWidget.h"
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

MPreviewWidget::MPreviewWidget(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(8);
    stack->setContentsMargins(10, 8, 10, 10);
}

void MPreviewWidget::addWidget(MQuestionWidget* widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    static_cast<QVBoxLayout*>(layout())->insertWidget(static_cast<int>(m_widgets.size()) - 1, widget);
}

void MPreviewWidget::setQuestion(int index, MExpQuestion* question)
{
    if (index >= 0 && index < m_widgets.size())
        m_widgets.at(index)->setQuestion(question);
}

MQuestionWidget* MPreviewWidget::questionWidget(int index) const
{
    return index >= 0 && index < m_widgets.size() ? m_widgets.at(index) : nullptr;
}

QSize MPreviewWidget::sizeForWidgets(int n) const
{
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, layout()->spacing());
    const int count = std::clamp(n, 0, static_cast<int>(m_widgets.size()));
    int width = 0;
    int height = margins.top();
    for (int i = 0; i < count; ++i) {
        const QSize hint = m_widgets.at(i)->sizeHint();
        width = std::max(width, hint.width());
        height += hint.height() + (i > 0 ? spacing : 0);
    }
    if (count == m_widgets.size())
        height += margins.bottom();
    return QSize(width + margins.left() + margins.right(), height);
}

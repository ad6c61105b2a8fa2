/*
 * Stacks question widgets in a framed column and works out the width they may take and the size
 * that shows the first few of them. List and layout keep the same order, so an index means the
 * same place in both.
 */
#include "app/options/MPreviewWidget.h"

#include "app/options/MQuestionWidget.h"
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <utility>

MPreviewWidget::MPreviewWidget(QWidget* parent)
    : MLightBackgroundFrame(parent, 1)
{
    setFrameShape(QFrame::StyledPanel);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(8);
    stack->setContentsMargins(10, 8, 10, 10);
    setLayout(stack);
}

void MPreviewWidget::addWidget(MQuestionWidget* pWidget)
{
    if (!pWidget || m_widgets.contains(pWidget))
        return;
    // Appending first makes widgetCount() - 1 the new widget's own index: the third goes in at 2,
    // just ahead of the stretch.
    m_widgets.append(pWidget);
    // The options dialog closes the stack with a stretch; the widgets go above it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(widgetCount() - 1, pWidget);
}

void MPreviewWidget::setQuestion(int index, MQuestion* pQuestion)
{
    if (index >= 0 && index < widgetCount())
        m_widgets.at(index)->setQuestion(pQuestion);
}

void MPreviewWidget::setAvailableWidth(int width)
{
    // The layout lies inside the frame, and the frame takes its width on both sides.
    const QMargins margins = layout()->contentsMargins();
    // With a frame 1 wide, 300 gives 300 - 2 - 20 = 278; a tiny width still gives 1.
    const int inside = std::max(1, width - 2 * frameWidth() - margins.left() - margins.right());
    m_insideWidth = inside;
    for (MQuestionWidget* w : std::as_const(m_widgets))
        w->setMaxWidth(inside);
}

MQuestionWidget* MPreviewWidget::questionWidget(int index) const
{
    return index >= 0 && index < widgetCount() ? m_widgets.at(index) : nullptr;
}

QSize MPreviewWidget::sizeForWidgets(int count) const
{
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, layout()->spacing());
    count = std::clamp(count, 0, widgetCount());
    int width = 0;
    int height = margins.top();
    for (int i = 0; i < count; ++i) {
        const QSize hint = m_widgets.at(i)->naturalSize();
        width = std::max(width, hint.width());
        // Two widgets of four, 50 and 60 high, give 8 + 50 + 8 + 60 = 126, with no bottom margin.
        height += hint.height() + (i > 0 ? spacing : 0);
    }
    if (count == widgetCount())
        height += margins.bottom();
    return QSize(width + margins.left() + margins.right(), height);
}

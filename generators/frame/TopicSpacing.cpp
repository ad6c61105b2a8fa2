/*
 * Gives a fixed gap or measures the answer for one.
 */
#include "generators/frame/TopicSpacing.h"

#include "core/drawing/MDrawContext.h"
#include "document/MExpQuestion.h"
#include "graphs/MMathList.h"

int standardSpaceAfter(bool multipleChoice, const MExpQuestion* question, MMathList& answer)
{
    // A null question counts as having no figure, so its answer is measured.
    if (multipleChoice || (question && question->workShape()))
        return 250;
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    answer.layout(&box, &context, &position, 1);
    return box.height() + 400;
}

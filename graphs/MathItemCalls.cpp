/*
 * Measures an item's box without drawing and appends an item to a math list, in both cases through
 * whichever members the holder has.
 */
#include "graphs/MathItemCalls.h"

#include "core/MDrawContext.h"
#include "core/MIntRect.h"
#include "graphs/MMathList.h"

namespace mathitem {

MLayoutBox measure(MMathObject& item, MDrawContext* context)
{
    MIntPoint origin;
    if (context)
        return layout(item, context, &origin, 1);
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1);
    return layout(item, &measuring, &origin, 1);
}

namespace {
// A template because if constexpr drops the branch that would not compile only when the item type
// is a template parameter.
template <class T> void addLines(const T& item, MMathList& list)
{
    if constexpr (requires { item.addLinesToList(list); })
        item.addLinesToList(list);
    else
        list.append(item);
}
} // namespace

void addLinesToList(const MMathObject& item, MMathList& list)
{
    addLines(item, list);
}

} // namespace mathitem

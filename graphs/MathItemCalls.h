#pragma once

// Internal to the graphs layer: the item services that math lists and vertical lists call
// on their MMathObject items.
//
// The holder's printable side (layout, text forms, hash, style setters, typed-text parsing,
// line breaking) is being built in parallel with these containers. Each call below goes
// straight to the holder's member when the holder has it and otherwise gives the answer of
// an item that has nothing to show (a zero box, no text, no match), so the containers build
// and behave consistently against either version of the holder and need no edit when the
// full holder arrives.

#include "core/CString.h"
#include "core/MLayoutBox.h"
#include "math/MMathObject.h"

#include <QtCore/QList>

class MDrawContext;
class MExpression;
class MIntPoint;
class MMathList;
class MPrintable;
class MShape;
class MTransformOptions;
class MVerticalList;

namespace mathitem {

template <class T = MMathObject>
MLayoutBox layout(T& item, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    MLayoutBox box;
    if constexpr (requires { item.layout(&box, context, position, measureOnly); })
        item.layout(&box, context, position, measureOnly);
    return box;
}

template <class T = MMathObject> bool canWriteText(const T& item, int notation)
{
    if constexpr (requires { item.canWriteText(notation); })
        return item.canWriteText(notation);
    else
        return false;
}

template <class T = MMathObject> CString delimitedText(const T& item, int notation)
{
    if constexpr (requires { item.delimitedText(notation); })
        return item.delimitedText(notation);
    else
        return CString();
}

template <class T = MMathObject> CString text(const T& item, int notation)
{
    if constexpr (requires { item.text(notation); })
        return item.text(notation);
    else
        return CString();
}

template <class T = MMathObject> QList<MPrintable*> subItems(const T& item)
{
    if constexpr (requires { item.subItems(); })
        return item.subItems();
    else
        return {};
}

template <class T = MMathObject> CString accessibleText(const T& item, int notation)
{
    if constexpr (requires { item.accessibleText(notation); })
        return item.accessibleText(notation);
    else
        return CString();
}

template <class T = MMathObject> quint32 hash(const T& item)
{
    if constexpr (requires { item.hash(); })
        return static_cast<quint32>(item.hash());
    else
        return 99u;
}

template <class T = MMathObject> bool isInvalid(const T& item)
{
    if constexpr (requires { item.isInvalid(); })
        return item.isInvalid();
    else
        return false;
}

template <class T = MMathObject> bool hasLineArt(const T& item)
{
    if constexpr (requires { item.hasLineArt(); })
        return item.hasLineArt();
    else
        return false;
}

template <class T = MMathObject> bool hasMathContent(const T& item)
{
    if constexpr (requires { item.hasMathContent(); })
        return item.hasMathContent();
    else
        return false;
}

template <class T = MMathObject> bool largestMagnitude(const T& item, double& value)
{
    if constexpr (requires { item.largestMagnitude(value); })
        return item.largestMagnitude(value);
    else
        return false;
}

template <class T = MMathObject> const void* payload(const T& item)
{
    if constexpr (requires { item.payload(); })
        return item.payload();
    else
        return nullptr;
}

template <class T = MMathObject> void setWeight(T& item, int weight)
{
    if constexpr (requires { item.setWeight(weight); })
        item.setWeight(weight);
}

template <class T = MMathObject> void setItalic(T& item, int on)
{
    if constexpr (requires { item.setItalic(on); })
        item.setItalic(on);
}

template <class T = MMathObject> void setUnderline(T& item, int on)
{
    if constexpr (requires { item.setUnderline(on); })
        item.setUnderline(on);
}

template <class T = MMathObject> void setTextColor(T& item, int color)
{
    if constexpr (requires { item.setTextColor(color); })
        item.setTextColor(color);
}

template <class T = MMathObject> void colorRed(T& item)
{
    if constexpr (requires { item.colorRed(); })
        item.colorRed();
}

template <class T = MMathObject> void clearLayoutCache(T& item)
{
    if constexpr (requires { item.clearLayoutCache(); })
        item.clearLayoutCache();
}

// A new holder that adopts the vertical list, or null (the list untouched) when the holder
// cannot carry one yet. The caller owns the holder.
template <class T = MMathObject> T* adoptVerticalList(MVerticalList* list)
{
    if constexpr (requires { new T(list); })
        return new T(list);
    else
        return nullptr;
}

// A new holder that adopts the figure, or null (the figure untouched) when the holder cannot
// carry one yet. The caller owns the holder.
template <class T = MMathObject> T* adoptShape(MShape* shape)
{
    if constexpr (requires { new T(shape); })
        return new T(shape);
    else
        return nullptr;
}

} // namespace mathitem

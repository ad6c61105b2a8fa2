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

template <class T = MMathObject> MLayoutBox layout(T& item, MDrawContext* context, MIntPoint* position, int measureOnly)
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

// The text of a plain-text item (kind 508), owned by the item; null for other kinds.
template <class T = MMathObject> CString* plainText(T& item)
{
    if (item.type() != 508)
        return nullptr;
    if constexpr (requires { item.payload(); })
        return static_cast<CString*>(const_cast<void*>(item.payload()));
    else
        return const_cast<CString*>(item.text());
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

// The item's box without drawing, through the context, or a new measuring context with the
// twips mapping when none is given.
MLayoutBox measure(MMathObject& item, MDrawContext* context);

template <class T = MMathObject> bool hasText(const T& item, const CString& s, int exact)
{
    if constexpr (requires { item.hasText(s, exact); })
        return item.hasText(s, exact);
    else
        return false;
}

// Sets the item from typed math text. Until the holder reads math, the text stays plain.
template <class T = MMathObject> void parse(T& item, const CString& s)
{
    if constexpr (requires { item.parse(s); })
        item.parse(s);
    else
        item = T(s);
}

// Splits a text item into a head that fits the width and the rest (each new, owned by the
// caller, or null); false when nothing fits. Other kinds and an unsplittable text give false.
template <class T = MMathObject> bool splitToWidth(T& item, int width, int firstOnLine, T*& head, T*& rest)
{
    head = nullptr;
    rest = nullptr;
    if constexpr (requires { item.splitToWidth(width, &head, &rest, firstOnLine); })
        return item.splitToWidth(width, &head, &rest, firstOnLine);
    else if constexpr (requires { item.splitToWidth(width, head, rest, firstOnLine); })
        return item.splitToWidth(width, head, rest, firstOnLine);
    else if (measure(item, nullptr).width() < width) {
        // Nothing can be broken yet; an item that fits is taken whole.
        head = new T(item);
        return true;
    } else
        return false;
}

// Appends the item to the list, text split at its line ends.
void addLinesToList(const MMathObject& item, MMathList& list);

// A new holder of a copy of the payload (an expression, a styled text ...), or null when the
// holder cannot carry that kind yet. The caller owns the holder.
template <class P, class T = MMathObject> T* holderOf(const P& payload)
{
    if constexpr (requires { new T(payload); })
        return new T(payload);
    else
        return nullptr;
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

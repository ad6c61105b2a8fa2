#pragma once

class CRuntimeClass;
class MGeometryElement;

// Copies of figure elements whose classes live in higher layers (a coordinate plane kept
// inside a figure). Without one, a figure copies such an element through its stored form,
// which costs a write and a read of the whole element. A layer registers the copy of a
// class while it starts up; the table is only read afterwards.
using ElementCopier = MGeometryElement* (*)(const MGeometryElement& element);

// The copy of elements of exactly that class (not of classes derived from it).
void registerElementCopier(const CRuntimeClass* exactClass, ElementCopier copier);
// The registered copy of the element's own class; null when none is registered.
ElementCopier registeredElementCopier(const MGeometryElement& element);

#pragma once

class MGeometryElement;
class CRuntimeClass;

// A figure class of a higher layer (the coordinate plane) copies itself with its own copy
// constructor instead of through its stored form, which costs a write and a read of every
// element and leaves out what the stored form does not keep. Registered during static
// initialisation, read afterwards from any thread.
using ElementCopy = MGeometryElement* (*)(const MGeometryElement&);
void registerElementCopy(const CRuntimeClass* runtimeClass, ElementCopy copy);

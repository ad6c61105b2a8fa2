#pragma once

// The kit's stateless diagram object for column arithmetic and grid figures. It holds no
// data: a generator creates one, calls a builder and deletes it. Every builder returns a
// new figure that the caller owns; generators move, recolour or delete its elements by
// name, so the element names each builder documents are part of its contract.
//
// The members are grouped by family; each family lives in its own source file
// (MDiagramMaker<Family>.cpp), so the header is the one place that lists them all.

class CString;
class MFixedCharacterGrid;
class MShape;

class MDiagramMaker
{
public:
    MDiagramMaker() = default;

    // --- Digit strings and long division ----------------------------------------------



    // --- Area models, multiplication layouts and the blank shape grid -----------------



};

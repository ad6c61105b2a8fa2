#pragma once

class CString;
class MExpression;
class MMathList;

// The answer "<number> <unit>²" of the grid-area and net topics, the number as word problems
// write it (thousands commas from 1,000 up, mixed numbers for fractions), wrapped at 8640
// twips. Replaces what out held and returns it.
MMathList& squareUnitAnswer(MMathList& out, const MExpression& number, const CString& unit);

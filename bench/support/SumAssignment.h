#pragma once

class MDocument;

// Replaces the document's content with sets of "a + b" questions, drawn with the seed;
// neighbouring sets have different directions, so each starts its own block on the page.
void fillWithSumSets(MDocument& doc, int sets, int questionsPerSet, int seed);

#pragma once

#include <span>

// The fixed data behind the random question values.

struct PersonRow
{
    const char* name;
    const char* pronoun;
    const char* possessive;
};

struct PythagoreanTriple
{
    int a;
    int b;
    int c;
};

// The 86 people of word problems, in table order.
std::span<const PersonRow> peopleTable();
// The 8 relatives (the word stands where a name would).
std::span<const PersonRow> relativesTable();
// Every primitive triple with a < b, a ≤ 65 and c < 1000, ordered by a, then b: 48 rows.
std::span<const PythagoreanTriple> pythagoreanTriples();

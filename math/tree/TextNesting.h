#pragma once

#include <cstddef>

// Where a character of math text stands: inside how many parentheses and square brackets,
// and whether inside a quoted run. Quoted text is literal, so brackets there do not count.
// Top level is outside all three. Scans update the state for the character they examine
// before testing it, so an operator character itself never changes the depth.
struct TextNesting
{
    int parens = 0;
    int squares = 0;
    bool quoted = false;

    void step(char c)
    {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            return;
        else if (c == '(')
            ++parens;
        else if (c == ')')
            --parens;
        else if (c == '[')
            ++squares;
        else if (c == ']')
            --squares;
    }
    void stepBackwards(char c)
    {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            return;
        else if (c == ')')
            ++parens;
        else if (c == '(')
            --parens;
        else if (c == ']')
            ++squares;
        else if (c == '[')
            --squares;
    }
    bool topLevel() const { return parens == 0 && squares == 0 && !quoted; }
    // Brackets of either kind open around the current character.
    int depth() const { return parens + squares; }
};

// Text nested deeper than this is not read at all: a teacher's text never comes near it, and
// each level is a level of recursion in every pass over the tree built from it.
constexpr int kMaxTextNesting = 64;

// Whether no character of the text lies inside more than limit brackets.
inline bool nestsWithin(const char* text, size_t length, int limit)
{
    TextNesting n;
    for (size_t i = 0; i < length; ++i) {
        n.step(text[i]);
        if (n.depth() > limit)
            return false;
    }
    return true;
}

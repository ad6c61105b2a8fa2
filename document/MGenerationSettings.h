#pragma once

class CString;

// What making questions reads besides the preferences record: the current document's
// printable page height in twips (Letter less the default margins until a document sets it).
struct MGenerationSettings
{
    int printableHeight = 15840 - 576 - 432;
};

MGenerationSettings& generationSettings();

// The five choice letters of a question with this number, from the preferences' "Letters":
// odd numbers take the first five bytes, even numbers the last five. A text shorter than
// five bytes gives "ABCDE".
CString choiceLettersForNumber(int number);

/*
 * Keeps one settings object for the whole program, built on first call, and chooses a question's
 * five choice letters by its number's parity.
 */
#include "document/MGenerationSettings.h"

#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"

MGenerationSettings& generationSettings()
{
    static MGenerationSettings settings;
    return settings;
}

CString choiceLettersForNumber(int number)
{
    const CString& letters = theGlobalObject.preferences.Letters;
    if (letters.GetLength() < 5)
        return CString("ABCDE");
    return (number % 2 != 0) ? letters.Left(5) : letters.Right(5);
}

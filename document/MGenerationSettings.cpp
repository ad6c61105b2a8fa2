#include "document/MGenerationSettings.h"

CString MGenerationSettings::lettersForNumber(int number) const
{
    if (letters.GetLength() < 5)
        return CString("ABCDE");
    return (number % 2 != 0) ? letters.Left(5) : letters.Right(5);
}

MGenerationSettings& generationSettings()
{
    static MGenerationSettings settings;
    return settings;
}

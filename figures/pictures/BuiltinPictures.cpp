/*
 * Finds a picture by a linear search of the table; a null name matches nothing.
 */
#include "figures/pictures/BuiltinPictures.h"

#include <cstring>

const BuiltinPicture* findBuiltinPicture(const char* name)
{
    if (!name)
        return nullptr;
    for (const BuiltinPicture& picture : kBuiltinPictures)
        if (std::strcmp(picture.name, name) == 0)
            return &picture;
    return nullptr;
}

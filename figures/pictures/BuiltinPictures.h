#pragma once

// The clip-art compiled into the program: 48 pictures, each an SVG document of one
// black-filled path on a 0 0 100 100 view box, in alphabetical order of their names.
struct BuiltinPicture
{
    const char* name;
    double viewX;
    double viewY;
    double viewWidth;
    double viewHeight;
    const char* svg;
    int svgLength;
};

constexpr int kBuiltinPictureCount = 48;
extern const BuiltinPicture kBuiltinPictures[kBuiltinPictureCount];

// The entry whose name equals the text exactly (case-sensitive), or null.
const BuiltinPicture* findBuiltinPicture(const char* name);

/*
 * Looks up kinds 0 to 15 by number and checks names against a fixed list, then tests each row of
 * facts for agreement with itself: the counts with one another, and the face list with the face
 * count.
 */
#include "kit/solids/SolidFacts.h"
#include "core/model/CString.h"

#include <gtest/gtest.h>

TEST(SolidFacts, NamesAndCounts)
{
    // The index is the kind; 0 and 15 lie just outside the named range and expect the error text.
    const char* names[] = { "Error Q52", "triangular prism", "square prism", "rectangular prism", "trapezoidal prism",
        "pentagonal prism", "hexagonal prism", "triangular pyramid", "square pyramid", "rectangular pyramid",
        "pentagonal pyramid", "hexagonal pyramid", "cylinder", "cone", "sphere", "Error Q52" };
    for (int kind = 0; kind <= 15; ++kind)
        EXPECT_STREQ(polyhedronName(kind).data(), names[kind]) << kind;
    EXPECT_STREQ(polyhedronName(-3).data(), "Error Q52");

    for (int kind = 0; kind <= 15; ++kind) {
        CString name("untouched"), faceList("untouched");
        int faces = -1, edges = -1, vertices = -1;
        const bool known = polyhedronFacts(kind, name, faces, edges, vertices, faceList);
        // Kind 4 and the round solids 12 to 14 have names but no facts.
        EXPECT_EQ(known, kind >= 1 && kind <= 11 && kind != 4) << kind;
        if (!known) {
            EXPECT_STREQ(name.data(), "untouched");
            EXPECT_EQ(faces, -1);
            continue;
        }
        SCOPED_TRACE(name.data());
        EXPECT_STREQ(name.data(), names[kind]);
        // Euler's formula holds for every polyhedron of the table.
        EXPECT_EQ(faces - edges + vertices, 2);
        // The face list names as many faces as the count.
        int listed = 0;
        // Adds the number that opens each comma-separated part: "1 square, 4 triangles" gives 1 +
        // 4 = 5.
        for (const char* p = faceList.data(); *p;) {
            listed += std::atoi(p);
            while (*p && *p != ',')
                ++p;
            // Skips the comma and the space after it, so atoi starts on a digit.
            if (*p)
                p += 2;
        }
        EXPECT_EQ(listed, faces) << faceList.data();
    }
    CString name, faceList;
    int faces = 0, edges = 0, vertices = 0;
    ASSERT_TRUE(polyhedronFacts(8, name, faces, edges, vertices, faceList));
    EXPECT_STREQ(faceList.data(), "1 square, 4 triangles");
}

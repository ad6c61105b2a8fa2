// Copying a figure copies every kind of element it can hold: each registered drawing-element
// class, made by its factory and put in a shape, comes back from the copy as itself, or as
// the base class its family is copied as, never dropped.

#include "core/model/CString.h"
#include "core/model/RuntimeClassRegistry.h"
#include "figures/MShape.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Classes that are deliberately copied as one of their bases.
const char* copiedAs(const char* className)
{
    static const char* const kCopiedAsBase[][2] = {
        { "MSimpleRoundedRect", "MSimpleBezierFigure" },
        { "MFixedCharacterGrid", "MShape" },
        { "MSquare", "MRectangle" },
        { "MRhombus", "MParallelogram" },
        { "MKite", "MPolygon" },
        { "MQuadrilateral", "MPolygon" },
    };
    for (const auto& entry : kCopiedAsBase)
        if (std::strcmp(className, entry[0]) == 0)
            return entry[1];
    return className;
}

} // namespace

TEST(ShapeCopyDispatch, EveryRegisteredElementClassSurvivesACopy)
{
    int elementClasses = 0;
    for (const CString& name : registeredClassNames()) {
        const CRuntimeClass* record = findRuntimeClass(name);
        ASSERT_NE(record, nullptr);
        std::unique_ptr<CObject> object(record->CreateObject());
        auto* element = dynamic_cast<MGeometryElement*>(object.get());
        if (!element)
            continue;
        SCOPED_TRACE(name.data());
        ++elementClasses;
        element->descriptionText = "kept";
        MShape holder;
        holder.addElement(element);
        object.release();

        const MShape copy(holder);
        ASSERT_EQ(copy.elements.GetCount(), 1);
        const MGeometryElement* copied = copy.elementAt(0);
        EXPECT_NE(copied, element);
        EXPECT_STREQ(copied->GetRuntimeClass()->className(), copiedAs(record->className()));
        EXPECT_EQ(copied->descriptionText, CString("kept"));
        if (copied->GetRuntimeClass() == record)
            EXPECT_EQ(const_cast<MGeometryElement*>(copied)->ToByteArray(), element->ToByteArray());
    }
    EXPECT_GT(elementClasses, 0);
}

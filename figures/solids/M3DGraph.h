#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MShape.h"

// A three-dimensional graph kept from stored documents: nothing builds one from numbers; it is
// read, copied, drawn as its elements and written again with its fields untouched.
class M3DGraph : public MShape
{
    ZV_DECLARE_SERIAL(M3DGraph)
public:
    explicit M3DGraph(const CString& name = CString());
    M3DGraph(const M3DGraph& other);
    ~M3DGraph() override;

    void Serialize(CArchive& ar) override;

    double value = 0;
    qint32 number = 0;
    MVector first;
    MVector second;
    MVector third;
};

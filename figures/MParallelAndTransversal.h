#pragma once

#include "figures/MShape.h"

// Two parallel lines cut by a transversal, as stored documents hold it: a plain figure of
// its own class, so that descriptions can name it. It is only loaded and copied.
class MParallelAndTransversal : public MShape
{
    ZV_DECLARE_SERIAL(MParallelAndTransversal)
public:
    MParallelAndTransversal();
    MParallelAndTransversal(const MParallelAndTransversal& other);
    MParallelAndTransversal& operator=(const MParallelAndTransversal& other);
    ~MParallelAndTransversal() override;

    // The plain figure's form: the extra value is never stored.
    void Serialize(CArchive& ar) override;

    // Copied with the figure; nothing sets it to anything but 0.
    qint32 variant = 0;
};

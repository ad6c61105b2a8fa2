#pragma once

#include "core/export/ZvClipboard.h"
#include <QtCore/QMimeData>
#include <memory>

namespace zvtest {

// Stands in for the desktop clipboard while it lives and keeps what was put there last.
class RecordingClipboard : public ZvClipboard
{
public:
    RecordingClipboard() { ZvClipboard::install(this); }
    ~RecordingClipboard() override { ZvClipboard::install(nullptr); }
    bool setMimeData(QMimeData* data) override
    {
        last.reset(data);
        return true;
    }
    std::unique_ptr<QMimeData> last;
};

} // namespace zvtest

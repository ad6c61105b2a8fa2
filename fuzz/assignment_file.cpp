// The whole assignment loader: the older layouts, the container checks, the payload and every
// stored class below it. Whatever the bytes, a load must end with success or a load error,
// without a memory fault, undefined behaviour, a leak or a huge allocation.
//
// An input starting with 'P' goes straight to the payload reader (past the checksum, which
// random bytes would almost never match); any other input is read as a whole file.
//
// Opening a file places an older file's figure measures again, and a name placed beside a
// point stands off it by its ink: the loader needs the GUI application the program has.
#include "core/model/CArchive.h"
#include "document/assignment/MDocument.h"
#include "fuzz/GuiFuzzApplication.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zvfuzz::startGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MDocument document;
    document.reset();
    if (!bytes.isEmpty() && bytes.front() == 'P') {
        document.readPayload(bytes.mid(1), false);
        return 0;
    }
    CArchive ar(&bytes, CArchive::load);
    document.Serialize(ar);
    return 0;
}

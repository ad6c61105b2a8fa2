// The stored records of a custom question's graphs. The first byte picks the record (even: a
// choice graph, odd: a question graph), the rest is read as it. Whatever the bytes, reading
// must end with the record or a load error; a record that reads must store, read back the
// same, and build its figures into a question without a memory fault, undefined behaviour
// or a figure sized by an unchecked value.
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "custom/MUserChoiceGraph.h"
#include "custom/MUserQuestionGraph.h"
#include "document/MExpQuestion.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "fuzz/GuiFuzzApplication.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zvfuzz::startGuiApplication(argc, argv);
    return 0;
}

namespace {

template <class Graph> QByteArray storedForm(Graph& graph)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    graph.Serialize(ar);
    ar.Close();
    return bytes;
}

template <class Graph> bool readInto(Graph& graph, QByteArray bytes)
{
    try {
        CArchive ar(&bytes, CArchive::load);
        graph.Serialize(ar);
        ar.Close();
    } catch (const MException&) {
        return false;
    }
    return true;
}

// A record that reads must read back from its own stored form to the same bytes.
template <class Graph> void checkRoundTrip(Graph& graph)
{
    const QByteArray stored = storedForm(graph);
    Graph back;
    if (!readInto(back, stored) || storedForm(back) != stored)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray record(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    MExpQuestion question;
    if (data[0] % 2 == 0) {
        MUserChoiceGraph graph;
        if (!readInto(graph, record))
            return 0;
        checkRoundTrip(graph);
        question.setChoice(0, graph.combineWithText(MMathList(MMathObject("A"))), true);
    } else {
        MUserQuestionGraph graph;
        if (!readInto(graph, record))
            return 0;
        checkRoundTrip(graph);
        graph.applyToQuestion(question);
    }
    return 0;
}

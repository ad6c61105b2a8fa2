// Writing and reading back many small objects and plain values, in buffer mode (the way
// in-memory copies of question sets use the archive) and to a file. The object counts step
// by four, so a per-object cost that grows with the count shows as more than four times the
// time.

#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/CString.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// A small object with integers, a double and a string, used as the load in the object benchmarks.
class BenchItem : public CObject
{
    ZV_DECLARE_SERIAL(BenchItem)
public:
    int a = 0;
    int b = 0;
    int c = 0;
    double d = 0;
    CString text;
    void Serialize(CArchive& ar) override
    {
        // Both branches must name the fields in the same order, as the values are written without
        // any tags.
        if (ar.IsStoring())
            ar << a << b << c << d << text;
        else
            ar >> a >> b >> c >> d >> text;
    }
};
ZV_IMPLEMENT_SERIAL(BenchItem, "CObject", 1)

constexpr int kObjects = 10000;

// Values depend only on the index and the text is the same throughout, so each run handles
// identical data. The returned vector owns the items.
std::vector<std::unique_ptr<BenchItem>> makeItems(int count = kObjects)
{
    std::vector<std::unique_ptr<BenchItem>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<BenchItem>();
        item->a = i;
        item->b = -i;
        item->c = i * 7;
        item->d = i * 0.5;
        item->text = "question text 12";
        items.push_back(std::move(item));
    }
    return items;
}

// Writes the count first, so that BM_ReadObjects knows how many objects to read back.
QByteArray writeItems(const std::vector<std::unique_ptr<BenchItem>>& items)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar.WriteCount(unsigned(items.size()));
    for (const auto& item : items)
        ar.WriteObject(item.get());
    // Closing comes before the return so that everything written has reached the byte array.
    ar.Close();
    return bytes;
}

void BM_WriteObjects(benchmark::State& state)
{
    // Built outside the timed loop, so that only the writing is measured.
    const auto items = makeItems(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = writeItems(items);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Runs with 1024, 4096 and 16384 objects.
BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(1 << 10, 1 << 14);

// A list of objects written as one object, the way a document stores its question sets.
void BM_WriteListToFile(benchmark::State& state)
{
    const auto items = makeItems(int(state.range(0)));
    CObList list;
    for (const auto& item : items)
        list.AddTail(item.get());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("objects.bin"));
    for (auto _ : state) {
        QFile file(path);
        // Opening, truncating and closing the file are inside the loop and count towards the time.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&list);
        ar.Close();
        file.close();
    }
    // The vector owns the items and the list only borrowed them, so the list is emptied before
    // both go out of scope.
    list.RemoveAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteListToFile)->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(1 << 10, 1 << 14);

void BM_ReadObjects(benchmark::State& state)
{
    // One buffer is written up front and read again in each round by a new archive.
    QByteArray bytes = writeItems(makeItems());
    for (auto _ : state) {
        CArchive ar(&bytes, CArchive::load);
        const unsigned n = ar.ReadCheckedCount(2);
        // Owns the objects read, which are freed at the end of each round, so the time includes
        // their destruction as well as their creation.
        std::vector<std::unique_ptr<CObject>> loaded;
        loaded.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            loaded.emplace_back(ar.ReadOwnedObject());
        ar.Close();
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);

void BM_CloneList(benchmark::State& state)
{
    const auto items = makeItems(int(state.range(0)));
    CObList list;
    for (const auto& item : items)
        list.AddTail(item.get());
    for (auto _ : state) {
        std::unique_ptr<CObList> copy(static_cast<CObList*>(cloneObject(&list)));
        // The cloned items have no other owner and must be deleted one by one; this too is part of
        // the measured time.
        while (!copy->IsEmpty())
            delete copy->RemoveHead();
    }
    list.RemoveAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CloneList)->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(1 << 10, 1 << 14);

void BM_WriteReadValues(benchmark::State& state)
{
    const CString text("a short label");
    for (auto _ : state) {
        QByteArray bytes;
        {
            // The inner block ends the storing archive before another one reads the same bytes.
            CArchive ar(&bytes, CArchive::store);
            // Every index up to 9999 fits in a short, so the conversion loses nothing.
            for (int i = 0; i < kObjects; ++i)
                ar << i << short(i) << double(i) << text;
            ar.Close();
        }
        CArchive ar(&bytes, CArchive::load);
        int iv = 0;
        short sv = 0;
        double dv = 0;
        CString sv2;
        for (int i = 0; i < kObjects; ++i)
            ar >> iv >> sv >> dv >> sv2;
        benchmark::DoNotOptimize(dv);
    }
    // Each index stands for four values: an int, a short, a double and a string.
    state.SetItemsProcessed(state.iterations() * kObjects * 4);
}
BENCHMARK(BM_WriteReadValues)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();

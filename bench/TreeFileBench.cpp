// Save and load of tree files of 1,000, 10,000 and 50,000 devices, flat and
// in folders, each against its floor (FloorCompare.h): a plain write (atomic,
// as the tree's) or a plain read into a new buffer of a file of the same
// size. Then the compact copy a program keeps of the file as the base of its
// next merge, of the benchmark's regular devices and of varied ones: packed
// as a load makes it from the tree (against the plain bytes made from the
// same tree) and from the bytes a save wrote, and unpacked for a merge
// (against a copy of the plain bytes); "held_kb" is the memory the copy
// takes, "file_kb" the file's size.
#include "FloorCompare.h"
#include "TreeBenchData.h"
#include "TreeBenchRegister.h"

#include "devtree/TreeFile.h"
#include "platform/base/FileIo.h"
#include "treefile/CompactTreeImage.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <utility>
#include <vector>

namespace
{

using namespace bench_tree;

// A load costs at most this many plain reads of the file.
constexpr double kLoadGoal = 1.5;

void BM_SaveTree(benchmark::State& state)
{
    const int devices = int(state.range(0));
    const bool folders = state.range(1) != 0;
    TempFolder files;
    const std::string path = files.File("qarn.info"), plain = files.File("plain.bin");
    CTreeFileLists lists;
    FillLists(lists, devices, folders);
    ResetFileIfNoFileIs(path);
    const std::vector<uint8_t> bytes(SavedSize(devices, folders), 0x5a);
    AgainstFloor(
        state, bytes.size(), [&] { WriteFileAtomic(plain, bytes.data(), bytes.size()); },
        [&] {
            if (!ReadLlistAndUpdateFile(path, lists, true))
                state.SkipWithError("save failed");
        });
}

void BM_LoadTree(benchmark::State& state)
{
    const int devices = int(state.range(0));
    const bool folders = state.range(1) != 0;
    TempFolder files;
    const std::string path = files.File("qarn.info"), plain = files.File("plain.bin");
    {
        CTreeFileLists lists;
        FillLists(lists, devices, folders);
        ResetFileIfNoFileIs(path);
        ReadLlistAndUpdateFile(path, lists, true);
    }
    const size_t size = SavedSize(devices, folders);
    const std::vector<uint8_t> same(size, 0x5a);
    WriteFileAtomic(plain, same.data(), same.size());
    AgainstFloor(
        state, size,
        [&] {
            std::vector<uint8_t> read;
            ReadWholeFile(plain, read);
            benchmark::DoNotOptimize(read.data());
        },
        [&] {
            CTreeFileLists lists;
            if (ReadTreeFileAndConsistLlist(path, lists) != TreeLoadResult::Loaded)
                state.SkipWithError("load failed");
        },
        kLoadGoal);
}

// The lists of a benchmark of the compact copy: regular or varied devices.
void FillBaseLists(CTreeFileLists& lists, benchmark::State& state)
{
    FillLists(lists, int(state.range(0)), state.range(1) != 0);
    if (state.range(2))
        VaryDevices(lists);
}

void ReportHeld(benchmark::State& state, const CCompactTreeImage& image, size_t fileSize)
{
    state.counters["held_kb"] = double(image.PackedSize()) / 1024;
    state.counters["file_kb"] = double(fileSize) / 1024;
}

void BM_PackBaseFromTree(benchmark::State& state)
{
    CTreeFileLists lists;
    FillBaseLists(lists, state);
    const size_t size = SavedSize(int(state.range(0)), state.range(1) != 0);
    CCompactTreeImage image;
    AgainstFloor(
        state, size,
        [&] {
            const std::vector<uint8_t> bytes = BuildTreeFileBytes(NewTreeFileHeader(), lists, true);
            benchmark::DoNotOptimize(bytes.data());
        },
        [&] {
            CCompactTreeBuilder builder(image);
            builder.Nodes(lists);
            builder.End(lists, true);
        });
    ReportHeld(state, image, size);
}

void BM_PackBaseFromBytes(benchmark::State& state)
{
    CTreeFileLists lists;
    FillBaseLists(lists, state);
    const std::vector<uint8_t> bytes = BuildTreeFileBytes(NewTreeFileHeader(), lists, true);
    CCompactTreeImage image;
    AgainstFloor(
        state, bytes.size(),
        [&] {
            const std::vector<uint8_t> copy = bytes;
            benchmark::DoNotOptimize(copy.data());
        },
        [&] { image.Assign(bytes); });
    ReportHeld(state, image, bytes.size());
}

void BM_UnpackBase(benchmark::State& state)
{
    CTreeFileLists lists;
    FillBaseLists(lists, state);
    const std::vector<uint8_t> bytes = BuildTreeFileBytes(NewTreeFileHeader(), lists, true);
    CCompactTreeImage image;
    image.Assign(bytes);
    AgainstFloor(
        state, bytes.size(),
        [&] {
            const std::vector<uint8_t> copy = bytes;
            benchmark::DoNotOptimize(copy.data());
        },
        [&] {
            if (image.Image() != bytes)
                state.SkipWithError("the bytes came back changed");
        });
    ReportHeld(state, image, bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Fewer rounds of the larger files, so that each size takes about as long
    // (a fraction of a second), and enough of them for a steady median.
    // Freed memory stays with the heap, ready for the next round of floor
    // or tree alike: neither pays for fresh pages the other did not.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const int saveRounds[3] = { 200, 30, 6 }, loadRounds[3] = { 1000, 150, 30 };
    RegisterSizes("BM_SaveTree", BM_SaveTree, saveRounds);
    RegisterSizes("BM_LoadTree", BM_LoadTree, loadRounds);
    const int baseRounds[3] = { 100, 20, 6 };
    const std::pair<const char*, void (*)(benchmark::State&)> base[]
        = { { "BM_PackBaseFromTree", BM_PackBaseFromTree }, { "BM_PackBaseFromBytes", BM_PackBaseFromBytes },
              { "BM_UnpackBase", BM_UnpackBase } };
    for (const auto& [name, fn] : base)
        RegisterSizes(name, fn, baseRounds, "varied", { 0, 1 });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

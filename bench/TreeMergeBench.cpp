// The merge of one program's change into a file the other program saved
// meanwhile, for 1,000, 10,000 and 50,000 devices, flat and in folders,
// varied as a real site's: each side renamed one record of the base.
// "per_device" is the time of one merge over its device count: it is to stay
// about the same from size to size (a merge that grows faster than the file
// makes every save of a large site wait while the other program runs).
#include "TreeBenchData.h"

#include "devtree/TreeFile.h"
#include "treefile/TreeFileFormat.h"
#include "treefile/TreeFileMerge.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

using namespace bench_tree;

// The image with record `index` renamed.
std::vector<uint8_t> Renamed(std::vector<uint8_t> image, size_t index, const char* name)
{
    uint8_t* record = image.data() + sizeof(TREE_FILE_HEADER) + index * FILE_NODE_SIZE;
    std::memset(record + TreeFileOffset::Name, 0, TreeFileOffset::NameSize);
    std::snprintf(
        reinterpret_cast<char*>(record + TreeFileOffset::Name), TreeFileOffset::NameSize, "%s", name);
    return image;
}

void BM_MergeTree(benchmark::State& state)
{
    CTreeFileLists lists;
    FillLists(lists, int(state.range(0)), state.range(1) != 0);
    VaryDevices(lists);
    const std::vector<uint8_t> base = BuildTreeFileBytes(NewTreeFileHeader(), lists, true);
    const size_t records = (base.size() - sizeof(TREE_FILE_HEADER)) / FILE_NODE_SIZE;
    const std::vector<uint8_t> ours = Renamed(base, records / 3, "Ours"),
                               theirs = Renamed(base, records / 2, "Theirs");
    for (auto _ : state) {
        const std::vector<uint8_t> merged = MergeTreeFileImages(base, ours, theirs);
        if (merged.empty())
            state.SkipWithError("the merge refused its images");
        benchmark::DoNotOptimize(merged.data());
    }
    state.counters["per_device"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds[3] = { 20, 5, 2 };
    const int devices[3] = { 1000, 10000, 50000 };
    for (int folders : { 0, 1 })
        for (int i = 0; i < 3; ++i)
            benchmark::RegisterBenchmark("BM_MergeTree", BM_MergeTree)
                ->ArgNames({ "devices", "folders" })
                ->Args({ devices[i], folders })
                ->Iterations(rounds[i])
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

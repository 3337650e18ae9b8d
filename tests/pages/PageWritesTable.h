// The table of every page the sheet gives every kind of device, on a
// simulated device whose settings are drawn from a random generator (the
// seed in each case's name), and the fixture that compares what the device
// holds before and after a person's OK or Apply.
#pragma once

#include "device/CurrentDevice.h"
#include "pages/SheetAssembly.h"
#include "resources/setup/Resource.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/PersonInput.h"

#include <QCheckBox>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct DeviceKind {
    uint32_t family;
    int recorderClass; // -1: no recorder
};

const DeviceKind kKinds[]
    = { { 0, -1 }, { 1, -1 }, { 2, -1 }, { 3, -1 }, { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 3 }, { 4, 4 } };

// A few seeds each run; SUITE_RANDOM_SEED gives the first, to try others
// or to repeat a case by the seed in its name.
std::vector<uint32_t> Seeds()
{
    uint32_t first = 0x5EED0001u;
    if (const char* given
        = std::getenv("SUITE_RANDOM_SEED")) // NOLINT(concurrency-mt-unsafe): before any thread
        first = uint32_t(std::strtoul(given, nullptr, 0));
    return { first ? first : 1u, first * 2654435761u | 1u, first ^ 0xA5A5A5A5u };
}

struct WriteCase {
    DeviceKind kind;
    SheetSlot slot;
    uint32_t seed;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << SlotClassName(c.slot) << " family " << c.kind.family << " class " << c.kind.recorderClass
        << " seed " << c.seed;
}

// The pages the sheet gives a device of `kind`, as the view assembles it.
std::vector<SheetSlot> PagesOf(const DeviceKind& kind)
{
    const sim::DeviceProfile profile = sim::MakeProfile(kind.family, kind.recorderClass);
    const SELECTED_DEVICE saved = g_CurrentDevice;
    const int32_t savedModel = g_nRecorderModel;
    g_CurrentDevice = SELECTED_DEVICE();
    g_CurrentDevice.dwFamily = profile.family;
    std::strncpy(g_CurrentDevice.szVersion1, profile.version1.c_str(), sizeof g_CurrentDevice.szVersion1 - 1);
    std::strncpy(g_CurrentDevice.szVersion2, profile.version2.c_str(), sizeof g_CurrentDevice.szVersion2 - 1);
    g_nRecorderModel = kind.recorderClass < 0 ? 0 : kind.recorderClass;
    const SheetAssembly sheet = AssembleSheet(
        SheetInputsForCurrentDevice(FirmwareKindOf(profile.family, profile.version2.c_str())));
    g_CurrentDevice = saved;
    g_nRecorderModel = savedModel;
    std::vector<SheetSlot> pages;
    for (SheetSlot slot : sheet.order)
        if (!IsDialogSlot(slot))
            pages.push_back(slot);
    return pages;
}

std::vector<WriteCase> Cases()
{
    std::vector<WriteCase> cases;
    bool given[SLOT_COUNT] = {};
    for (const DeviceKind& kind : kKinds) {
        for (SheetSlot slot : PagesOf(kind)) {
            given[slot] = true;
            for (uint32_t seed : Seeds())
                cases.push_back({ kind, slot, seed });
        }
    }
    // Pages no kind is given are made by their class name, on a recorder.
    for (int slot = 0; slot < SLOT_FIRST_DIALOG; ++slot) {
        if (!given[slot])
            for (uint32_t seed : Seeds())
                cases.push_back({ { 4, 2 }, SheetSlot(slot), seed });
    }
    return cases;
}

// The older cameras' system page sets the clock and its zone in one request
// (its "Current Time" takes the computer's); the device keeps them in its
// clock, not among its records, so an applied change shows there.
bool SetsDeviceClock(SheetSlot slot)
{
    return slot == SLOT_System2;
}
constexpr int64_t kStillDeviceClock = 1041379200; // 1 January 2003

// Records a page writes besides the changed control's, because of what the
// change means: a streaming server's user taken out of use loses every stream
// content he could watch, so the access words follow the account list.
struct FollowingRecord {
    SheetSlot slot;
    uint32_t family;
    uint32_t get;
};
const FollowingRecord kFollowingRecords[] = {
    { SLOT_User, 2, 0x0E03 },
};

inline bool IsFollowingRecord(SheetSlot slot, uint32_t family, uint32_t get)
{
    return std::any_of(std::begin(kFollowingRecords), std::end(kFollowingRecords),
        [&](const FollowingRecord& f) { return f.slot == slot && f.family == family && f.get == get; });
}

std::string Hex(const sim::Bytes& bytes)
{
    return HexOf(bytes, 0, bytes.size());
}

// A record the device holds, and how it reads: a get command and its key,
// or a generic parameter's group and key.
struct Change {
    std::string record;
    sim::Bytes before;
    sim::Bytes after;
    uint32_t get = 0; // the get command of a stored record; 0 for others
};

template <class Map>
void CompareRecords(
    const Map& before, const Map& after, const char* kind, bool gets, std::vector<Change>* out)
{
    for (const auto& [key, held] : before) {
        auto now = after.find(key);
        const sim::Bytes later = now == after.end() ? sim::Bytes {} : now->second;
        if (later == held)
            continue;
        std::ostringstream name;
        name << kind << " " << std::hex << key.first << " key " << key.second;
        out->push_back({ name.str(), held, later, gets ? uint32_t(key.first) : 0u });
    }
}

std::vector<Change> Changes(const sim::StoreState& before, const sim::StoreState& after)
{
    std::vector<Change> changes;
    CompareRecords(before.values, after.values, "get", true, &changes);
    CompareRecords(before.params, after.params, "parameter", false, &changes);
    if (before.password != after.password)
        changes.push_back({ "administrator password", {}, {} });
    if (before.title != after.title)
        changes.push_back({ "description", {}, {} });
    return changes;
}

std::string Describe(const std::vector<Change>& changes)
{
    std::ostringstream text;
    for (const Change& c : changes)
        text << "\n  " << c.record << ": held " << Hex(c.before) << "\n    now " << Hex(c.after);
    return text.str();
}

class PageWritesTest : public PageTest, public ::testing::WithParamInterface<WriteCase>
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        const WriteCase& c = GetParam();
        sim::DeviceProfile& profile = Profile(c.kind.family, c.kind.recorderClass);
        profile.randomValues = c.seed;
        // A device clock that stands still, far from the computer's: a set
        // of it shows as the time it was set to.
        if (SetsDeviceClock(c.slot))
            profile.clock = [] { return int64_t(kStillDeviceClock); };
        StartDevice();
    }
    // The requests the device refused since the last ClearSent: a page writes
    // only records the device takes.
    std::vector<std::string> Refused()
    {
        std::vector<std::string> refused;
        for (const sim::Exchange& e : Server().Log()) {
            if (e.status != 0) {
                std::ostringstream text;
                text << std::hex << e.command << " status " << e.status << " " << Hex(e.params);
                refused.push_back(text.str());
            }
        }
        return refused;
    }
    // The check boxes a person can reach on the page: shown, enabled and
    // inside the window on the screen.
    std::vector<QCheckBox*> Reachable()
    {
        std::vector<QCheckBox*> boxes;
        QWidget* top = host.GetWidget();
        for (QCheckBox* box : page->GetWidget()->findChildren<QCheckBox*>()) {
            if (!box->isVisibleTo(top) || !box->isEnabled())
                continue;
            const QPoint middle = box->mapTo(top, box->rect().center());
            if (top->rect().contains(middle))
                boxes.push_back(box);
        }
        return boxes;
    }
};

// A case's name: the page, the device and the seed.
inline std::string CaseName(const ::testing::TestParamInfo<WriteCase>& info)
{
    const WriteCase& c = info.param;
    std::string name = std::string(SlotClassName(c.slot)) + "_family" + std::to_string(c.kind.family);
    if (c.kind.recorderClass >= 0)
        name += "_class" + std::to_string(c.kind.recorderClass);
    return name + "_seed" + std::to_string(c.seed);
}

} // namespace

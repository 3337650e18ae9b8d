// The device index against a model that keeps every node's keys in a
// plain map and answers each lookup by looking at all of them: random
// additions, key changes, removals of nodes and subtrees, with few distinct
// keys so that many devices share one, and a site behind one router.
#include "tests/treegrid/IndexedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{

using indexed::Info;
using indexed::Node;
using Index = CDeviceIndex<Node>;

// What the index should answer: the filed copy of each node's row data.
class Model
{
public:
    void File(Node* node) { m_filed[node] = *node->m_lpNodeInfo; }
    void Forget(Node* node) { m_filed.erase(node); }
    void Clear() { m_filed.clear(); }
    size_t Size() const
    {
        return size_t(
            std::count_if(m_filed.begin(), m_filed.end(), [](const auto& f) { return !f.second.m_bFolder; }));
    }
    template <class Match> std::vector<Node*> Where(Match match) const
    {
        std::vector<Node*> found;
        for (const auto& [node, info] : m_filed)
            if (!info.m_bFolder && match(info))
                found.push_back(node);
        return found;
    }

private:
    std::map<Node*, Info> m_filed;
};

std::vector<Node*> Sorted(std::vector<Node*> nodes)
{
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

bool MacSet(const uint8_t mac[6])
{
    return std::any_of(mac, mac + 6, [](uint8_t b) { return b != 0; });
}

// Every lookup of every key in use, the index against the model.
void ExpectSameAnswers(const Index& index, const Model& model, const std::vector<Info>& probes)
{
    ASSERT_EQ(index.Size(), model.Size());
    for (const Info& p : probes) {
        EXPECT_EQ(Sorted(index.ByIp(p.m_dwIp)),
            Sorted(model.Where([&](const Info& i) { return i.m_dwIp == p.m_dwIp; })));
        EXPECT_EQ(Sorted(index.ByAddress(p.m_dwIp, p.m_dwConfigPort)), Sorted(model.Where([&](const Info& i) {
            return i.m_dwIp == p.m_dwIp && i.m_dwConfigPort == p.m_dwConfigPort;
        })));
        EXPECT_EQ(Sorted(index.ByMac(p.m_byMac)), Sorted(model.Where([&](const Info& i) {
            return MacSet(p.m_byMac) && std::memcmp(i.m_byMac, p.m_byMac, 6) == 0;
        })));
        EXPECT_EQ(
            Sorted(index.BySerial(p.m_szSerial, sizeof p.m_szSerial)), Sorted(model.Where([&](const Info& i) {
                return p.m_szSerial[0] && std::strncmp(i.m_szSerial, p.m_szSerial, sizeof p.m_szSerial) == 0;
            })));
    }
}

// A tree of nodes the test owns; the index only points at them.
struct Forest {
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<Info>> infos;
    Node* New()
    {
        infos.push_back(std::make_unique<Info>());
        nodes.push_back(std::make_unique<Node>());
        nodes.back()->m_lpNodeInfo = infos.back().get();
        return nodes.back().get();
    }
};

class RandomKeys
{
public:
    explicit RandomKeys(unsigned seed)
        : m_random(seed)
    {
    }
    // Few values of each key, zero and empty among them: many devices share
    // each one.
    void Give(Info& info)
    {
        info.m_bFolder = Pick(8) == 0;
        std::memset(info.m_byMac, 0, sizeof info.m_byMac);
        if (uint8_t m = uint8_t(Pick(6)))
            info.m_byMac[5] = m, info.m_byMac[0] = 0x00, info.m_byMac[2] = 0x3a;
        std::memset(info.m_szSerial, 0, sizeof info.m_szSerial);
        if (int s = Pick(5) * 6)
            std::memset(info.m_szSerial, 'A' + s, size_t(s)); // 24: the full width, unterminated
        info.m_dwIp = 0x0a000000u + uint32_t(Pick(4));
        info.m_dwConfigPort = Pick(3) == 0 ? 0 : 9000 + uint32_t(Pick(3));
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

std::vector<Info> Probes()
{
    std::vector<Info> probes;
    RandomKeys keys(7);
    for (int i = 0; i < 200; ++i) {
        probes.emplace_back();
        keys.Give(probes.back());
    }
    probes.emplace_back(); // all zero and empty
    return probes;
}

TEST(DeviceIndex, AnswersAsAModelThroughRandomChanges)
{
    const std::vector<Info> probes = Probes();
    for (unsigned seed : { 1u, 2u, 3u, 4u }) {
        SCOPED_TRACE(seed);
        Forest forest;
        Index index;
        Model model;
        RandomKeys keys(seed);
        std::vector<Node*> live;
        for (int step = 0; step < 3000; ++step) {
            const int what = keys.Pick(20);
            if (what < 8 || live.empty()) {
                // A new node, sometimes under another (a folder's devices).
                Node* node = forest.New();
                keys.Give(*node->m_lpNodeInfo);
                if (!live.empty() && keys.Pick(3) == 0)
                    live[size_t(keys.Pick(int(live.size())))]->m_listChild.push_back(node);
                index.Add(node);
                model.File(node);
                live.push_back(node);
            } else if (what < 13) {
                // New keys, or the same ones given again, then re-filed.
                Node* node = live[size_t(keys.Pick(int(live.size())))];
                if (keys.Pick(3) != 0)
                    keys.Give(*node->m_lpNodeInfo);
                index.Update(node);
                model.File(node);
            } else if (what < 15) {
                // Keys changed and not yet re-filed: the index answers by the
                // keys it was given.
                keys.Give(*live[size_t(keys.Pick(int(live.size())))]->m_lpNodeInfo);
            } else if (what < 18) {
                const size_t at = size_t(keys.Pick(int(live.size())));
                Node* node = live[at];
                index.Remove(node);
                model.Forget(node);
                index.Remove(node); // twice: nothing more
                live.erase(live.begin() + long(at));
            } else if (what < 19) {
                Node* top = live[size_t(keys.Pick(int(live.size())))];
                index.RemoveSubtree(top);
                std::vector<Node*> pending { top };
                while (!pending.empty()) {
                    Node* n = pending.back();
                    pending.pop_back();
                    model.Forget(n);
                    live.erase(std::remove(live.begin(), live.end(), n), live.end());
                    pending.insert(pending.end(), n->m_listChild.begin(), n->m_listChild.end());
                }
            } else if (keys.Pick(10) == 0) {
                index.Clear();
                model.Clear();
                live.clear();
            }
            if (step % 97 == 0)
                ExpectSameAnswers(index, model, probes);
        }
        ExpectSameAnswers(index, model, probes);
    }
}

// A site reached through one router with forwarded ports: thousands of
// devices on one address, filed, found one by one and taken out again in
// an order other than the order they came in.
TEST(DeviceIndex, ManyDevicesBehindOneAddress)
{
    constexpr int kDevices = 5000;
    Forest forest;
    Index index;
    std::vector<Node*> nodes;
    for (int i = 0; i < kDevices; ++i) {
        Node* node = forest.New();
        node->m_lpNodeInfo->m_dwIp = 0xc0a80001;
        node->m_lpNodeInfo->m_dwConfigPort = 10000 + uint32_t(i);
        node->m_lpNodeInfo->m_byMac[5] = uint8_t(i);
        node->m_lpNodeInfo->m_byMac[4] = uint8_t(i >> 8);
        index.Add(node);
        nodes.push_back(node);
    }
    EXPECT_EQ(index.ByIp(0xc0a80001).size(), size_t(kDevices));
    for (int i = 0; i < kDevices; i += 499) {
        EXPECT_EQ(index.ByAddress(0xc0a80001, 10000 + uint32_t(i)), std::vector<Node*> { nodes[size_t(i)] });
    }
    std::shuffle(nodes.begin(), nodes.end(), std::mt19937(11));
    for (size_t i = 0; i < nodes.size(); ++i) {
        index.Remove(nodes[i]);
        if (i % 1000 == 0) {
            EXPECT_EQ(index.ByIp(0xc0a80001).size(), nodes.size() - i - 1);
        }
    }
    EXPECT_TRUE(index.ByIp(0xc0a80001).empty());
    EXPECT_EQ(index.Size(), 0u);
    // Records freed are used again: the index does not grow with churn.
    const size_t bytes = index.Bytes();
    for (Node* node : nodes)
        index.Add(node);
    for (Node* node : nodes)
        index.Remove(node);
    EXPECT_EQ(index.Bytes(), bytes);
}

} // namespace

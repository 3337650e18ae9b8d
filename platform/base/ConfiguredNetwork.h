// The network environment a program's options describe: the given adapter
// addresses (or the machine's own) and the given broadcast targets (or the
// broadcast address itself), so that discovery can be kept on loopback.
#pragma once

#include "platform/base/Services.h"

#include <cstdint>
#include <string>
#include <vector>

class PLATFORM_API CConfiguredNetwork : public INetworkEnvironment
{
public:
    // Empty lists leave the machine's adapters or targets as they are.
    CConfiguredNetwork(std::vector<std::string> adapters, std::vector<uint32_t> broadcastTargets);
    std::vector<AdapterInfo> GetAdapters() override;
    std::vector<uint32_t> BroadcastTargets(uint32_t address) override;

private:
    INetworkEnvironment* m_pMachine;
    std::vector<std::string> m_adapters;
    std::vector<uint32_t> m_targets;
};

/*
 * An INetworkEnvironment that answers from the lists given at construction, falling back, list by
 * list, to the machine's own environment from the service registry whenever a list is empty.
 */
#include "platform/base/ConfiguredNetwork.h"

#include <utility>

CConfiguredNetwork::CConfiguredNetwork(
    std::vector<std::string> adapters, std::vector<uint32_t> broadcastTargets)
    : m_pMachine(&Service<INetworkEnvironment>())
    , m_adapters(std::move(adapters))
    , m_targets(std::move(broadcastTargets))
{
}

std::vector<AdapterInfo> CConfiguredNetwork::GetAdapters()
{
    if (m_adapters.empty())
        return m_pMachine->GetAdapters();
    std::vector<AdapterInfo> adapters;
    for (const std::string& address : m_adapters) {
        AdapterInfo info;
        info.name = "configured";
        info.ipAddress = address;
        info.ipMask = "255.0.0.0";
        adapters.push_back(info);
    }
    return adapters;
}

std::vector<uint32_t> CConfiguredNetwork::BroadcastTargets(uint32_t address)
{
    if (m_targets.empty())
        return m_pMachine->BroadcastTargets(address);
    return m_targets;
}

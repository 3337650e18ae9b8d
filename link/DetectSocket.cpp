/*
 * Turns each discovery reply into a heap-allocated DiscoveredDevice and hands the pointer to the
 * owner window, which then owns it. Init records the owner after Create, and ResDiscoverProc runs
 * through CDiscoveryOwner once for every answer.
 */
#include "link/DetectSocket.h"

#include "device/DeviceHelpers.h"
#include "platform/base/Services.h"
#include "platform/msg/WndBase.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

// The port given to a device whose reply leaves its port field zero.
constexpr uint32_t kPortWithoutReply = 80;

} // namespace

std::string DetectedText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

void CDetectSocket::Init(HWND hOwner)
{
    CMsgSocket::Init(this);
    m_hOwner = hOwner;
}

BOOL CDetectSocket::ReqDiscoveryMsg()
{
    if (CMsgSocket::ReqDiscoveryMsg())
        return TRUE;
    AfxMessageBox("Send Broadcast Message Fialed !!!");
    return FALSE;
}

void CDetectSocket::ResDiscoverProc(RES_DISCOVER_OVEL* pReply)
{
    // No window left to take it: nobody would free it.
    if (!m_hOwner || !::IsWindow(m_hOwner))
        return;
    auto device = std::make_unique<DiscoveredDevice>();
    std::memset(device.get(), 0, sizeof(DiscoveredDevice));
    // Fixed fields are copied whole, so a name or serial that fills its field has no terminator;
    // DetectedText reads them with that in mind.
    std::memcpy(device->name, pReply->title, sizeof device->name);
    std::memcpy(device->serial, pReply->serial, sizeof device->serial);
    const uint8_t* mac = pReply->mac;
    std::snprintf(device->macText, sizeof device->macText, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1],
        mac[2], mac[3], mac[4], mac[5]);
    std::snprintf(
        device->addressText, sizeof device->addressText, "%s", FormatIpAddress(pReply->ipAddress).c_str());
    device->ipAddress = pReply->ipAddress;
    std::memcpy(device->model, pReply->model, sizeof device->model);
    std::memcpy(device->version1, pReply->version1, sizeof device->version1);
    std::memcpy(device->version2, pReply->version2, sizeof device->version2);
    // A reply with port 0 lists the device at port 80, while one with 9000 keeps 9000. SendMessage
    // returns only after the window has handled the message.
    device->port = pReply->port ? pReply->port : kPortWithoutReply;
    ::SendMessage(m_hOwner, WM_DETECT_RESULT, 0, LPARAM(device.release()));
}

// Setting up a discovery socket and sending its datagrams, as Setup's and the explorer's discovery
// sockets both do it.
#pragma once

#include "link/DiscoveryOvel.h"
#include "platform/msg/AsyncSocket.h"

#include <algorithm>
#include <vector>

// Port 8404 of an address whose most significant byte is the first octet.
inline SOCKADDR_IN DiscoveryAddress(uint32_t address)
{
    SOCKADDR_IN sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(DISCOVERY_PORT);
    sa.sin_addr.s_addr = htonl(address);
    return sa;
}

// As many devices as "Local Area DVR" lists: all of them may answer one
// broadcast at once.
constexpr int DISCOVERY_REPLIES_AT_ONCE = 4096;
// What the kernel counts against the receive queue for one reply (its
// bytes and their bookkeeping); the kernel doubles the size asked for.
constexpr int DISCOVERY_REPLY_ROOM = 1280;

// After Create: allows broadcasts and gives the replies to one broadcast
// room (every device of the network answers at once, and the replies beyond
// the queue would be lost, taking their devices off the list for a cycle);
// gives the broadcast destination, 255.255.255.255 port 8404. A process with
// the right to do so passes the system's limit on the queue; others get
// what the limit allows.
inline SOCKADDR_IN InitDiscoverySocket(CSocket& socket)
{
    int broadcast = 1;
    socket.SetSockOpt(SO_BROADCAST, &broadcast, sizeof broadcast, SOL_SOCKET);
    int room = DISCOVERY_REPLIES_AT_ONCE * DISCOVERY_REPLY_ROOM;
    if (!socket.SetSockOpt(SO_RCVBUFFORCE, &room, sizeof room, SOL_SOCKET))
        socket.SetSockOpt(SO_RCVBUF, &room, sizeof room, SOL_SOCKET);
    return DiscoveryAddress(INADDR_BROADCAST);
}

// True when the datagram went out. A send that moved no bytes closes the
// socket, so that later rounds on it fail quietly; a send error leaves it
// open.
inline bool SendDiscoveryDatagram(CSocket& socket, const uint8_t* data, size_t size, const SOCKADDR_IN& dest)
{
    if (size == 0)
        return false;
    int sent = socket.SendTo(data, int(size), reinterpret_cast<const SOCKADDR*>(&dest), sizeof dest);
    if (sent == SOCKET_ERROR)
        return false;
    if (sent == 0) {
        socket.Close();
        return false;
    }
    return true;
}

// The datagram to every destination, as few system calls as the socket
// allows; leaves in `dests` those it went to, in order. A destination that
// fails drops out and the rest are still sent to.
inline void SendDiscoveryDatagrams(
    CSocket& socket, const uint8_t* data, size_t size, std::vector<SOCKADDR_IN>& dests)
{
    size_t kept = 0;
    for (size_t at = 0; size && at < dests.size();) {
        const int n = socket.SendToEach(data, int(size), dests.data() + at, int(dests.size() - at));
        std::copy_n(dests.begin() + ptrdiff_t(at), n, dests.begin() + ptrdiff_t(kept));
        kept += size_t(n);
        at += size_t(n) + 1;
    }
    dests.resize(kept);
}

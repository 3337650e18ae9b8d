/*
 * Turns address text into a dotted IPv4 string in a 128-byte buffer, and from that into a number.
 * Text that HasLetter accepts is resolved with getaddrinfo to its first IPv4 result; other text is
 * copied as given.
 */
#include "link/HostName.h"

#include "codecs/ByteOrder.h"
#include "device/DeviceHelpers.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>

int ResolveHostName(const char* text, char out[128])
{
    std::memset(out, 0, 128);
    if (text)
        CopyFixedText(out, 128, text, std::strlen(text));
    if (!HasLetter(out))
        return 0;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    // On lookup failure the buffer keeps the copied name and -1 is returned; ParseIpAddress
    // ignores this result.
    if (getaddrinfo(out, nullptr, &hints, &result) != 0 || !result)
        return -1;
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr, dotted, sizeof dotted);
    freeaddrinfo(result);
    CopyFixedText(out, 128, dotted, sizeof dotted);
    return 0;
}

uint32_t ParseIpAddress(const char* text)
{
    char resolved[128];
    ResolveHostName(text, resolved);
    return ParseDottedAddress(resolved);
}

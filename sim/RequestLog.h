// What simulated devices receive, for a person (devsim --log): one line per
// request with the status the device answered, written as it comes so that
// the file can be followed while the devices run. Shared by every role.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace sim
{

class RequestLog
{
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Starts the file afresh; false when it cannot be written.
    bool Open(const std::string& path);
    // protocol: the role that took the request ("config", "discovery",
    // "stream"); device: where it came in ("127.0.0.2:8405"); answered:
    // whether a reply went out, with this status.
    void Write(const char* protocol, const std::string& device, uint16_t command, const uint8_t* body,
        size_t size, bool answered, uint16_t status);

private:
    std::mutex m_lock;
    std::FILE* m_file = nullptr;
};

// The line Write writes, without its line feed:
// "config 127.0.0.2:8405 command 0104 body 1f2e... status 0000", with
// "body -" for an empty body and "status none" when nothing was answered.
std::string RequestLine(const char* protocol, const std::string& device, uint16_t command,
    const uint8_t* body, size_t size, bool answered, uint16_t status);

} // namespace sim

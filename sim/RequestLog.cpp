/*
 * Writes one text line per request to a file under a mutex and flushes each line so the file can
 * be followed. RequestLine formats the line.
 */
#include "sim/RequestLog.h"

namespace sim
{

RequestLog::~RequestLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool RequestLog::Open(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_file)
        std::fclose(m_file);
    // Mode "w" empties an existing file, and a previously open file is closed first.
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

void RequestLog::Write(const char* protocol, const std::string& device, uint16_t command, const uint8_t* body,
    size_t size, bool answered, uint16_t status)
{
    // The line is built before locking, keeping formatting outside the lock. With no file open the
    // line is dropped.
    const std::string line = RequestLine(protocol, device, command, body, size, answered, status) + '\n';
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_file)
        return;
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

std::string RequestLine(const char* protocol, const std::string& device, uint16_t command,
    const uint8_t* body, size_t size, bool answered, uint16_t status)
{
    static const char kHex[] = "0123456789abcdef";
    char code[8];
    std::snprintf(code, sizeof code, "%04X", unsigned(command));
    std::string line = std::string(protocol) + ' ' + device + " command " + code + " body ";
    if (!size)
        line += '-';
    // Body bytes are written in lowercase hex, two digits each, so {0x1f, 0x2e} gives 1f2e.
    // Command and status are written as four uppercase digits.
    for (size_t i = 0; i < size; ++i) {
        line += kHex[body[i] >> 4];
        line += kHex[body[i] & 15];
    }
    if (!answered)
        return line + " status none";
    std::snprintf(code, sizeof code, "%04X", unsigned(status));
    return line + " status " + code;
}

} // namespace sim

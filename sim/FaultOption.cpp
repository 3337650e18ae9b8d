/*
 * Turns one --fault argument of the form CODE:[after=N:]MODE[=VALUE] into a command code and a
 * Fault record, and holds the help text that lists the same modes. ParseFaultOption reads the hex
 * code first, then an optional after= count, then exactly one mode. Every numeric value goes
 * through Number, which bounds it, so a bad value is reported as an error and never stored
 * silently. On any error the message names the whole argument, and the caller gets false.
 */
#include "sim/FaultOption.h"

#include <cerrno>
#include <cstdlib>

namespace sim
{

const char* const kFaultModesHelp
    = "  --fault CODE:MODE[=VALUE]  misbehave on requests of command CODE (hex, e.g. 0104 the login,\n"
      "                   0110 the clock, 010F the daylight-saving rules, 0201 the users; on a camera's\n"
      "                   stream 2202 its frames, 2002 the start of its live video; on a recorder's\n"
      "                   live and playback streams 2203 its frames, 2016 and 4001 their logins);\n"
      "                   repeatable:\n"
      "      status=S     refuse with status S (hex): F301 authorization failed, F309 invalid value\n"
      "      split=N,M,.. send the reply in pieces of N, M, ... bytes, 20 ms apart, then the rest\n"
      "      oversized=L  announce a body of L bytes in the reply's header and send what there is\n"
      "      silence      read the request and never answer; the connection stays open\n"
      "      trickle=MS   send the reply one byte every MS milliseconds\n"
      "      reply=C      answer with the reply of command C, its code and record (a wrong reply code)\n"
      "      cut=N        send the first N bytes of the reply, then close (8: the header only)\n"
      "      close        close the connection without a reply\n"
      "      delay=MS     wait MS milliseconds before the reply\n"
      "      vanish       the device drops off: from this message on nothing more comes on the\n"
      "                   connection, no answer, no frame, no close\n"
      "  --fault CODE:after=N:MODE[=VALUE]  the first N messages of CODE go out as usual, the fault\n"
      "                   starts with the next (configuration requests and a recorder's streams), e.g.\n"
      "                   2203:after=50:cut=300 cuts the 51st frame message of each connection\n";

namespace
{

// A whole number in the given base within [0, max]; false for anything else.
bool Number(const std::string& text, int base, long long max, long long* value)
{
    // More than 20 characters cannot be a value inside these bounds, so such text is refused
    // before strtoll sees it.
    if (text.empty() || text.size() > 20)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, base);
    // A nonzero errno catches overflow, and a non-null *end catches trailing text, so "12x" fails
    // while "12" gives 12.
    if (errno || *end || v < 0 || v > max)
        return false;
    *value = v;
    return true;
}

// Takes the text by value so that an optional 0x or 0X prefix can be stripped: "0x0104" and "0104"
// both give 0x0104. A bare "0x" keeps its prefix and fails as trailing text.
bool Hex16(std::string text, long long* value)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = text.substr(2);
    return Number(text, 16, 0xFFFF, value);
}

// One hour, the upper bound for trickle and delay.
constexpr long long kLongestWaitMs = 3600 * 1000;

} // namespace

bool ParseFaultOption(const std::string& text, uint16_t* command, Fault* fault, std::string* error)
{
    const size_t colon = text.find(':');
    long long code = 0;
    if (colon == std::string::npos || !Hex16(text.substr(0, colon), &code)) {
        *error = "\"" + text + "\": give a command code in hex, a colon and a mode, e.g. 0104:status=F301";
        return false;
    }
    *command = static_cast<uint16_t>(code);
    *fault = Fault();
    std::string rest = text.substr(colon + 1);
    // For "2203:after=50:cut=300", rest is "after=50:cut=300", the next colon is at 8, the count
    // is the text "50" between position 6 and 8, and rest becomes "cut=300".
    if (rest.rfind("after=", 0) == 0) {
        const size_t end = rest.find(':');
        long long count = 0;
        if (end == std::string::npos || !Number(rest.substr(6, end - 6), 10, 0xFFFFFFFFLL, &count)) {
            *error
                = "\"" + text + "\": after=N needs a count and a mode after it, e.g. 2203:after=50:cut=300";
            return false;
        }
        fault->after = static_cast<uint32_t>(count);
        rest = rest.substr(end + 1);
    }
    const size_t equals = rest.find('=');
    const std::string mode = rest.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
    const bool hasValue = equals != std::string::npos;
    long long v = 0;
    bool ok = true;
    // These modes take no value, and each sets only its own flag, so "close=1" fails.
    if (mode == "silence" || mode == "close" || mode == "vanish") {
        ok = !hasValue;
        fault->silence = mode == "silence";
        fault->closeWithoutReply = mode == "close";
        fault->vanish = mode == "vanish";
    } else if (mode == "status") {
        // A status of zero is refused.
        ok = Hex16(value, &v) && v != 0;
        fault->status = static_cast<uint16_t>(v);
    } else if (mode == "reply") {
        // The reply of command C carries code C + 0x1000; a reply code is
        // taken for its command.
        ok = Hex16(value, &v);
        // Both "reply=1110" and "reply=0110" store 0x0110.
        fault->answerAs = static_cast<int32_t>(v >= 0x1000 ? v - 0x1000 : v);
    } else if (mode == "oversized") {
        ok = Number(value, 10, 0xFFFFFFFFLL, &v);
        fault->announcedLength = v;
    } else if (mode == "cut") {
        ok = Number(value, 10, 0xFFFFFFFFLL, &v);
        fault->cutAfter = v;
    } else if (mode == "trickle" || mode == "delay") {
        // Both modes need 1 ms up to an hour; a value of 0 is refused.
        ok = Number(value, 10, kLongestWaitMs, &v) && v > 0;
        (mode == "trickle" ? fault->trickleMs : fault->delayMs) = static_cast<int>(v);
    } else if (mode == "split") {
        // "100,200" yields pieces 100 and 200. An empty value, a trailing comma or ",," leaves an
        // empty piece that Number refuses, and a 65th piece fails the 64-piece limit.
        size_t at = 0;
        ok = hasValue;
        while (ok && at <= value.size()) {
            const size_t comma = std::min(value.find(',', at), value.size());
            ok = Number(value.substr(at, comma - at), 10, 0xFFFFFFFFLL, &v) && v > 0
                && fault->pieces.size() < 64;
            fault->pieces.push_back(static_cast<size_t>(v));
            at = comma + 1;
        }
    } else {
        *error = "\"" + text + "\": unknown fault mode \"" + mode + "\" (see --help)";
        return false;
    }
    if (!ok) {
        *error = "\"" + text + "\": the value of " + mode + " is missing or out of range (see --help)";
        return false;
    }
    return true;
}

} // namespace sim

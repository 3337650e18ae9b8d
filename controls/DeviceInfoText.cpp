/*
 * Turns a device's raw fields into display strings: addresses, fixed-width text, a clock reading
 * with its GMT offset, lists of users and enabled channels, disk and address-filter states, and a
 * one-line content summary. Each function stands alone and returns a std::string. Where nothing
 * applies, several of them return a loaded resource text instead of an empty string.
 */
#include "controls/DeviceInfoText.h"

#include "device/DeviceHelpers.h"
#include "platform/base/String.h"

#include <cstdio>
#include <ctime>

namespace
{

// "0%d" below 10, else "%d", followed by `tail`.
std::string TwoDigits(long value, const char* tail)
{
    char buffer[32];
    // 7 gives "07" and 12 gives "12", each followed by `tail`.
    std::snprintf(buffer, sizeof buffer, value < 10 ? "0%ld%s" : "%ld%s", value, tail);
    return buffer;
}

} // namespace

std::string InfoIpText(uint32_t address)
{
    return FormatIpAddress(address);
}

std::string InfoMacText(const uint8_t mac[6])
{
    char buffer[24];
    // Six bytes as lower-case hex pairs joined by colons.
    std::snprintf(buffer, sizeof buffer, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3],
        mac[4], mac[5]);
    return buffer;
}

std::string InfoFieldText(const char* field, size_t size)
{
    size_t length = 0;
    // Like strnlen: a field with no terminator gives exactly `size` characters.
    while (length < size && field[length] != '\0')
        ++length;
    return std::string(field, length);
}

std::string InfoTimeText(int32_t deviceTime, int32_t gmtOffset, bool daylightSaving, bool checkLocalTime)
{
    // The sum is taken in 64 bits, so a device time near INT32_MAX plus a positive offset does not
    // wrap.
    const int64_t local = int64_t(deviceTime) + gmtOffset;
    // A negative device time is always an error; a negative local time counts only when
    // checkLocalTime is set.
    if (deviceTime < 0 || (checkLocalTime && local < 0))
        return LoadText(IDS_TIME_ERROR).GetString();
    const time_t seconds = static_cast<time_t>(local);
    struct tm parts {
    };
    // The offset is already added in, so breaking the seconds down as UTC gives the device's local
    // wall-clock time. For example, local 4600 gives "1970/01/01, 01:16:40".
    if (gmtime_r(&seconds, &parts) == nullptr)
        return LoadText(IDS_TIME_ERROR).GetString();

    std::string text = std::to_string(parts.tm_year + 1900) + "/";
    text += TwoDigits(parts.tm_mon + 1, "/");
    text += TwoDigits(parts.tm_mday, ", ");
    text += TwoDigits(parts.tm_hour, ":");
    text += TwoDigits(parts.tm_min, ":");
    text += TwoDigits(parts.tm_sec, "");
    text += ", GMT";
    text += gmtOffset >= 0 ? "+ " : "- ";
    const long magnitude = gmtOffset >= 0 ? long(gmtOffset) : -long(gmtOffset);
    text += TwoDigits(magnitude / 3600, ":");
    const long minutes = magnitude % 3600 / 60;
    // An offset of 19800 seconds gives "+ 05:30", and -18000 gives "- 05:00".
    text += minutes == 0 ? std::string("00") : std::to_string(minutes);
    if (daylightSaving) {
        text += ", ";
        text += LoadText(IDS_DST).GetString();
    }
    return text;
}

std::string InfoUsersText(const uint8_t* present, const char (*names)[16], int slots)
{
    std::string text;
    for (int i = 0; i < slots; ++i) {
        // Only slots whose present byte is nonzero are listed, joined by ", ".
        if (present[i] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += InfoFieldText(names[i], sizeof names[i]);
    }
    return text.empty() ? LoadText(IDS_NO_USER).GetString() : text;
}

std::string InfoCameraChannelsText(const uint8_t flags[5], int family)
{
    std::string text;
    // The flags[1] text replaces the flags[0] text rather than joining it; family 3 uses IDS_CH1.
    if (flags[0] != 0)
        text = LoadText(IDS_INTERNAL_CH1).GetString();
    if (flags[1] != 0)
        text = LoadText(family == 3 ? IDS_CH1 : IDS_EXTERNAL_CH1).GetString();
    for (int i = 2; i <= 4; ++i) {
        if (flags[i] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        // Channels 2 to 4 take the ids IDS_CH2, IDS_CH2 + 1 and IDS_CH2 + 2, so these ids must be
        // consecutive.
        text += LoadText(IDS_CH2 + unsigned(i - 2)).GetString();
    }
    return text.empty() ? LoadText(IDS_NO_CHANNEL_ENABLED).GetString() : text;
}

std::string InfoChannelsText(const uint8_t* flags, int count, int family)
{
    std::string text;
    // Flags are read at indexes 1 to count, so the array needs count + 1 entries, and flags[0] is
    // never read. Family 4 writes "1, 3" where the others write "CH1, CH3".
    for (int channel = 1; channel <= count; ++channel) {
        if (flags[channel] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        if (family != 4)
            text += "CH";
        text += std::to_string(channel);
    }
    return text.empty() ? LoadText(IDS_NO_CHANNEL_ENABLED).GetString() : text;
}

std::string InfoHddText(uint8_t status, uint8_t enabled)
{
    // Status 128 means no disk. Any other nonzero status, or status 0 with an enabled value other
    // than 0 or 1, gives an empty string.
    if (status == 128)
        return LoadText(IDS_NO_HDD).GetString();
    if (status != 0)
        return std::string();
    if (enabled == 0)
        return LoadText(IDS_HDD_DISABLED).GetString();
    if (enabled == 1)
        return LoadText(IDS_HDD_ENABLED).GetString();
    return std::string();
}

std::string InfoAddressFilterText(uint8_t filtered)
{
    return LoadText(filtered != 0 ? IDS_IP_FILTERED : IDS_IP_NOT_FILTERED).GetString();
}

std::string InfoContentText(const std::string& name, const std::string& videoType,
    const std::string& resolution, int videoValue1, int videoValue2, const std::string& audioType,
    int audioBitRate)
{
    // Name "A", type "H264", resolution "CIF", values 25 and 512, audio "G711" at 64 give "A : "
    // plus the video text, then "[H264/CIF/25/512] ", then the audio text and "[G711/64]".
    std::string text = name + " : " + LoadText(IDS_VIDEO).GetString();
    text += "[" + videoType + "/" + resolution + "/" + std::to_string(videoValue1) + "/"
        + std::to_string(videoValue2) + "] ";
    text += LoadText(IDS_AUDIO).GetString();
    text += "[" + audioType + "/" + std::to_string(audioBitRate) + "]";
    return text;
}

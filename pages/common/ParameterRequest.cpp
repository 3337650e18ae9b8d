/*
 * Wraps the device's parameter requests for serial, audio-input, recorder-audio and text settings.
 * Each Read or Write goes through ExchangeParameter and either hands the answer bytes to a Parse
 * or Decode function or sends a payload built by an Encode function. Decoders check the size
 * first, then read the fields in wire order into a local record. They copy that record out only at
 * the end, so a failed decode leaves the caller's record as it was. The serial, recorder-audio and
 * text writes start with a byte naming the port, input or source.
 */
#include "pages/common/ParameterRequest.h"

#include "codecs/ByteOrder.h"
#include "link/ParameterBlocks.h"
#include "platform/base/Services.h"
#include "resources/setup/Resource.h"

#include <cctype>
#include <cstring>

namespace
{

// One name entry on the wire: a kind byte followed by a fixed-size name.
constexpr size_t kNameEntrySize = 1 + SerialDeviceNames::kNameSize;

} // namespace

ConfigResult ExchangeParameter(CConfigSession& session, ConfigReply& reply, uint16_t group, uint16_t item,
    const uint8_t* data, uint16_t size, std::vector<uint8_t>* pAnswer)
{
    CFG_PARAM_REPLY answer {};
    const ConfigResult result
        = session.Request(PARAMETER_REQUEST, { group, item, size, data }, &answer, reply);
    // On failure *pAnswer is untouched. A null answer pointer gives an empty vector. The reply
    // lists are freed below on both paths.
    if (result == CONFIG_DONE && pAnswer) {
        pAnswer->assign(answer.data, answer.data ? answer.data + answer.size : answer.data);
    }
    // The answer was copied; the reply record keeps no list.
    FreeConfigReplyLists(&reply);
    return result;
}

std::vector<const char*> SerialDeviceNames::Table(int kind) const
{
    // The pointers point into this object's name arrays, so the vector must not outlive it. An
    // unknown kind gives an empty table.
    std::vector<const char*> table;
    if (kind < 0 || kind >= SERIAL_KIND_COUNT)
        return table;
    for (int i = 0; i < count[kind]; ++i)
        table.push_back(names[kind][i]);
    return table;
}

SerialNamesResult ParseSerialDeviceNames(
    const uint8_t* data, size_t size, SerialDeviceNames* pNames, bool namesAsSent)
{
    SerialDeviceNames names;
    // Both count bytes, ports and entries, must be present.
    if (!data || size < 2)
        return SERIAL_NAMES_INVALID;
    WireReader in(data, size);
    names.portCount = in.U8();
    const size_t entries = in.U8();
    // The declared entry count is checked against the data left before any entry is read, so a
    // short answer is refused rather than partly read.
    if (in.RecordsLeft(kNameEntrySize) < entries)
        return SERIAL_NAMES_INVALID;
    for (size_t e = 0; e < entries; ++e) {
        const uint8_t kind = in.U8();
        char name[SerialDeviceNames::kNameSize];
        in.Text(name, sizeof name, SerialDeviceNames::kNameSize);
        // An unknown kind refuses the whole answer. pNames is still untouched because the names
        // are collected locally.
        if (kind >= SERIAL_KIND_COUNT)
            return SERIAL_NAMES_INVALID;
        int& count = names.count[kind];
        // Names past kMaxNames for one kind are read and dropped, which keeps the reader in step
        // with the entries.
        if (count < SerialDeviceNames::kMaxNames)
            std::memcpy(names.names[kind][count++], name, sizeof name);
    }
    // The device's first name of each kind means "nothing attached".
    for (int kind = 0; kind < SERIAL_KIND_COUNT && !namesAsSent; ++kind) {
        if (names.count[kind] == 0)
            continue;
        CString text;
        // A kind with no names keeps a count of 0 and gets no replacement text.
        text.LoadString(kind == SERIAL_KIND_TEXT ? IDS_NAME_MANUAL : IDS_NONE);
        std::strncpy(names.names[kind][0], text, SerialDeviceNames::kNameSize - 1);
    }
    if (pNames)
        *pNames = names;
    return SERIAL_NAMES_READ;
}

SerialNamesResult ReadSerialDeviceNames(
    CConfigSession& session, ConfigReply& reply, SerialDeviceNames* pNames, bool namesAsSent)
{
    std::vector<uint8_t> data;
    // A failed exchange returns NOT_READ without a message. Only malformed data shows one.
    if (ExchangeParameter(session, reply, PARAM_GROUP_SERIAL, PARAM_ITEM_DEVICE_NAMES, nullptr, 0, &data)
        != CONFIG_DONE)
        return SERIAL_NAMES_NOT_READ;
    const SerialNamesResult result = ParseSerialDeviceNames(data.data(), data.size(), pNames, namesAsSent);
    if (result == SERIAL_NAMES_INVALID)
        AfxMessageBox(IDS_RECEIVED_DATA_INVALID);
    return result;
}

bool DecodeSerialSettings(const uint8_t* data, size_t size, tagSerialSetting* pSetting)
{
    if (!data || size < SERIAL_SETTINGS_SIZE)
        return false;
    WireReader in(data, size);
    tagSerialSetting s {};
    // The field order must match EncodeSerialSettings after its port byte.
    s.byDevice = in.U8();
    s.wReserved = in.U16();
    s.byInterface = in.U8();
    s.byParity = in.U8();
    s.byStopBits = in.U8();
    s.byDataBits = in.U8();
    s.wBaudIndex = in.U16();
    if (pSetting) {
        // Byte 1 is the pane's own; it travels nowhere.
        s.byPad = pSetting->byPad;
        *pSetting = s;
    }
    return true;
}

std::vector<uint8_t> EncodeSerialSettings(uint8_t port, const tagSerialSetting& setting)
{
    // Room for the port byte, the settings and a trailing zero byte.
    std::vector<uint8_t> data(1 + SERIAL_SETTINGS_SIZE + 1);
    uint32_t at = 0;
    NetPutU8(data.data(), &at, port);
    NetPutU8(data.data(), &at, setting.byDevice);
    NetPutU16(data.data(), &at, setting.wReserved);
    NetPutU8(data.data(), &at, setting.byInterface);
    NetPutU8(data.data(), &at, setting.byParity);
    NetPutU8(data.data(), &at, setting.byStopBits);
    NetPutU8(data.data(), &at, setting.byDataBits);
    NetPutU16(data.data(), &at, setting.wBaudIndex);
    NetPutU8(data.data(), &at, 0);
    return data;
}

BOOL ReadSerialSettings(CConfigSession& session, ConfigReply& reply, uint8_t port, tagSerialSetting* pSetting)
{
    std::vector<uint8_t> data;
    // The port number is the whole request payload.
    if (ExchangeParameter(session, reply, PARAM_GROUP_SERIAL, PARAM_ITEM_READ, &port, 1, &data)
        != CONFIG_DONE)
        return FALSE;
    return DecodeSerialSettings(data.data(), data.size(), pSetting);
}

ConfigResult WriteSerialSettings(
    CConfigSession& session, ConfigReply& reply, uint8_t port, const tagSerialSetting& setting)
{
    const std::vector<uint8_t> data = EncodeSerialSettings(port, setting);
    return ExchangeParameter(
        session, reply, PARAM_GROUP_SERIAL, PARAM_ITEM_WRITE, data.data(), uint16_t(data.size()));
}

bool ParseAudioInputs(const uint8_t* data, size_t size, int* pCount, uint8_t* records)
{
    if (!data || size < 1)
        return false;
    WireReader in(data, size);
    const size_t count = in.U8();
    if (in.RecordsLeft(AUDIO_INPUT_SIZE) < count)
        return false;
    // Records beyond MAX_AUDIO_INPUTS are present but not copied. records must therefore hold
    // MAX_AUDIO_INPUTS times AUDIO_INPUT_SIZE bytes.
    const int kept = count < size_t(MAX_AUDIO_INPUTS) ? int(count) : MAX_AUDIO_INPUTS;
    if (records)
        in.Bytes(records, size_t(kept) * AUDIO_INPUT_SIZE);
    if (pCount)
        *pCount = kept;
    return true;
}

BOOL ReadAudioInputs(CConfigSession& session, ConfigReply& reply, int* pCount, uint8_t* records)
{
    std::vector<uint8_t> data;
    if (ExchangeParameter(session, reply, PARAM_GROUP_AUDIO, PARAM_ITEM_READ, nullptr, 0, &data)
        != CONFIG_DONE)
        return FALSE;
    return ParseAudioInputs(data.data(), data.size(), pCount, records);
}

ConfigResult WriteAudioInputs(CConfigSession& session, ConfigReply& reply, int count, const uint8_t* records)
{
    // A null buffer or a negative count sends a count of 0 with no records. A larger count is cut
    // to MAX_AUDIO_INPUTS.
    const int written = !records || count < 0 ? 0 : count > MAX_AUDIO_INPUTS ? MAX_AUDIO_INPUTS : count;
    std::vector<uint8_t> data(1 + size_t(written) * AUDIO_INPUT_SIZE);
    uint32_t at = 0;
    NetPutU8(data.data(), &at, uint8_t(written));
    NetPutBytes(data.data(), &at, records, uint32_t(written * AUDIO_INPUT_SIZE));
    return ExchangeParameter(
        session, reply, PARAM_GROUP_AUDIO, PARAM_ITEM_WRITE, data.data(), uint16_t(data.size()));
}

bool DecodeRecorderAudio(const uint8_t* data, size_t size, tagAudioSetting* pSetting)
{
    if (!data || size < RECORDER_AUDIO_SIZE)
        return false;
    WireReader in(data, size);
    tagAudioSetting s {};
    const uint16_t flags = in.U16();
    // The low byte is kept in byReserved[2] so that EncodeRecorderAudio writes it back unchanged.
    // Example: word 0x0102 gives flags 1 and byReserved[2] 2.
    s.byFlags = uint8_t(flags >> 8);
    s.byReserved[2] = uint8_t(flags);
    s.byGain = in.U8();
    s.bySyncChannel = in.U8();
    if (pSetting)
        *pSetting = s;
    return true;
}

std::vector<uint8_t> EncodeRecorderAudio(const tagAudioSetting& s)
{
    std::vector<uint8_t> data(1 + RECORDER_AUDIO_SIZE);
    uint32_t at = 0;
    NetPutU8(data.data(), &at, 0); // the audio input
    NetPutU16(data.data(), &at, uint16_t((s.byFlags << 8) | s.byReserved[2]));
    NetPutU8(data.data(), &at, s.byGain);
    NetPutU8(data.data(), &at, s.bySyncChannel);
    return data;
}

BOOL ReadRecorderAudio(CConfigSession& session, ConfigReply& reply, tagAudioSetting* pSetting)
{
    // Input 0 is the only one read and written here.
    const uint8_t input = 0;
    std::vector<uint8_t> data;
    if (ExchangeParameter(session, reply, PARAM_GROUP_AUDIO, PARAM_ITEM_READ, &input, 1, &data)
        != CONFIG_DONE)
        return FALSE;
    return DecodeRecorderAudio(data.data(), data.size(), pSetting);
}

ConfigResult WriteRecorderAudio(CConfigSession& session, ConfigReply& reply, const tagAudioSetting& setting)
{
    const std::vector<uint8_t> data = EncodeRecorderAudio(setting);
    return ExchangeParameter(
        session, reply, PARAM_GROUP_AUDIO, PARAM_ITEM_WRITE, data.data(), uint16_t(data.size()));
}

bool DecodeTextSettings(const uint8_t* data, size_t size, tagTextInsertSetting* pSetting)
{
    if (!data || size < TEXT_SETTINGS_SIZE)
        return false;
    WireReader in(data, size);
    // Value-initialised, so the delimiter's last byte, which is never read, stays 0.
    tagTextInsertSetting s {};
    // The flag byte (byte 3) is the high byte of the word.
    const uint16_t flags = in.U16();
    s.byFlags = uint8_t(flags >> 8);
    s.byReserved[2] = uint8_t(flags);
    s.byDevice = in.U8();
    s.bySyncChannel = in.U8();
    // A header may fill all its 64 bytes, without a terminator.
    in.Bytes(s.szHeader1, sizeof s.szHeader1);
    in.Bytes(s.szHeader2, sizeof s.szHeader2);
    // The delimiter's 9 bytes as the device holds them, what stands behind
    // a terminator included; the tenth byte terminates it.
    in.Bytes(s.szDelimiter, sizeof s.szDelimiter - 1);
    s.wTimeout = in.U16();
    s.wLines = in.U16();
    if (pSetting)
        *pSetting = s;
    return true;
}

std::vector<uint8_t> EncodeTextSettings(const tagTextInsertSetting& s)
{
    std::vector<uint8_t> data(1 + TEXT_SETTINGS_SIZE);
    uint32_t at = 0;
    NetPutU8(data.data(), &at, 0); // the text source
    // Same fields, order and sizes as DecodeTextSettings, after the leading source byte.
    NetPutU16(data.data(), &at, uint16_t((s.byFlags << 8) | s.byReserved[2]));
    NetPutU8(data.data(), &at, s.byDevice);
    NetPutU8(data.data(), &at, s.bySyncChannel);
    NetPutBytes(data.data(), &at, s.szHeader1, sizeof s.szHeader1);
    NetPutBytes(data.data(), &at, s.szHeader2, sizeof s.szHeader2);
    NetPutBytes(data.data(), &at, s.szDelimiter, sizeof s.szDelimiter - 1);
    NetPutU16(data.data(), &at, s.wTimeout);
    NetPutU16(data.data(), &at, s.wLines);
    return data;
}

bool IsHexDelimiter(const char* text)
{
    // A null or empty text counts as hex. Example: "0D0A" passes, and "0x0D" fails on the x.
    for (const char* c = text; c && *c; ++c) {
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            return false;
    }
    return true;
}

BOOL ReadTextSettings(CConfigSession& session, ConfigReply& reply, tagTextInsertSetting* pSetting)
{
    const uint8_t source = 0;
    std::vector<uint8_t> data;
    if (ExchangeParameter(session, reply, PARAM_GROUP_TEXT, PARAM_ITEM_READ, &source, 1, &data)
        != CONFIG_DONE)
        return FALSE;
    return DecodeTextSettings(data.data(), data.size(), pSetting);
}

ConfigResult WriteTextSettings(
    CConfigSession& session, ConfigReply& reply, const tagTextInsertSetting& setting)
{
    const std::vector<uint8_t> data = EncodeTextSettings(setting);
    return ExchangeParameter(
        session, reply, PARAM_GROUP_TEXT, PARAM_ITEM_WRITE, data.data(), uint16_t(data.size()));
}

BOOL CheckTextDelimiter(CWnd* pPane, const tagTextInsertSetting& setting, const tagTextInsertSetting& held)
{
    // The whole array is compared, so a delimiter left as held passes even when it is not hex.
    if (std::memcmp(setting.szDelimiter, held.szDelimiter, sizeof held.szDelimiter) == 0
        || IsHexDelimiter(setting.szDelimiter))
        return TRUE;
    AfxMessageBox(IDS_HEX_VALUE);
    // Focus moves to the delimiter field only when the pane and its control exist.
    if (CWnd* field = pPane ? pPane->GetDlgItem(IDC_TEXT_DELIMITER) : nullptr)
        field->SetFocus();
    return FALSE;
}

BOOL TakeTextSettings(CTextInsertDlg* pPane, const tagTextInsertSetting& held, tagTextInsertSetting* taken)
{
    // With no pane there is nothing to take: success, with *taken untouched.
    if (!pPane)
        return TRUE;
    // Starting from held keeps the fields the pane does not fill. *taken is written only after
    // both steps succeed.
    tagTextInsertSetting setting = held;
    if (!pPane->GetTextSettings(&setting) || !CheckTextDelimiter(pPane, setting, held))
        return FALSE;
    *taken = setting;
    return TRUE;
}

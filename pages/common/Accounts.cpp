/*
 * Converts account fields between the device's scrambled 16-byte form and text, and decodes the
 * three account tables into UserAccount lists. Also edits per-camera bit masks and makes a newly
 * written administrator password the current one. TakeAccount rebuilds only the fields whose edits
 * changed, so unchanged fields go back as the bytes that were read.
 */
#include "pages/common/Accounts.h"

#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "platform/base/WholeChars.h"

#include <algorithm>
#include <cstring>

namespace
{

// The 17th byte stays zero, so a field with no zero of its own still ends; CString stops at the
// first zero.
CString FieldText(const uint8_t field[16])
{
    char text[17] = {};
    std::memcpy(text, field, 16);
    return CString(text);
}

// Zero-filling comes first, so no byte of an older, longer text survives. A null text writes an
// empty scrambled field.
void FillField(uint8_t field[16], const char* text)
{
    std::memset(field, 0, 16);
    if (text)
        std::memcpy(field, text, WholeCharsLength(text, std::strlen(text), kAccountTextLimit));
    ScramblePassword(field);
}

} // namespace

void DecodeAccount(const CFG_USER_ENTRY& entry, CString* id, CString* password)
{
    // Only a copy is unscrambled, so the caller's entry stays in device form.
    CFG_USER_ENTRY plain = entry;
    UnscramblePassword(plain.id);
    UnscramblePassword(plain.password);
    *id = FieldText(plain.id);
    *password = FieldText(plain.password);
}

CFG_USER_ENTRY TakeAccount(const CFG_USER_ENTRY& held, const CString& shownId, const CString& shownPassword,
    const CString& id, const CString& password)
{
    CFG_USER_ENTRY entry = held;
    if (id != shownId)
        FillField(entry.id, id);
    if (password != shownPassword)
        FillField(entry.password, password);
    return entry;
}

std::vector<UserAccount> DecodeUserList(const CFG_USER_LIST& list)
{
    std::vector<UserAccount> accounts(5);
    for (int i = 0; i < 5; ++i) {
        DecodeAccount(list.users[i], &accounts[i].id, &accounts[i].password);
        accounts[i].entry = list.users[i];
        accounts[i].rights = list.rights[i];
        accounts[i].extraRights = list.extraRights[i];
    }
    return accounts;
}

std::vector<UserAccount> DecodeUserTable(const CFG_USER_TABLE& table)
{
    std::vector<UserAccount> accounts(5);
    for (int i = 0; i < 5; ++i) {
        DecodeAccount(table.users[i], &accounts[i].id, &accounts[i].password);
        accounts[i].entry = table.users[i];
        accounts[i].rights = table.rights[i];
        std::memcpy(accounts[i].cameras, table.channels[i], 8);
    }
    return accounts;
}

std::vector<UserAccount> DecodeRecorderUsers(const CFG_RECORDER_USERS& users)
{
    // A count above the table's size is cut to 11; a count of 0 gives an empty list.
    const uint32_t count = std::min<uint32_t>(users.count, kMaxRecorderUsers);
    std::vector<UserAccount> accounts(count);
    for (uint32_t i = 0; i < count; ++i) {
        const CFG_RECORDER_USER& user = users.users[i];
        DecodeAccount(user.user, &accounts[i].id, &accounts[i].password);
        accounts[i].entry = user.user;
        accounts[i].rights = user.rights;
        accounts[i].reserved = user.reserved;
        std::memcpy(accounts[i].cameras, user.channels, 8);
    }
    return accounts;
}

// Example: camera 1 is bit 0 of byte 7, camera 10 is bit 1 of byte 6, and camera 64 is bit 7 of
// byte 0. Outside 1 to 64 the answer is false.
bool HasCameraRight(const uint8_t mask[8], int camera)
{
    if (camera < 1 || camera > 64)
        return false;
    return (mask[7 - (camera - 1) / 8] >> ((camera - 1) % 8)) & 1;
}

void SetCameraRight(uint8_t mask[8], int camera, bool granted)
{
    // A camera outside 1 to 64 leaves the mask unchanged.
    if (camera < 1 || camera > 64)
        return;
    const uint8_t bit = uint8_t(1u << ((camera - 1) % 8));
    uint8_t& byte = mask[7 - (camera - 1) / 8];
    byte = granted ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// password must not be null, since strlen is taken on it unchecked. At most 15 bytes are copied
// into the zeroed block, so its last byte stays zero and the text given to the global and the host
// ends within it.
void AdoptAdminPassword(IConfigPageHost* pHost, const char* password)
{
    BYTE block[16] = {};
    std::memcpy(block, password, WholeCharsLength(password, std::strlen(password), kAccountTextLimit));
    g_strDevicePassword = reinterpret_cast<const char*>(block);
    if (pHost)
        pHost->OnAdminPasswordChanged(block);
}

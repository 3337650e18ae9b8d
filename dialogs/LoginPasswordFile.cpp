/*
 * Keeps the login password in a file beside the settings file, as one fixed-size field enciphered
 * with Blowfish under a key built into the program. Field pads or cuts the text to the field size,
 * and Encipher seals it. CreateDefault writes the default password only when no file exists, while
 * Write replaces the file as a whole. Read deciphers one field's worth of bytes back into the
 * caller's buffer.
 */
#include "dialogs/LoginPasswordFile.h"

#include "codecs/Blowfish.h"
#include "platform/base/FileIo.h"
#include "platform/base/Settings.h"
#include "platform/base/WholeChars.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr char kFileName[] = "LoginPassword.dat";
constexpr char kDefaultPassword[] = "velto";
// The whole 22 characters are the key, without a terminator.
constexpr char kKey[] = "QuillbarCo_Net_Harvest";
// sizeof counts the terminator, hence the minus one.
constexpr int kKeyLength = sizeof kKey - 1;

// The cipher under the fixed key, made once a thread: its key schedule
// costs far more than the 16 bytes it enciphers.
CBlowfish& Cipher()
{
    thread_local CBlowfish cipher;
    // The comma makes Initialize run once per thread, on the first call, before the cipher is
    // handed out.
    thread_local const bool ready
        = (cipher.Initialize(reinterpret_cast<const uint8_t*>(kKey), kKeyLength), true);
    (void)ready;
    return cipher;
}

void Encipher(
    const uint8_t in[LoginPasswordFile::kPasswordSize], uint8_t out[LoginPasswordFile::kPasswordSize])
{
    Cipher().Encode(in, out, LoginPasswordFile::kPasswordSize);
}

std::string Folder()
{
    std::string settings = static_cast<LPCTSTR>(GetSettingsFile());
    // The folder is the settings file's path up to its last slash; with no slash the install
    // folder is used.
    const size_t slash = settings.find_last_of('/');
    if (slash != std::string::npos)
        return settings.substr(0, slash);
    return static_cast<LPCTSTR>(GetInstallFolder());
}

} // namespace

CString LoginPasswordFile::Path()
{
    return CString((Folder() + "/" + kFileName).c_str());
}

void LoginPasswordFile::Field(const char* text, uint8_t field[kPasswordSize])
{
    // The field is zeroed first, so a shorter or null text leaves zero bytes after it.
    std::memset(field, 0, kPasswordSize);
    if (text)
        std::memcpy(field, text, WholeCharsLength(text, std::strlen(text), kPasswordSize));
}

void LoginPasswordFile::CreateDefault()
{
    const std::string path = static_cast<LPCTSTR>(Path());
    if (FileExists(path))
        return;
    uint8_t field[kPasswordSize], sealed[kPasswordSize];
    Field(kDefaultPassword, field);
    Encipher(field, sealed);
    WriteNewFile(path, sealed, sizeof sealed);
}

bool LoginPasswordFile::Read(uint8_t password[kPasswordSize])
{
    std::vector<uint8_t> bytes;
    // A file that cannot be read, or that holds fewer bytes than one field, gives false and leaves
    // the buffer untouched.
    if (ReadFileBytes(static_cast<LPCTSTR>(Path()), bytes, kPasswordSize) != FileReadResult::Read
        || bytes.size() < size_t(kPasswordSize))
        return false;
    Cipher().Decode(bytes.data(), password, kPasswordSize);
    return true;
}

bool LoginPasswordFile::Write(const char* password)
{
    uint8_t field[kPasswordSize], sealed[kPasswordSize];
    Field(password, field);
    Encipher(field, sealed);
    return WriteFileAtomic(static_cast<LPCTSTR>(Path()), sealed, sizeof sealed);
}

// Any bytes as the stored login-password file: a file of fewer than 16
// bytes is refused, and the password is read from the first 16 bytes and
// from nowhere else (the file cut to them reads the same).
#include "dialogs/LoginPasswordFile.h"
#include "fuzz/ScratchFile.h"
#include "platform/base/Settings.h"

#include <cstdlib>
#include <cstring>

namespace
{

const std::string& Folder()
{
    static const std::string settings = MakeScratchPath("registry.ini");
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file lies beside the settings store.
    static const bool placed = (SetSettingsFile(Folder().c_str()), true);
    (void)placed;
    const std::string path = static_cast<LPCTSTR>(LoginPasswordFile::Path());
    WriteScratch(path, data, size);
    uint8_t password[LoginPasswordFile::kPasswordSize];
    const bool read = LoginPasswordFile::Read(password);
    if (read != (size >= size_t(LoginPasswordFile::kPasswordSize)))
        std::abort();
    if (!read)
        return 0;
    WriteScratch(path, data, LoginPasswordFile::kPasswordSize);
    uint8_t again[LoginPasswordFile::kPasswordSize];
    if (!LoginPasswordFile::Read(again) || std::memcmp(again, password, sizeof again) != 0)
        std::abort();
    return 0;
}

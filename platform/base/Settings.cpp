/*
 * Emulates the registry calls over an in-memory map of keys that is loaded from one text file on
 * first use and rewritten whole after every change. EnsureLoaded runs at the start of the locked
 * calls and parses the file into g_keys. Handles are heap OpenKey objects tracked in g_open, while
 * the four root handles are fixed numbers mapped to names. Every change goes through Commit, which
 * copies g_keys, applies the change, writes the file and restores the copy when the write fails.
 * The public functions take g_mutex, and the helpers in the unnamed namespace expect it to be
 * held.
 */
#include "platform/base/Settings.h"

#include "platform/base/FileIo.h"

#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace
{

// One named value; the default value has an empty name and is written as "@" in the file.
struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<uint8_t> data;
};

// The map files keys by lower-case path, while path keeps the spelling used when the key was made,
// which is what the file shows.
struct Key {
    std::string path; // as first written, e.g. HKEY_LOCAL_MACHINE\SOFTWARE\Halvern\Pellmoor
    std::vector<Value> values;
};

// A handle holds only the path, so it stays usable after its key is deleted, and RegSetValueEx
// through it creates the key again.
struct OpenKey {
    std::string path;
};

// Indexed by a root handle minus 0x80000000, in the order of the header's HKEY_ macros.
const char* const kRootNames[]
    = { "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS" };

std::mutex g_mutex;
// Cleared by SetSettingsFile, so the next call reads the new file.
bool g_loaded = false;
// The file is there but could not be read: the store starts empty and never
// writes over it, so that one read error does not wipe the user's settings.
bool g_unreadable = false;
// Where the store's file was kept aside, damaged, at this load.
std::string g_keptAside;
// Empty until the first load or SetSettingsFile; EnsureLoaded then fills in the default.
std::string g_file;
// Empty means GetInstallFolder computes the default on each call.
std::string g_installFolder;
// Holds no root keys: roots exist implicitly and never hold values.
std::map<std::string, Key> g_keys; // by lower-case path
// Every handle given out and not yet closed; PathOf checks a handle here before reading through
// it, so a closed or foreign pointer gives ERROR_INVALID_HANDLE.
std::set<OpenKey*> g_open;

// ASCII only: bytes of 0x80 and above, as in UTF-8 names, must match exactly.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool SameName(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

// Gives the first match; a key holds at most one value per name, since every insert replaces a
// match.
std::vector<Value>::iterator FindValue(std::vector<Value>& values, const std::string& name)
{
    return std::find_if(values.begin(), values.end(), [&](const Value& o) { return SameName(o.name, name); });
}

// Joins path parts with single backslashes, dropping empty parts.
std::string JoinPath(const std::string& base, const char* sub)
{
    // Example: base "HKEY_CURRENT_USER" and sub "\Software\\X\" give
    // "HKEY_CURRENT_USER\Software\X"; a null sub gives the base unchanged.
    std::string out = base;
    std::string part;
    auto flush = [&] {
        if (!part.empty())
            out += (out.empty() ? "" : "\\") + part;
        part.clear();
    };
    for (const char* p = sub ? sub : ""; *p; ++p) {
        if (*p == '\\')
            flush();
        else
            part += *p;
    }
    flush();
    return out;
}

// The path of a handle, or false for a handle that is not open.
bool PathOf(HKEY hKey, std::string& path)
{
    auto raw = reinterpret_cast<uintptr_t>(hKey);
    // The root handles are fixed numbers, not pointers, so they are recognised before g_open is
    // looked at.
    if (raw >= 0x80000000u && raw <= 0x80000003u) {
        path = kRootNames[raw - 0x80000000u];
        return true;
    }
    auto* open = reinterpret_cast<OpenKey*>(hKey);
    if (!g_open.count(open))
        return false;
    path = open->path;
    return true;
}

bool IsRoot(const std::string& path)
{
    // Every path built here starts with a root name, so a path without a backslash is exactly a
    // root.
    return path.find('\\') == std::string::npos;
}

bool KeyExists(const std::string& path)
{
    // Roots always exist, although they are never stored in g_keys.
    return IsRoot(path) || g_keys.count(Lower(path));
}

std::string DefaultSettingsFile()
{
    // Qt's writable configuration folder for the user.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (dir + "/PellmoorTarnwick/registry.ini").toStdString();
}

// Text escapes: the file stays one record per line whatever the names and
// texts hold.
std::string Escape(const std::string& s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        // Example: "a=b" becomes "a\x3Db", and a value named "@" becomes "\x40", so it does not
        // read back as the default value; a backslash is doubled so Unescape can tell it from an
        // escape.
        if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c == 0x7F || c == '=' || c == '[' || c == ']' || c == '@' || c == ':')
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else
            out += char(c);
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Lenient with hand-edited files: a backslash that starts no escape stands
// for itself, so "SOFTWARE\Halvern" reads as written.
void Unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        // Example: "a\x3Db" reads back as "a=b", while "\q" and a trailing "\x4" stay as written.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0
            && HexDigit(s[i + 3]) >= 0) {
            out += char(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
            i += 3;
        } else {
            out += s[i];
        }
    }
}

std::string HexBytes(const std::vector<uint8_t>& data)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : data) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool ParseHexBytes(const std::string& s, std::vector<uint8_t>& out)
{
    // Odd length fails; an empty text is valid and gives no bytes.
    if (s.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

std::string Serialize()
{
    std::string out = "; Settings of Pellmoor Tarnwick (registry keys and values)\n";
    // Keys come out in the order of their lower-case paths, and values in the order they were
    // added.
    for (const auto& [lower, key] : g_keys) {
        out += "\n[" + Escape(key.path) + "]\n";
        for (const Value& v : key.values) {
            out += (v.name.empty() ? std::string("@") : Escape(v.name)) + "=";
            // A string's bytes, including its terminator when the caller stored one, go out as
            // escaped text, so a terminator appears as \x00.
            if (v.type == REG_SZ)
                out += "sz:" + Escape(std::string(v.data.begin(), v.data.end()));
            else if (v.type == REG_DWORD && v.data.size() == 4) {
                // A 4-byte DWORD is written as eight hex digits, e.g. 42 as dword:0000002A; any
                // other type or size falls back to hex(type) with the raw bytes.
                DWORD d;
                std::memcpy(&d, v.data.data(), 4);
                char text[16];
                std::snprintf(text, sizeof text, "dword:%08X", d);
                out += text;
            } else {
                out += "hex(" + std::to_string(v.type) + "):" + HexBytes(v.data);
            }
            out += "\n";
        }
    }
    return out;
}

// Reads one value line; false for a line that is not one.
bool ParseValue(const std::string& line, Value& v)
{
    // The first "=" ends the name, which is why Escape turns an "=" inside a name into \x3D.
    size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    std::string name = line.substr(0, eq), rest = line.substr(eq + 1);
    if (name == "@")
        v.name.clear();
    else
        Unescape(name, v.name);
    // An escaped name that decodes to nothing would collide with the default value, so the line is
    // refused.
    if (name != "@" && v.name.empty())
        return false;
    if (rest.rfind("sz:", 0) == 0) {
        std::string text;
        Unescape(rest.substr(3), text);
        v.type = REG_SZ;
        v.data.assign(text.begin(), text.end());
        return true;
    }
    if (rest.rfind("dword:", 0) == 0) {
        std::string digits = rest.substr(6);
        // Exactly eight hex digits, so stoul cannot throw and the value fits in 32 bits.
        if (digits.size() != 8 || digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            return false;
        DWORD d = DWORD(std::stoul(digits, nullptr, 16));
        v.type = REG_DWORD;
        v.data.resize(4);
        std::memcpy(v.data.data(), &d, 4);
        return true;
    }
    if (rest.rfind("hex(", 0) == 0) {
        size_t close = rest.find("):");
        // Example: "hex(3):0A0B" gives type 3 with bytes 0A 0B; more than ten digits, or a number
        // above 32 bits, rejects the line instead of wrapping.
        if (close == std::string::npos || close <= 4 || close - 4 > 10)
            return false;
        std::string number = rest.substr(4, close - 4);
        if (number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        unsigned long type = std::stoul(number);
        if (type > 0xFFFFFFFFul)
            return false;
        v.type = DWORD(type);
        return ParseHexBytes(rest.substr(close + 2), v.data);
    }
    return false;
}

// Reads the store's text; false when its last line was cut short: every
// line the store writes ends with a line break, and a line without one (a
// file cut inside it, by a full disk or a crash) is not taken, as its value
// may be cut anywhere (a folder's path, a number).
bool Parse(const std::string& text)
{
    // Parsing starts from an empty store; what was read before a cut-short line stays in g_keys
    // for EnsureLoaded to write back.
    g_keys.clear();
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Files edited with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A blank or comment line is taken even when it is cut short, so a file ending in a
        // comment without a final break still loads.
        if (line.empty() || line[0] == ';')
            continue;
        // Example: the text "[HKEY_CURRENT_USER\A]\nx=sz:1" fails here at "x=sz:1", with key A
        // already in g_keys but no value x.
        if (!ended)
            return false;
        if (line[0] == '[') {
            std::string path;
            // A malformed header or a root header leaves current null, so the values below it are
            // skipped until the next good header.
            current = nullptr;
            if (line.back() != ']')
                continue;
            Unescape(line.substr(1, line.size() - 2), path);
            // Normalises the path, so "[HKEY_USERS\\A\]" and "[HKEY_USERS\A]" name the same key.
            path = JoinPath("", path.c_str());
            if (IsRoot(path))
                continue;
            Key& key = g_keys[Lower(path)];
            // Headers that differ only in case merge into one key that keeps the first spelling.
            if (key.path.empty())
                key.path = path;
            current = &key;
            continue;
        }
        Value v;
        if (!current || !ParseValue(line, v))
            continue;
        auto same = FindValue(current->values, v.name);
        // When a value appears twice under a key, the later line wins.
        if (same != current->values.end())
            *same = v;
        else
            current->values.push_back(v);
    }
    return true;
}

bool Persist();

void EnsureLoaded()
{
    // Runs once per file; SetSettingsFile clears g_loaded to read again.
    if (g_loaded)
        return;
    g_loaded = true;
    if (g_file.empty())
        g_file = DefaultSettingsFile();
    std::vector<uint8_t> bytes;
    g_keys.clear();
    g_keptAside.clear();
    const FileReadResult read = ReadFileBytes(g_file, bytes);
    // A missing file is an empty store and leaves g_unreadable false, so the first change writes a
    // new file.
    g_unreadable = read == FileReadResult::Unreadable;
    // Returns when the read failed or the whole text parsed; only a cut-short file goes on.
    if (read != FileReadResult::Read || Parse(std::string(bytes.begin(), bytes.end())))
        return;
    // A damaged store is kept whole for the person, and what could be read
    // takes its place; when it cannot be kept, it is never written over.
    const std::string text = Serialize();
    // The aside name comes from FreeAsideName on the file's LinkTarget with the suffix .damaged;
    // an empty target gives no name.
    const std::string target = LinkTarget(g_file);
    g_keptAside = target.empty() ? std::string() : FreeAsideName(target, ".damaged");
    // Without a name, or when the replace fails, the damaged file stays as it was, and
    // g_unreadable makes Commit skip every write this run.
    if (g_keptAside.empty() || !ReplaceFileKeeping(g_file, g_keptAside, text.data(), text.size())) {
        g_keptAside.clear();
        g_unreadable = true;
    }
}

bool Persist()
{
    std::string text = Serialize();
    // Creates the parent folders first; a file directly under "/" (slash at 0) has none to create.
    const size_t slash = g_file.rfind('/');
    if (slash != std::string::npos && slash > 0)
        CreateFolders(g_file.substr(0, slash));
    return WriteFileAtomic(g_file, text.data(), text.size());
}

// Creates the key and its parents; gives whether it was new.
bool CreateKeyPath(const std::string& path)
{
    // Recursion stops at the first ancestor that exists, and a root always does. Example: creating
    // HKEY_USERS\A\B with neither key present makes A, then B.
    if (KeyExists(path))
        return false;
    size_t sep = path.rfind('\\');
    if (sep != std::string::npos)
        CreateKeyPath(path.substr(0, sep));
    Key& key = g_keys[Lower(path)];
    key.path = path;
    return true;
}

// Makes a change and writes the file; when the file cannot be written the
// change is undone, so that memory and disk agree. A store whose file could
// not be read keeps its changes for this run only.
template <class Change> LONG Commit(Change change)
{
    // The whole map is copied on every change, so the cost grows with the store.
    auto before = g_keys;
    change();
    // An unreadable store never writes, so its changes stay in memory and always succeed.
    if (g_unreadable || Persist())
        return ERROR_SUCCESS;
    // Putting back the copy undoes the change, so memory matches the file on disk.
    g_keys = before;
    return ERROR_WRITE_FAULT;
}

// The full path of hKey's subkey for the open and create calls.
LONG SubKeyPath(HKEY hKey, LPCTSTR subKey, PHKEY result, std::string& path)
{
    // Loads the store, so the open and create calls see the file.
    EnsureLoaded();
    // A null result is refused; otherwise *result is cleared first, so every later failure leaves
    // it null.
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string base;
    if (!PathOf(hKey, base))
        return ERROR_INVALID_HANDLE;
    // Example: HKEY_LOCAL_MACHINE and "SOFTWARE\A" give "HKEY_LOCAL_MACHINE\SOFTWARE\A".
    path = JoinPath(base, subKey);
    return ERROR_SUCCESS;
}

HKEY NewHandle(const std::string& path)
{
    // The pointer itself is the handle; g_open owns it until RegCloseKey frees it.
    auto* open = new OpenKey { path };
    g_open.insert(open);
    return reinterpret_cast<HKEY>(open);
}

} // namespace

void SetSettingsWriteFaultHook(FileFaultHook hook)
{
    // Takes no lock; the hook is handed to the file layer.
    SetFileFaultHook(std::move(hook));
}

LONG RegOpenKeyEx(HKEY hKey, LPCTSTR subKey, DWORD, REGSAM, PHKEY result)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    if (LONG r = SubKeyPath(hKey, subKey, result, path); r != ERROR_SUCCESS)
        return r;
    // Opening never creates; each open gives a new handle, even for the same path, and each must
    // be closed.
    if (!KeyExists(path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(
    HKEY hKey, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result, LPDWORD disposition)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    if (LONG r = SubKeyPath(hKey, subKey, result, path); r != ERROR_SUCCESS)
        return r;
    // Only a new key writes the file; creating a key that already exists changes nothing on disk.
    bool created = !KeyExists(path);
    if (created && Commit([&] { CreateKeyPath(path); }) != ERROR_SUCCESS)
        return ERROR_WRITE_FAULT;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    if (!PathOf(hKey, path))
        return ERROR_INVALID_HANDLE;
    auto* open = reinterpret_cast<OpenKey*>(hKey);
    // A root handle passes PathOf but is not in g_open, so closing it succeeds and frees nothing.
    if (g_open.erase(open))
        delete open;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    std::string path;
    if (!PathOf(hKey, path))
        return ERROR_INVALID_HANDLE;
    // Size-only queries pass null data; a buffer needs cbData.
    if (data && !cbData)
        return ERROR_INVALID_PARAMETER;
    // Roots are never in g_keys, so querying a root handle gives ERROR_FILE_NOT_FOUND.
    auto key = g_keys.find(Lower(path));
    if (key == g_keys.end())
        return ERROR_FILE_NOT_FOUND;
    // A null name asks for the default value.
    std::string name = valueName ? valueName : "";
    for (const Value& v : key->second.values) {
        if (!SameName(v.name, name))
            continue;
        if (type)
            *type = v.type;
        DWORD needed = DWORD(v.data.size());
        // Example: a stored "abc" plus its terminator needs 4 bytes; a 3-byte buffer gets
        // ERROR_MORE_DATA with *cbData set to 4 and nothing copied.
        if (data && *cbData < needed) {
            *cbData = needed;
            return ERROR_MORE_DATA;
        }
        if (data && needed)
            std::memcpy(data, v.data.data(), needed);
        if (cbData)
            *cbData = needed;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueEx(HKEY hKey, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD cbData)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    std::string path;
    if (!PathOf(hKey, path))
        return ERROR_INVALID_HANDLE;
    // Roots take no values, and a DWORD must be exactly four bytes.
    if ((!data && cbData) || IsRoot(path) || (type == REG_DWORD && cbData != 4))
        return ERROR_INVALID_PARAMETER;
    Value v { valueName ? valueName : "", type, std::vector<uint8_t>(data, data + cbData) };
    return Commit([&] {
        // Recreates the key and its parents if they were deleted after the handle was opened.
        CreateKeyPath(path);
        auto& values = g_keys[Lower(path)].values;
        auto same = FindValue(values, v.name);
        if (same != values.end())
            *same = v;
        else
            values.push_back(v);
    });
}

LONG RegDeleteValue(HKEY hKey, LPCTSTR valueName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    std::string path;
    if (!PathOf(hKey, path))
        return ERROR_INVALID_HANDLE;
    auto key = g_keys.find(Lower(path));
    if (key == g_keys.end())
        return ERROR_FILE_NOT_FOUND;
    std::string name = valueName ? valueName : "";
    auto& values = key->second.values;
    auto it = FindValue(values, name);
    if (it == values.end())
        return ERROR_FILE_NOT_FOUND;
    // The position is kept as an index for the erase inside Commit.
    size_t index = size_t(it - values.begin());
    return Commit([&] { values.erase(values.begin() + ptrdiff_t(index)); });
}

LONG RegDeleteKey(HKEY hKey, LPCTSTR subKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    std::string base;
    if (!PathOf(hKey, base))
        return ERROR_INVALID_HANDLE;
    std::string path = JoinPath(base, subKey);
    if (IsRoot(path))
        return ERROR_ACCESS_DENIED;
    std::string lower = Lower(path);
    if (!g_keys.count(lower))
        return ERROR_FILE_NOT_FOUND;
    // Example: deleting "A\B" is refused while "a\b\c" exists; the trailing backslash keeps "a\bc"
    // from counting as a subkey.
    for (const auto& [other, key] : g_keys)
        if (other.size() > lower.size() && other.compare(0, lower.size() + 1, lower + "\\") == 0)
            return ERROR_ACCESS_DENIED;
    return Commit([&] { g_keys.erase(lower); });
}

void SetSettingsFile(const CString& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Open handles keep their paths and work against the new file's keys.
    g_file = path.Str();
    g_loaded = false;
    EnsureLoaded();
}

BOOL IsSettingsFileUnreadable()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Loads first, so the answer reflects the current file.
    EnsureLoaded();
    return g_unreadable;
}

CString SettingsFileKeptAside()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    EnsureLoaded();
    return CString(g_keptAside);
}

CString GetSettingsFile()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Reads no file; before the first load it gives the default path.
    return CString(g_file.empty() ? DefaultSettingsFile() : g_file);
}

void SetInstallFolder(const CString& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_installFolder = path.Str();
}

CString GetInstallFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The default is computed again on each call and never stored.
    if (g_installFolder.empty())
        return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/PellmoorTarnwick")
            .toStdString();
    return CString(g_installFolder);
}

BOOL EnsureInstallFolder()
{
    CString folder = GetInstallFolder();
    if (!CreateFolders(folder.GetString()))
        return FALSE;
    HKEY key = nullptr;
    // Registers the folder under the machine root, creating the key if it is missing.
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Halvern\\Pellmoor", 0, nullptr, REG_OPTION_NON_VOLATILE,
            KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return FALSE;
    DWORD size = 0;
    LONG r = ERROR_SUCCESS;
    // Only an absent value is written, so an existing InstallDir is kept even when it names
    // another folder; the size written counts the terminator.
    if (RegQueryValueEx(key, "InstallDir", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        r = RegSetValueEx(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
            DWORD(folder.GetLength() + 1));
    // The handle is closed whether or not the value was written; the result is that of the write.
    RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

/*
 * Reads single source files and searches the program's own folders under the suite's source
 * directory for lines matching a pattern, so tests can check rules over the code.
 * FindInProgramSources returns each match with its path relative to the source root and its line
 * number, and Describe turns such a list into one "file:line: text" line per match for a failure
 * message.
 */
#include "tests/resources/SourceScan.h"
#include "tests/support/SuitePaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// The folders of the program's own code; the framework layer, the tests and
// the tools keep rules of their own.
const char* const kProgramFolders[] = { "app", "codecs", "controls", "device", "devtree", "dialogs", "link",
    "messages", "pages", "stream", "treefile", "treegrid", "viewer", "explorer" };

} // namespace

std::string ReadSourceFile(const std::string& relative)
{
    std::ifstream in(fs::path(suite::SourceDir()) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Folders that are absent are skipped, and only regular .h and .cpp files are read; results follow
// the folder list, then the directory iteration order.
std::vector<SourceLine> FindInProgramSources(const std::regex& pattern, const std::vector<std::string>& skip)
{
    std::vector<SourceLine> found;
    const fs::path root(suite::SourceDir());
    for (const char* folder : kProgramFolders) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            // The relative path uses forward slashes, so entries in `skip` must be written like
            // "app/Main.cpp".
            std::string relative = fs::relative(entry.path(), root).generic_string();
            if (std::find(skip.begin(), skip.end(), relative) != skip.end())
                continue;
            std::ifstream in(entry.path());
            std::string text;
            // Line numbers start at 1, and regex_search matches anywhere in the line, not the
            // whole line.
            for (int n = 1; std::getline(in, text); ++n) {
                if (std::regex_search(text, pattern))
                    found.push_back({ relative, n, text });
            }
        }
    }
    return found;
}

std::string Describe(const std::vector<SourceLine>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l.file + ":" + std::to_string(l.line) + ": " + l.text + "\n";
    return out;
}

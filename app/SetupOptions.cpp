/*
 * Builds the SetupOptions from two sources in order: first the SETUP_ADAPTERS and
 * SETUP_BROADCAST_TARGETS variables, then the command line. The first --adapter or
 * --broadcast-target on the command line discards what the environment gave for that list. Every
 * address is checked strictly, and the first bad one sets the error text and stops parsing,
 * returning whatever was gathered. SetupUsage and HasDisplay are plain lookups that main uses
 * before the application starts.
 */
#include "app/SetupOptions.h"

#include "device/DeviceHelpers.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace
{

// Null text gives an empty list, and empty items are dropped, so "a,,b," yields two items.
std::vector<std::string> SplitList(const char* text)
{
    std::vector<std::string> items;
    if (!text)
        return items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

bool AddAdapter(SetupOptions& options, const std::string& text)
{
    uint32_t address = 0;
    if (!ParseStrictAddress(text.c_str(), &address)) {
        options.error = "Setup: \"" + text + "\" is not an IPv4 address (see --help)";
        return false;
    }
    // Adapters are kept as their text, while targets, below, are kept as the parsed number.
    options.adapters.push_back(text);
    return true;
}

bool AddTarget(SetupOptions& options, const std::string& text)
{
    uint32_t address = 0;
    if (!ParseStrictAddress(text.c_str(), &address)) {
        options.error = "Setup: \"" + text + "\" is not an IPv4 address (see --help)";
        return false;
    }
    options.broadcastTargets.push_back(address);
    return true;
}

} // namespace

const char* SetupUsage()
{
    return "Usage: Setup [options]\n"
           "Finds, lists and configures networked CCTV devices.\n"
           "\n"
           "  --adapter A           discover devices from the local address A only, in place\n"
           "                        of every network adapter (repeatable)\n"
           "  --broadcast-target A  send discovery broadcasts to A in place of\n"
           "                        255.255.255.255 (repeatable)\n"
           "  --help                show this text\n"
           "\n"
           "The environment variables SETUP_ADAPTERS and SETUP_BROADCAST_TARGETS take\n"
           "comma-separated addresses with the same meaning; the command line wins.\n"
           "Example, simulated devices on loopback:\n"
           "  Setup --adapter 127.0.0.1 --broadcast-target 127.255.255.255";
}

SetupOptions ParseSetupOptions(int argc, char** argv)
{
    SetupOptions options;
    // getenv is safe here: the program never changes its environment.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    for (const std::string& item : SplitList(std::getenv("SETUP_ADAPTERS"))) {
        if (!AddAdapter(options, item))
            return options;
    }
    // NOLINTNEXTLINE(concurrency-mt-unsafe): as above
    for (const std::string& item : SplitList(std::getenv("SETUP_BROADCAST_TARGETS"))) {
        if (!AddTarget(options, item))
            return options;
    }
    bool adaptersGiven = false, targetsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help does not stop the scan, so a later bad address still sets the error; main checks
        // help first.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--adapter" || arg == "--broadcast-target") {
            // A flag at the end of argv has no address to take, so it is an error.
            if (i + 1 >= argc) {
                options.error = "Setup: " + arg + " needs an address (see --help)";
                return options;
            }
            const bool adapter = arg == "--adapter";
            if (adapter && !adaptersGiven) {
                options.adapters.clear();
                adaptersGiven = true;
            }
            if (!adapter && !targetsGiven) {
                options.broadcastTargets.clear();
                targetsGiven = true;
            }
            // The ++i consumes the address, so the loop does not read it again as an option.
            if (!(adapter ? AddAdapter(options, argv[++i]) : AddTarget(options, argv[++i])))
                return options;
        } else if (arg.rfind('-', 0) == 0) {
            // Qt's own options (-platform, -style ...) pass through.
            continue;
        }
    }
    return options;
}

bool HasDisplay()
{
    // Any one of the three set to a non-empty value counts; an empty variable counts as unset.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe): no one sets it
        if (value && *value)
            return true;
    }
    return false;
}

// devsim: runs simulated devices for people, beside the Setup program.
#include "sim/CameraStream.h"
#include "sim/ConfigServer.h"
#include "sim/DescriptorLimit.h"
#include "sim/DiscoveryResponder.h"
#include "sim/FaultOption.h"
#include "sim/FtpServer.h"
#include "sim/KelmothServer.h"
#include "sim/RecorderStreams.h"
#include "sim/RegServerUdp.h"
#include "sim/RequestLog.h"
#include "sim/ViewerStreamOption.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{

// As many as the program's "Local Area DVR" lists.
constexpr int kMostDevices = 4096;

// Prints the option list, then the viewer-stream and fault words kept in their own modules, then
// the notes on what a device keeps.
void Usage()
{
    std::fputs("Usage: devsim [options]\n"
               "Runs simulated devices that answer the configuration protocol and discovery.\n"
               "\n"
               "  --address A      bind address of the first device (default 127.0.0.1)\n"
               "  --port P         configuration port (default 8405; 0 picks a free one)\n"
               "  --family F       device family 0 to 4 (default 4, a recorder)\n"
               "  --class C        recorder class 0 to 4 for family 4 (default 2)\n"
               "  --password W     admin password the device starts with (default admin)\n"
               "  --count N        run N devices (up to 4096) on consecutive addresses A, A+1, ...;\n"
               "                   a recorder with video holds 7 file descriptors, one without 3\n"
               "  --discovery-form F  discovery reply 1111 (with the port, default) or 1101\n"
               "  --no-discovery   the devices do not answer discovery on UDP port 8404\n"
               "  --no-video       the devices serve configuration and discovery only: no video, PTZ\n"
               "                   or viewer-client stream (thousands of devices need fewer sockets)\n"
               "  --regserver R    also run a registration server on address R: its UDP role and,\n"
               "                   on FTP port 21, the address lookup of the devices above\n"
               "  --regserver-devices N  devices it lists under the login \"demo\" (default 25)\n"
               "  --regserver-silent  the registration server takes every connection and datagram and\n"
               "                   never answers (FTP: not even its greeting)\n"
               "  --silent-after N the devices answer N configuration requests, then take every later\n"
               "                   one and never answer it, nor carry it out; the port still accepts\n"
               "  --stream-port P  a recorder's live video and PTZ port, its monitor port (default 8001;\n"
               "                   its playback port stays 8105), and a camera's (families 0, 1, 3)\n"
               "                   live video and PTZ port, its HTTP port\n"
               "  --log FILE       write a line to FILE for each request a device receives on its\n"
               "                   configuration, discovery or video ports (the viewer-client and\n"
               "                   registration roles write none): the protocol, where it came in, the\n"
               "                   command code, the body after the 8-byte header in hex (a\n"
               "                   configuration request's starts with its 32-byte credentials) and the\n"
               "                   status answered (\"none\": no answer), e.g.\n"
               "                   discovery 127.0.0.2:8404 command 0101 body 58524f47 status 0000\n"
               "  --random-values S  every setting the devices keep is drawn from a random generator\n"
               "                   seeded with S (1 to 4294967295; device i uses S + i): numbers over\n"
               "                   their whole width, values no list offers, reserved and unknown bits\n"
               "                   set, texts of full length; keys, counts, the cameras, sensors and\n"
               "                   relays it has, its address and the administrator's account stay\n"
               "  --help           show this text\n",
        stdout);
    std::fputs(sim::kViewerStreamHelp, stdout);
    std::fputs(sim::kFaultModesHelp, stdout);
    std::puts(
        "\n"
        "Each device prints its address and port and runs until interrupted. It keeps a clock that\n"
        "follows this machine's in its time zone (Berlin; family 3 New York) with daylight saving,\n"
        "an administrator and the users \"operator\" and \"guard\", cameras that are mostly on and\n"
        "a disk with free space; what a page writes, the next read gives back. Its MAC address and\n"
        "serial number follow from its address and the --port asked for, so that devices of other\n"
        "devsim runs differ from it and it keeps them over restarts: 127.0.0.2 and port 8405 give\n"
        "02:20:d5:00:00:02 and, for a recorder, DVR16E05-000002-8405.\n"
        "Examples: devsim --address 127.0.0.2 --family 4 --password 1234\n"
        "          devsim --address 127.0.0.2 --fault 0104:trickle=2000   (a login that crawls)\n"
        "          devsim --address 127.0.0.2 --fault 010F:reply=1104     (the wrong record)\n"
        "          devsim --address 127.0.0.3 --family 0 --fault 2202:cut=300 (a camera that cuts a frame)");
}

// A dotted IPv4 address, first octet most significant; false when it is none.
bool ParseAddress(const std::string& text, uint32_t* address)
{
    unsigned a, b, c, d;
    char end;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) != 4 || a > 255 || b > 255 || c > 255
        || d > 255)
        return false;
    *address = (a << 24) | (b << 16) | (c << 8) | d;
    return true;
}

// The descriptors `count` devices hold: a listening socket and a stop signal
// for each server, a discovery socket, and some to spare for the process.
rlim_t DescriptorsNeeded(int count, int family, bool video)
{
    // Example: 10 recorders with video have 3 servers each, so they need 10 * (2 * 3 + 1) + 64 =
    // 134 descriptors; without video, 10 * 3 + 64 = 94.
    int servers = 1; // configuration
    if (video)
        servers
            += family == 4 ? 2 : 1; // a recorder's live and playback; a camera's stream or the viewer client
    return rlim_t(count) * rlim_t(2 * servers + 1) + 64;
}

// "02:20:d5:00:00:02", as device lists write a MAC address.
std::string MacText(const sim::DeviceProfile& profile)
{
    // Room for 17 characters and the terminating zero.
    char mac[18];
    std::snprintf(mac, sizeof mac, "%02x:%02x:%02x:%02x:%02x:%02x", profile.mac[0], profile.mac[1],
        profile.mac[2], profile.mac[3], profile.mac[4], profile.mac[5]);
    return mac;
}

} // namespace

// Parses the options, checks their ranges and raises the descriptor limit. For each device it then
// starts the configuration server and, with video, the device's stream servers, and adds the
// device to the discovery responder and the FTP lookup; the shared discovery and registration
// servers start after that loop. A configuration, video, discovery or registration UDP server that
// cannot start ends the program with 1, and bad options end it with 2.
int main(int argc, char** argv)
{
    // The servers run threads of their own: block the stop signals before any of them starts, so
    // that a stop is taken here by sigwait and never lands on a server thread while this one sleeps.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1); // announce (below)
    // Threads inherit the calling thread's mask, so each server thread started later has these
    // signals blocked. sigwait below also needs them blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::string address = "127.0.0.1", password = "admin";
    int port = 8405, family = 4, recorderClass = 2, count = 1;
    int discoveryForm = 0x1111, regServerDevices = 25;
    // -1 means the option was not given: a recorder keeps the monitor port its settings report,
    // and a camera uses 8001.
    int streamPort = -1; // the device's own
    bool discovery = true, video = true, regServerSilent = false;
    // -1 is the default; values below it are rejected after parsing.
    int silentAfter = -1;
    // 0 means not given; the parse below accepts only 1 to 4294967295.
    unsigned long randomValues = 0;
    std::string regServer, logPath;
    struct FaultArg {
        uint16_t command = 0;
        sim::Fault fault;
        std::string text;
    };
    std::vector<FaultArg> faults;
    sim::KelmothStreamOptions viewerStream;
    // Options are read left to right. A repeated option keeps its last value, except --fault,
    // which adds one entry each time.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read that
        // argument as an option.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "devsim: %s needs a value\n", arg.c_str());
                std::exit(2); // NOLINT(concurrency-mt-unsafe): still parsing, no thread runs yet
            }
            return argv[++i];
        };
        // Help ends the program before any other option is checked.
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--address") {
            address = value();
        } else if (arg == "--port") {
            // std::atoi gives 0 for text that is no number, so "--port x" asks for any free port;
            // the range check below sees only the number.
            port = std::atoi(value());
        } else if (arg == "--family") {
            family = std::atoi(value());
        } else if (arg == "--class") {
            recorderClass = std::atoi(value());
        } else if (arg == "--password") {
            password = value();
        } else if (arg == "--discovery-form") {
            // Any text but "1101" selects the 1111 form.
            discoveryForm = std::string(value()) == "1101" ? 0x1101 : 0x1111;
        } else if (arg == "--no-discovery") {
            discovery = false;
        } else if (arg == "--no-video") {
            video = false;
        } else if (arg == "--regserver") {
            regServer = value();
        } else if (arg == "--regserver-silent") {
            regServerSilent = true;
        } else if (arg == "--silent-after") {
            silentAfter = std::atoi(value());
        } else if (arg == "--regserver-devices") {
            regServerDevices = std::atoi(value());
        } else if (arg == "--stream-port") {
            streamPort = std::atoi(value());
        } else if (arg == "--random-values") {
            const char* text = value();
            char* end = nullptr;
            randomValues = std::strtoul(text, &end, 10);
            // Rejects empty text, trailing characters, 0 (which would leave random values off) and
            // values beyond 32 bits.
            if (!*text || *end || randomValues == 0 || randomValues > 0xFFFFFFFFul) {
                std::fprintf(stderr, "devsim: --random-values takes a number from 1 to 4294967295\n");
                return 2;
            }
        } else if (arg == "--count") {
            // The count is checked with the other ranges after the loop: it must be from 1 to
            // kMostDevices.
            count = std::atoi(value());
        } else if (arg == "--log") {
            logPath = value();
        } else if (arg == "--viewer-stream") {
            std::string error;
            if (!sim::ParseViewerStreamOption(value(), &viewerStream, &error)) {
                std::fprintf(stderr, "devsim: --viewer-stream %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--fault") {
            FaultArg f;
            f.text = value();
            std::string error;
            if (!sim::ParseFaultOption(f.text, &f.command, &f.fault, &error)) {
                std::fprintf(stderr, "devsim: --fault %s\n", error.c_str());
                return 2;
            }
            // Kept with their text and applied to every device below.
            faults.push_back(f);
        } else {
            std::fprintf(stderr, "devsim: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    uint32_t first = 0;
    if (family < 0 || family > 4 || silentAfter < -1 || port < 0 || port > 65535 || count < 1
        || count > kMostDevices || streamPort < -1 || streamPort > 65535 || !ParseAddress(address, &first)
        || first > 0xFFFFFFFFu - uint32_t(count - 1)) {
        std::fprintf(stderr, "devsim: a value is out of range (see --help)\n");
        return 2;
    }
    sim::RequestLog requestLog;
    // Opened before any server starts, so the first request already finds the log.
    if (!logPath.empty() && !requestLog.Open(logPath)) {
        std::fprintf(stderr, "devsim: cannot write %s\n", logPath.c_str());
        return 1;
    }
    // nullptr tells each server to log nothing.
    sim::RequestLog* log = logPath.empty() ? nullptr : &requestLog;
    const rlim_t needed = DescriptorsNeeded(count, family, video);
    rlim_t allowed = 0;
    // Raised before the first socket opens. When the limit falls short, allowed reports the most
    // this process may have.
    if (!sim::RaiseDescriptorLimit(needed, &allowed)) {
        std::fprintf(stderr,
            "devsim: %d devices need about %llu file descriptors, more than the %llu this process may "
            "open%s\n",
            count, (unsigned long long)needed, (unsigned long long)allowed,
            video ? " (--no-video needs fewer)" : "");
        return 1;
    }

    // These owners keep each server alive until main returns.
    std::vector<std::unique_ptr<sim::ConfigServer>> devices;
    std::vector<std::unique_ptr<sim::RecorderStreams>> streams;
    std::vector<std::unique_ptr<sim::CameraStream>> cameras;
    sim::DiscoveryResponder responder;
    sim::FtpServer lookup;
    std::vector<std::unique_ptr<sim::KelmothServer>> viewerServers;
    // Each pass makes one device and starts its servers, in address order.
    for (int i = 0; i < count; ++i) {
        sim::DeviceProfile profile = sim::MakeProfile(static_cast<uint32_t>(family), recorderClass);
        profile.password = password;
        profile.address = first + uint32_t(i);
        const std::string at = sim::DottedAddress(profile.address);
        // Every device asks for the same port; the devices differ by address.
        profile.configPort = static_cast<uint32_t>(port);
        // A reboot takes a few seconds, as on a real device.
        profile.rebootMs = 5000;
        // Device i uses S + i cut to 32 bits. A sum that wraps to 0 becomes 1, since 0 would leave
        // random values off: S = 4294967295 gives device 1 the seed 1.
        if (randomValues)
            profile.randomValues
                = uint32_t(randomValues + unsigned(i)) ? uint32_t(randomValues + unsigned(i)) : 1;
        // The identity comes from the port asked, not the one bound, so --port 0 gives the same
        // MAC and serial on every run.
        sim::SetIdentity(profile, profile.address, uint16_t(port));
        auto device = std::make_unique<sim::ConfigServer>(profile);
        device->SetRequestLog(log);
        for (const FaultArg& f : faults)
            device->SetFault(f.command, f.fault);
        device->SetSilentAfter(silentAfter);
        // Returning here destroys the devices started so far.
        if (!device->Start(at, static_cast<uint16_t>(port))) {
            std::fprintf(stderr, "devsim: cannot listen on %s:%d\n", at.c_str(), port);
            return 1;
        }
        // Prints the port the server reports after starting, rather than the one asked.
        std::printf("device %s (serial %s, MAC %s, family %d) at %s:%u\n", profile.model.c_str(),
            profile.serial.c_str(), MacText(profile).c_str(), family, at.c_str(), device->Port());
        devices.push_back(std::move(device));
        // Only recorders (family 4) get the live and playback servers.
        if (video && family == 4) {
            // The recorder's video: a moving test card on every channel, live
            // on its monitor port and recorded on its playback port.
            sim::SettingsStore& settings = devices.back()->Store();
            // The settings reference stays valid because devices owns the device until main
            // returns.
            if (streamPort >= 0) {
                sim::RecorderPorts ports = sim::ReportedPorts(settings);
                ports.monitor = uint32_t(streamPort);
                // Written into the settings before the streams are made from them, so the device
                // reports the same monitor port that the failure message below reads back.
                sim::StorePorts(settings, ports);
            }
            auto stream = std::make_unique<sim::RecorderStreams>(settings);
            stream->Live().SetRequestLog(log);
            stream->Playback().SetRequestLog(log);
            // Its streams fail as its configuration port does (2203: every frame message).
            for (const FaultArg& f : faults) {
                stream->Live().SetFault(f.command, f.fault);
                stream->Playback().SetFault(f.command, f.fault);
            }
            if (!stream->Start(at)) {
                const sim::RecorderPorts ports = sim::ReportedPorts(settings);
                std::fprintf(stderr, "devsim: cannot listen on %s:%u and %u for the video\n", at.c_str(),
                    ports.monitor, ports.playback);
                return 1;
            }
            std::printf("  its live video and PTZ at %s:%u (monitor port), playback at %s:%u\n", at.c_str(),
                stream->Live().Port(), at.c_str(), stream->Playback().Port());
            streams.push_back(std::move(stream));
        }
        // Families 0, 1 and 3 get one stream server; family 2 gets the viewer-client server below.
        if (video && (family == 0 || family == 1 || family == 3)) {
            // The camera's live video, a moving test pattern, and its PTZ.
            auto camera = std::make_unique<sim::CameraStream>(profile);
            // Its picture follows the picture values the device's settings show.
            camera->FollowPicture(&devices.back()->Store());
            for (const FaultArg& f : faults)
                camera->SetFault(f.command, f.fault);
            camera->SetRequestLog(log);
            // A camera without --stream-port listens on 8001.
            const uint16_t cameraPort = streamPort >= 0 ? uint16_t(streamPort) : uint16_t(8001);
            if (!camera->Start(at, cameraPort)) {
                std::fprintf(
                    stderr, "devsim: cannot listen on %s:%u for the stream\n", at.c_str(), cameraPort);
                return 1;
            }
            std::printf("  its live video and PTZ at %s:%u\n", at.c_str(), camera->Port());
            cameras.push_back(std::move(camera));
        }
        // Streaming servers also serve the viewer client, on port 8081.
        if (video && family == 2) {
            auto viewerServer = std::make_unique<sim::KelmothServer>(profile);
            // Every streaming server gets the same parsed --viewer-stream options.
            viewerServer->stream = viewerStream;
            viewerServer->FollowSettings(&devices.back()->Store());
            // A failure here only skips the printed line; the server is still kept and the program
            // runs on.
            if (viewerServer->Start(at, sim::kKelmothPort))
                std::printf("  viewer-client stream at %s:%u\n", at.c_str(), viewerServer->Port());
            viewerServers.push_back(std::move(viewerServer));
        }
        sim::DiscoveryDevice answering;
        answering.profile = profile;
        // Discovery announces the port the configuration server reports, not profile.configPort,
        // which keeps the port asked.
        answering.profile.configPort = devices.back()->Port();
        answering.settings = &devices.back()->Store();
        // The form chosen by --discovery-form: 0x1101 or 0x1111.
        answering.replyCommand = static_cast<uint16_t>(discoveryForm);
        responder.AddDevice(answering);
        sim::RegisteredDevice registered;
        // The lookup lists each device by its title, model, serial, MAC and dotted address.
        registered.name = profile.title;
        registered.model = profile.model;
        registered.key32 = profile.serial;
        registered.mac = MacText(profile);
        registered.address = at;
        lookup.AddDevice(registered);
    }
    for (const FaultArg& f : faults)
        std::printf("each device misbehaves: %s\n", f.text.c_str());
    // Set even with --no-discovery, in which case the responder never starts.
    responder.SetRequestLog(log);
    if (discovery && !responder.Start()) {
        std::fprintf(stderr, "devsim: cannot bind UDP port %u for discovery\n", sim::kDiscoveryPort);
        return 1;
    }
    if (discovery)
        std::printf(
            "discovery on UDP port %u (reply 0x%04X)\n", sim::kDiscoveryPort, unsigned(discoveryForm));
    sim::RegServerUdp registration;
    // Both halves of the registration server share the silent setting, even when no registration
    // server runs.
    registration.SetSilent(regServerSilent);
    lookup.silent = regServerSilent;
    if (!regServer.empty()) {
        // The UDP role lists --regserver-devices made-up devices under "demo"; these are separate
        // from the simulated devices above, which only the FTP lookup lists.
        for (int i = 0; i < regServerDevices; ++i)
            registration.AddDevice(sim::MakeRegisteredDevice("demo", i));
        if (!registration.Start(regServer)) {
            std::fprintf(stderr, "devsim: cannot bind %s:%u for the registration server\n", regServer.c_str(),
                sim::kRegServerUdpPort);
            return 1;
        }
        std::printf("registration server on %s UDP port %u, %d devices under \"demo\"\n", regServer.c_str(),
            registration.Port(), regServerDevices);
        // A failure on port 21 is only a warning; the UDP role keeps running.
        if (lookup.Start(regServer, 21))
            std::printf(
                "registration server on %s FTP port 21, looking up the devices above\n", regServer.c_str());
        else
            std::fprintf(
                stderr, "devsim: cannot listen on %s:21 for the address lookup\n", regServer.c_str());
    }
    // Flushed so that a program reading the output through a pipe, where stdout is fully buffered,
    // sees every line before the first signal arrives.
    std::fflush(stdout);
    // SIGUSR1: every device answers again each program that searched, as a
    // late reply comes (tests send it after a program merged its tree).
    for (;;) {
        int signal = 0;
        // Waits for one of the blocked signals. SIGINT or SIGTERM returns 0, which destroys every
        // server in the reverse order of its declaration.
        sigwait(&stopSignals, &signal);
        // SIGUSR1 is the only signal that keeps the loop going.
        if (signal != SIGUSR1)
            return 0;
        // Prints the count that Announce gives back, then flushes so a waiting reader sees it.
        std::printf("announced: %zu replies\n", responder.Announce());
        std::fflush(stdout);
    }
}

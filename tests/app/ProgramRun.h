// What the tests of the programs run as processes share: their environment
// and start, whether a program has taken over SIGTERM yet, the files a
// folder holds, and the large trees they start on.
#pragma once

#include "sim/DiscoveryResponder.h"
#include "tests/devtree/TreeFileFixtures.h"
#include "tests/support/SuitePaths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// One of the suite's programs, beside the test program in the build.
inline std::string SuiteProgram(const char* name)
{
    return suite::ProgramDir() + "/" + name;
}

// Whether the process catches SIGTERM, as /proc shows its signal masks:
// before, it has not begun and ends as any program does.
inline bool CatchesTerm(int64_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::strtoull(line.c_str() + 7, nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// The names in a folder (none when it is not there).
inline std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// The environment of a program run as a process: its settings under
// `config`, its install folder under `data`, no screen.
inline QProcessEnvironment ProgramEnvironment(const std::string& config, const std::string& data)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    env.insert("XDG_DATA_HOME", QString::fromStdString(data));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Starts `program` in `folder` with discovery on loopback and waits until it
// can take a signal; false when it did not start.
inline bool StartProgram(
    QProcess& run, const std::string& program, const QProcessEnvironment& env, const std::string& folder)
{
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(QString::fromStdString(folder));
    run.start(QString::fromStdString(program),
        { "--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255" });
    if (!run.waitForStarted(10000))
        return false;
    for (int waited = 0; waited < 10000 && !CatchesTerm(run.processId()); waited += 10)
        QThread::msleep(10);
    return true;
}

// Device `n` of a large tree: `name` and `serial` numbered, a MAC of its own
// (`tag` in its fourth byte tells the trees of two tests apart), at
// `first` + n, except that device 0 is at `answering`.
inline fixture::Device NumberedDevice(uint32_t n, const std::string& name, const std::string& serial,
    uint32_t first, uint32_t answering, uint8_t tag = 0)
{
    fixture::Device d;
    d.id = n + 1;
    d.name = name + std::to_string(n);
    d.ip = n == 0 ? answering : first + n;
    d.mac[0] = 0x02;
    d.mac[3] = tag;
    d.mac[4] = uint8_t(n >> 8);
    d.mac[5] = uint8_t(n);
    d.serial = serial + std::to_string(n);
    d.config = d.http = d.stream = 8405;
    return d;
}

// The simulated recorder of a saved device, answering discovery at its
// address from another configuration port: a program that hears it saves
// the whole tree.
inline sim::DiscoveryDevice AnsweringRecorder(const fixture::Device& saved, uint16_t port)
{
    sim::DiscoveryDevice device;
    device.profile = sim::MakeProfile(4);
    device.profile.address = saved.ip;
    std::copy(std::begin(saved.mac), std::end(saved.mac), device.profile.mac);
    device.profile.serial = saved.serial;
    device.profile.configPort = port;
    return device;
}

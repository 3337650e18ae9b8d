// The floor of the discovery benchmark: a plain Qt program doing Setup's
// work of discovery. It broadcasts the same discovery request, reads every
// reply waiting when its socket wakes it, adds a row per new address under
// "Local Area DVR" in a QTreeWidget that it sorts every 200 ms, and prints
// the same lines as large_site_setup (see there).
#include "bench/ProcessMeasures.h"
#include "link/ConfigCodec.h"
#include "link/DiscoveryOvel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <unordered_map>

// Measures how quickly a bare Qt tree lists the recorders that answer one discovery broadcast, and
// how busy the program stays afterwards. The arguments set the number of rows to wait for and two
// time limits. Each reply that arrives on the socket adds one row per new IPv4 sender under the
// local branch, and a 200 ms timer re-sorts that branch. A 5 ms poll timer measures stalls in the
// event loop and decides when to print. It first waits for enough rows or for the give-up limit,
// then prints the listing line and resets the clock, CPU time, paint count and longest stall;
// after the idle period it prints the idle and block lines and exits.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    size_t recorders = 0;
    int idleSeconds = 10, giveUpSeconds = 60;
    // Flags are read in pairs, so a flag in last position has no value and is ignored. strtol
    // gives 0 for a non-number, so "--recorders x" ends the wait on the first poll.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (arg == "--recorders")
            recorders = size_t(value);
        else if (arg == "--idle")
            idleSeconds = int(value);
        else if (arg == "--give-up")
            giveUpSeconds = int(value);
    }
    QWidget frame;
    frame.resize(800, 600);
    QTreeWidget tree(&frame);
    tree.setHeaderHidden(true);
    tree.resize(240, 600);
    new QTreeWidgetItem(&tree, QStringList(QStringLiteral("My DVR")));
    auto* local = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Local Area DVR")));
    local->setExpanded(true);
    frame.show();
    PaintCounter paints;
    tree.viewport()->installEventFilter(&paints);

    QUdpSocket socket;
    // Binding to port 0 lets the system pick a free port, and the replies to the broadcast come
    // back to it.
    if (!socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0)) {
        std::puts("failed");
        return 1;
    }
    // As large a queue as Setup's discovery socket asks for.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096 * 1280);
    std::unordered_map<quint32, QTreeWidgetItem*> rows;
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            const QByteArray bytes = datagram.data();
            // Only replies from the discovery port with at least two bytes count; the content is
            // not parsed beyond its size.
            if (datagram.senderPort() != DISCOVERY_PORT || bytes.size() < 2)
                continue;
            const quint32 address = datagram.senderAddress().toIPv4Address();
            // Keying the map by IPv4 address keeps a recorder that answers twice to a single row.
            if (rows.count(address))
                continue;
            auto* row = new QTreeWidgetItem(local, QStringList(datagram.senderAddress().toString()));
            rows.emplace(address, row);
        }
    });
    QTimer sort;
    // Sorting on a timer rather than on each new row limits a burst of replies to one sort per 200
    // ms.
    QObject::connect(&sort, &QTimer::timeout, [&] { local->sortChildren(0, Qt::AscendingOrder); });
    sort.start(200);

    ConfigRequest request;
    // Zeroing first leaves every parameter byte after the four-byte magic at zero.
    std::memset(&request, 0, sizeof request);
    request.command = CMD_DISCOVER;
    request.length = 4;
    const uint32_t magic = DISCOVERY_MAGIC;
    std::memcpy(request.params, &magic, sizeof magic);
    uint8_t bytes[64];
    uint32_t pos = 0;
    const uint32_t size = EncodeConfigRequest(bytes, sizeof bytes, &pos, &request, 4, 0);

    QElapsedTimer wall, beat;
    wall.start();
    beat.start();
    double cpu = CpuMs();
    socket.writeDatagram(reinterpret_cast<const char*>(bytes), qint64(size),
        QHostAddress(QStringLiteral("127.255.255.255")), DISCOVERY_PORT);
    bool listed = false;
    qint64 longest = 0;
    constexpr int kPollMs = 5;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Each turn is due kPollMs after the last, so any excess is time the loop spent elsewhere:
        // a restart of 37 ms records a 32 ms stall.
        longest = std::max(longest, beat.restart() - kPollMs);
        if (!listed) {
            if (rows.size() < recorders && wall.elapsed() < giveUpSeconds * 1000)
                return;
            listed = true;
            std::printf("listed %lld %.1f %ld %zu\n", static_cast<long long>(wall.elapsed()), CpuMs() - cpu,
                paints.paints, rows.size());
            std::fflush(stdout);
            // Restarting the clock and baselines here makes the idle line cover only the seconds
            // after listing.
            wall.restart();
            cpu = CpuMs();
            paints.paints = 0;
            longest = 0;
            return;
        }
        if (wall.elapsed() < idleSeconds * 1000)
            return;
        std::printf("idle %d %.1f %ld\nblock %lld\n", idleSeconds, CpuMs() - cpu, paints.paints,
            static_cast<long long>(longest));
        std::fflush(stdout);
        // _exit ends the process at once, without unwinding the widgets or the event loop.
        _exit(0);
    });
    poll.start(kPollMs);
    return app.exec();
}

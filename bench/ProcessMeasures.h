// What the large-site programs measure of themselves: the CPU time the
// process has used and the paints its windows received.
#pragma once

#include <QEvent>
#include <QObject>

#include <ctime>

inline double CpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Installed on the application, it counts every paint of every window.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
};

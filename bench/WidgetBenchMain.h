// The main of the benchmarks that paint Setup's windows: a Qt application
// on the offscreen platform (unless another is asked for) with Setup's
// resources, then the benchmarks.
#pragma once

#include "tests/pages/SetupTestResources.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int RunWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseSetupResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

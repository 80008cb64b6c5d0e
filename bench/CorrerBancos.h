#pragma once
// What every benchmark program does around its benchmarks: offscreen unless a platform is set,
// C numbers for the benchmark library's output, the program's own locale for what it formats.
// `registrar` adds benchmarks made at run time; `soltar` lets go of what the benchmarks kept
// (windows, files, connections) while the application still lives.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <clocale>
#include <functional>

template <class Aplicacion = QApplication>
int CorrerBancos(int argc, char** argv, const std::function<void()>& registrar = {},
                 const std::function<void()>& soltar = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacion app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (registrar) registrar();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (soltar) soltar();
    return 0;
}

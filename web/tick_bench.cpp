// The clock tick in WebAssembly on the native benchmark's two workloads, so
// that a browser's rate can be set against the native one.
#include <emscripten/emscripten.h>

#include <chrono>

#include "workloads.h"

extern "C" EMSCRIPTEN_KEEPALIVE double zynt_ticks_per_second(int exchange, double seconds) {
    zynt::NullUi ui;
    zynt::Machine m(ui);
    (exchange ? zynt::LoadLinkWork : zynt::LoadOrdinaryWork)(m);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double ticks = 0;
    double elapsed = 0;
    do {
        for (int i = 0; i < 10000; ++i) zynt::TickOrRestart(m);
        ticks += 10000;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    return ticks / elapsed;
}

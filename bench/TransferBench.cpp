// Full read and full write of the mouse's memory against the virtual mouse with real waits. Reports the
// wall time against the floor the protocol's own waits set (counter "vs_floor"; 1.00 would be no cost
// beyond the waits).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "config/FactoryImages.h"
#include "device/CommandProtocol.h"
#include "device/MouseTransactions.h"
#include "device/VirtualTransport.h"

namespace {

using namespace kqm;

/// Sleeps for real and adds up what it was asked to sleep.
class MeasuringSleeper final : public device::Sleeper {
public:
    void sleep(std::chrono::milliseconds duration) override {
        total += duration;
        real.sleep(duration);
    }
    std::chrono::milliseconds total{};
    device::RealSleeper real;
};

template <typename Operation>
void runTransfer(benchmark::State& state, Operation operation) {
    auto mouse = std::make_shared<device::VirtualMouse>(config::factoryImage(1));
    device::VirtualTransport transport;
    transport.addMouse(mouse);
    device::MouseLink link(transport);
    if (!link.openMouse()) {
        state.SkipWithError("the virtual mouse was not found");
        return;
    }
    MeasuringSleeper sleeper;
    device::CommandProtocol protocol(link, sleeper);
    device::MouseTransactions transactions(protocol);
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        operation(transactions);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double floor = std::chrono::duration<double>(sleeper.total).count();
    state.counters["floor_ms"] = floor * 1000.0 / static_cast<double>(state.iterations());
    state.counters["vs_floor"] = wall / floor;
}

void FullRead(benchmark::State& state) {
    runTransfer(state, [](device::MouseTransactions& t) {
        config::DeviceImage image{};
        const auto info = t.readDevInfo(config::expectedIds(), {});
        if (info.outcome != device::DevInfoOutcome::Accepted || !t.readAll(image)) std::abort();
        benchmark::DoNotOptimize(image);
    });
}

void FullWrite(benchmark::State& state) {
    const auto image = config::factoryImage(2);
    runTransfer(state, [&](device::MouseTransactions& t) { benchmark::DoNotOptimize(t.writeImage(image)); });
}

BENCHMARK(FullRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(FullWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Dispatch of a signal whose listeners do not change.
#include <benchmark/benchmark.h>
#include <vector>
#include "ecs/signals/Signal1.h"
#include "lang/Object.h"

namespace {

struct Receiver : lang::Object {
    double total = 0;
    void receive(double time) { total += time; }
};

void dispatchSignal1(benchmark::State& state) {
    using Signal = ecs::signals::Signal1<double>;
    Signal signal;
    // Owns the receivers while the signal's listeners are bound to bare pointers. Growing the
    // vector moves the Refs and not the objects, so those pointers stay valid.
    std::vector<lang::Ref<Receiver>> receivers;
    for (int i = 0; i < state.range(0); ++i) {
        receivers.push_back(lang::make<Receiver>());
        signal.add(Signal::Listener::bind<&Receiver::receive>(receivers.back().get()));
    }
    for (auto _ : state) {
        signal.dispatch(0.016);
    }
    // Reads the first receiver, so the argument must be at least 1.
    benchmark::DoNotOptimize(receivers[0]->total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(dispatchSignal1)->Arg(1)->Arg(4)->Arg(16);

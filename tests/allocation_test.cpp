// Counts every allocation through the global operator new, so this test runs
// as its own program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "run_history.h"
#include "workloads.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

bool overAligned(std::size_t alignment) {
    return alignment > alignof(std::max_align_t);
}

// Windows has no aligned_alloc, and its aligned blocks need their own free.
#ifdef _WIN32
void* alignedAlloc(std::size_t alignment, std::size_t size) {
    return _aligned_malloc(size, alignment);
}
void alignedFree(void* p) {
    _aligned_free(p);
}
#else
void* alignedAlloc(std::size_t alignment, std::size_t size) {
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void alignedFree(void* p) {
    std::free(p);
}
#endif

void* allocate(std::size_t size, std::size_t alignment = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = overAligned(alignment) ? alignedAlloc(alignment, size) : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateNothrow(std::size_t size, std::size_t alignment = 0) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void release(void* p, std::align_val_t alignment) {
    overAligned(static_cast<std::size_t>(alignment)) ? alignedFree(p) : std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNothrow(size);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateNothrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateNothrow(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t a) noexcept {
    release(p, a);
}
void operator delete[](void* p, std::align_val_t a) noexcept {
    release(p, a);
}
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
    release(p, a);
}
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept {
    release(p, a);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace zynt {
namespace {

// Allocations made by count calls of tick in a run that is already under way.
template <typename TickFn>
std::size_t allocationsOver(int count, TickFn tick) {
    for (int i = 0; i < 2000; ++i) tick();
    const std::size_t before = g_allocations.load();
    for (int i = 0; i < count; ++i) tick();
    return g_allocations.load() - before;
}

std::size_t allocationsOver(Machine& m, int count) {
    return allocationsOver(count, [&m] { TickOrRestart(m); });
}

// The same with the run record kept around every tick.
std::size_t recordedAllocationsOver(Machine& m, int count) {
    RecordedRun run(m);
    return allocationsOver(count, [&run] { run.tickOrRestart(); });
}

TEST(Allocation, CounterSeesAllocations) {
    const std::size_t before = g_allocations.load();
    auto text = std::make_unique<std::string>(100, 'x');
    ASSERT_EQ(text->size(), 100u);
    EXPECT_GE(g_allocations.load() - before, 2u);
}

TEST(Allocation, NoneInTicksOfOrdinaryCommands) {
    NullUi ui;
    Machine m(ui);
    LoadOrdinaryWork(m);
    ASSERT_EQ(m.ErrorText, "");
    EXPECT_EQ(allocationsOver(m, 100000), 0u);
    EXPECT_GT(m.CommandCount[9], 100000 - kMaxCommands * 2);
}

TEST(Allocation, NoneInTicksOfLinkExchanges) {
    NullUi ui;
    Machine m(ui);
    LoadLinkWork(m);
    ASSERT_EQ(m.ErrorText, "");
    EXPECT_EQ(allocationsOver(m, 100000), 0u);
    EXPECT_GT(m.CommandCount[0], 100000 / 4);
    EXPECT_GT(m.CommandCount[9], 100000 / 40);
}

TEST(Allocation, NoneInRecordedTicks) {
    for (void (*load)(Machine&) : {LoadOrdinaryWork, LoadLinkWork}) {
        NullUi ui;
        Machine m(ui);
        load(m);
        ASSERT_EQ(m.ErrorText, "");
        EXPECT_EQ(recordedAllocationsOver(m, 100000), 0u);
        EXPECT_GT(m.CommandCount[0], 100000 / 4);
    }
}

}  // namespace
}  // namespace zynt

// Counts every allocation through the global operator new, and where the C
// library tells a block's size the bytes held and their peak, so this test
// runs as its own program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "editor_document.h"
#include "program_analysis.h"
#include "run_history.h"
#include "workloads.h"

namespace {

std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

#if defined(__GLIBC__)
constexpr bool kSizesKnown = true;
std::size_t blockSize(void* p) {
    return p ? malloc_usable_size(p) : 0;
}
#else
constexpr bool kSizesKnown = false;
std::size_t blockSize(void*) {
    return 0;
}
#endif

void held(void* p) {
    const std::size_t now = g_held.fetch_add(blockSize(p), std::memory_order_relaxed) + blockSize(p);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void freed(void* p) {
    g_held.fetch_sub(blockSize(p), std::memory_order_relaxed);
    std::free(p);
}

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
    freed(p);
}
#endif

void* allocate(std::size_t size, std::size_t alignment = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = overAligned(alignment) ? alignedAlloc(alignment, size) : std::malloc(size);
    if (!p) throw std::bad_alloc();
    held(p);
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
    overAligned(static_cast<std::size_t>(alignment)) ? alignedFree(p) : freed(p);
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
    freed(p);
}
void operator delete[](void* p) noexcept {
    freed(p);
}
void operator delete(void* p, std::size_t) noexcept {
    freed(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    freed(p);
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
    freed(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    freed(p);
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

// A big file opened in an editor is held about four times over: its bytes,
// its text, where its lines start and what each line is, with no second
// copy of any of them on the way and nothing kept a line beyond the
// commands a unit can hold.
TEST(Allocation, ABigFileOpenedInTheEditorIsHeldAFewTimesItsSize) {
    if (!kSizesKnown) GTEST_SKIP() << "the C library does not tell the size of a block";
    std::string bytes = ">P1\r\n";
    for (int i = 0; i < 1'100'000; ++i) bytes += "1\r\n";
    const std::size_t size = bytes.size();
    EditorDocument doc;
    ProgramAnalysis analysis;
    const std::size_t before = g_held.load();
    g_peak.store(before);
    ProgramText text = doc.open("big.zy", std::move(bytes));
    analysis.setText(std::move(text.text));
    const double peak = static_cast<double>(g_peak.load() - before);
    EXPECT_LT(peak, 5.0 * static_cast<double>(size)) << peak / static_cast<double>(size) << " times";
    // Past 2^20 commands under one header the margin still tells the address.
    EXPECT_EQ(analysis.line(1'100'000).address, 1'099'999);
    EXPECT_EQ(PlacementText(analysis.line(1'100'000)), "ПУ1 · 1099999");
    EXPECT_FALSE(doc.isModified(analysis.allText()));
}

}  // namespace
}  // namespace zynt

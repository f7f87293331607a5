/*
 * Installs replacement callbacks for message boxes and available memory, checks that calls reach
 * them, then passes an empty function to go back to the default, so no later call runs a lambda
 * whose captured locals are gone.
 */
#include "platform/Hooks.h"
#include "platform/Cpu.h"
#include "platform/SystemMemory.h"

#include <gtest/gtest.h>

TEST(Hooks, MessageBoxGoesThroughTheInstalledHook) {
    std::string seen;
    SetMessageBoxHook([&](const std::string& text, UINT flags) {
        seen = text;
        // The low four bits hold the button set, so icon flags cannot upset the comparison.
        return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDYES);
    EXPECT_EQ(seen, "Save changes?");
    SetMessageBoxHook({});
    EXPECT_EQ(AfxMessageBox("headless", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("headless"), IDOK);
}

TEST(Cpu, MmxOnX86) {
#if defined(__x86_64__)
    EXPECT_TRUE(CpuHasMmx());
#endif
}

TEST(SystemMemory, TheSystemAnswersUntilAHookDoes) {
    // Every machine that runs the suite has some memory to spare and tells how much.
    const uint64_t system = GetAvailableMemory();
    EXPECT_GT(system, uint64_t(1) << 20);
    // 12345 lies below the floor of 1048576, so the last check fails if the hook stays installed.
    SetAvailableMemoryHook([] { return uint64_t(12345); });
    EXPECT_EQ(GetAvailableMemory(), 12345u);
    SetAvailableMemoryHook({});
    EXPECT_GT(GetAvailableMemory(), uint64_t(1) << 20);
}

#include "platform/Hooks.h"
#include "platform/Cpu.h"

#include <gtest/gtest.h>

TEST(Hooks, MessageBoxGoesThroughTheInstalledHook) {
    std::string seen;
    SetMessageBoxHook([&](const std::string& text, UINT flags) {
        seen = text;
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

/*
 * Only 32-bit x86 builds ask the processor at run time.
 */
#include "platform/Cpu.h"

bool CpuHasMmx() {
#if defined(__x86_64__) || defined(_M_X64)
    return true;
#elif defined(__i386__)
    return __builtin_cpu_supports("mmx");
#else
    return false;
#endif
}

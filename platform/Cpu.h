// Processor feature tests.
#pragma once

// True when the processor runs the MMX integer instructions (always on x86-64); the pixel
// routines with an MMX variant use it then.
bool CpuHasMmx();

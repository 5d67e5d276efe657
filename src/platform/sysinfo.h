#pragma once
#include <cstdint>
#include <string>

// The local date and time now in a strftime format ("%Y-%m-%d %H:%M:%S").
std::string LocalTimeText(const char* format);

// Milliseconds from a steady clock, wrapping at 32 bits like the system tick count.
uint32_t TickCount();

struct MemoryStatus {
    int64_t totalPhysicalKB = 0;
    int64_t availablePhysicalKB = 0;
    int64_t availableSwapKB = 0;
};
// Read from the kernel's memory report; zeros when it cannot be read.
MemoryStatus ReadMemoryStatus();
// Resident set size of this process in KB, 0 when unknown.
int64_t ResidentKB();

/*
 * Gives small facts about the running system: local time as formatted text, a millisecond tick
 * from the steady clock, and memory figures parsed from kilobyte fields in the kernel's reports
 * under /proc.
 */
#include "platform/sysinfo.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // strftime returns 0 when the text does not fit in 64 bytes, so an overlong result gives an
    // empty string.
    return std::strftime(buf, sizeof buf, format, &local) ? std::string(buf) : std::string();
}

uint32_t TickCount() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Only the low 32 bits are kept, so the tick wraps after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(ms);
}

namespace {
int64_t ReadKbField(const char* file, const std::string& field) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) {
            std::istringstream ss(line.substr(field.size()));
            int64_t v = 0;
            ss >> v;
            return v;
        }
    }
    // An unreadable file or a field that is not found gives 0.
    return 0;
}
}  // namespace

MemoryStatus ReadMemoryStatus() {
    MemoryStatus m;
    m.totalPhysicalKB = ReadKbField("/proc/meminfo", "MemTotal:");
    m.availablePhysicalKB = ReadKbField("/proc/meminfo", "MemAvailable:");
    m.availableSwapKB = ReadKbField("/proc/meminfo", "SwapFree:");
    return m;
}

int64_t ResidentKB() { return ReadKbField("/proc/self/status", "VmRSS:"); }

// What the process holds: resident memory as the kernel counts it, and the host's objects.
#pragma once

struct MemoryUse {
    long residentBytes; // from /proc/self/statm
    long hostObjects;   // maxhost_live_object_count()
};

MemoryUse MeasureMemory();

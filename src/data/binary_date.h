#pragma once

#include <cstdint>

class LocalClock;

/// The 64-bit binary form of a local date and time: bit 63 set and bit 62 clear mark a local
/// value; bits 0 to 61 hold the UTC instant of the local reading in ticks, 2^62 added when that
/// instant is negative. As a signed integer the value is therefore negative.
int64_t ToLocalBinary(int64_t localTicks, const LocalClock& clock);

/// The local clock reading of a binary local date: the UTC ticks (2^62 taken off when they lie
/// within a day of 2^62) plus the local UTC offset at that instant.
int64_t FromLocalBinary(int64_t binary, const LocalClock& clock);

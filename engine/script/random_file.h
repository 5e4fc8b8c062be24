#pragma once
// random.dat of the course folder: 16-bit little-endian slots, slot k at byte
// 2k, keeping the last value that rand( drew for each purpose across runs.

class TScrnWindow;

inline constexpr int kRandomSlots = 65536;

// 0 when the slot cannot be read (missing file, beyond its end, outside 0..65535).
int ReadRandomSlot(TScrnWindow& screen, int slot);
// Stores the low 16 bits; a slot outside 0..65535 is not written.
void WriteRandomSlot(TScrnWindow& screen, int slot, int value);

#pragma once
// The seven display colours that the screen's drawing and pixel tests compare
// with, as the display actually produces them (0x00RRGGBB, as surfaces hold them); 0 until sampled.
#include <cstdint>
#include <functional>

extern uint32_t ColorBlack;
extern uint32_t ColorGray;
extern uint32_t ColorLtGray;
extern uint32_t ColorWhite;
extern uint32_t ColorYellow;
extern uint32_t ColorRed;
extern uint32_t ColorNavy;

// Reads the seven colours from the 4×4 bitmap of the 16 standard colours as the
// display shows it; pixel gives the colour at (x, y) of that bitmap.
void SampleDisplayColors(const std::function<uint32_t(int x, int y)>& pixel);

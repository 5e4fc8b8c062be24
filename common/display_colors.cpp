/*
 * Defines the shared colour globals and refills them together, each from its own fixed bitmap
 * cell; sampling must precede drawing that reads them.
 */
#include "common/display_colors.h"

uint32_t ColorBlack = 0;
uint32_t ColorGray = 0;
uint32_t ColorLtGray = 0;
uint32_t ColorWhite = 0;
uint32_t ColorYellow = 0;
uint32_t ColorRed = 0;
uint32_t ColorNavy = 0;

void SampleDisplayColors(const std::function<uint32_t(int x, int y)>& pixel) {
  ColorBlack = pixel(0, 0);
  ColorGray = pixel(3, 1);
  ColorLtGray = pixel(0, 2);
  ColorWhite = pixel(3, 3);
  ColorYellow = pixel(3, 2);
  ColorRed = pixel(1, 2);
  ColorNavy = pixel(0, 1);
}

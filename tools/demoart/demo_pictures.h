#pragma once
// The pictures and sounds of the demo course: simulated screens of a small
// text editor, drawn here so that the course carries no foreign artwork.
#include <string>

namespace demoart {

// Writes every picture (.bmp) and sound (.wav) into folder (a host path, made
// when missing); false with a reason in error when a file cannot be written.
bool WriteDemoArt(const std::string& folder, std::string* error);

}  // namespace demoart

#pragma once
// The shared string helpers. AtoiN, SubStr, AddPath and FindSubStr return their
// text in the one static ResultBuffer: a result stays valid only until the next
// call of any of the four, so a caller that keeps it copies it at once.
#include <cstddef>

inline constexpr size_t kResultBufferSize = 1024;
extern char ResultBuffer[kResultBufferSize];

// The value of the first n characters (leading blanks, one sign, digits).
int AtoiN(const char* text, int n);
// At most length characters of text from start (start is clamped to the text).
char* SubStr(const char* text, int start, int length);
// Folder and file name glued together; nothing is inserted between them.
char* AddPath(const char* folder, const char* file);
// Index of the first occurrence of needle in text, -1 when none (or text empty).
int FindSubStr(const char* text, const char* needle);
int MaxInt(int a, int b);
int MinInt(int a, int b);

// atoi with 32-bit wrap-around instead of undefined overflow.
int Atoi(const char* text);

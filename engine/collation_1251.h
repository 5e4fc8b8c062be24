#pragma once
// String order as the user's locale sorts Russian and English text: letters of
// both cases sort together (a small letter just before its capital), digits
// before letters, Latin before Cyrillic, Ё with Е. Returns <0, 0 or >0.

int Collate1251(const char* a, const char* b);

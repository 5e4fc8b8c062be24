#pragma once
// Virtual-key codes. Their values are those of Windows, because the system's
// key-name table stores them and the course scripts compare them.
namespace platform::key {

inline constexpr int kLButton = 1, kRButton = 2, kCancel = 3, kMButton = 4;
inline constexpr int kBack = 8, kTab = 9, kClear = 12, kReturn = 13;
inline constexpr int kShift = 16, kControl = 17, kMenu = 18, kPause = 19, kCapital = 20;
inline constexpr int kEscape = 27, kSpace = 32, kPrior = 33, kNext = 34, kEnd = 35, kHome = 36;
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
inline constexpr int kSelect = 41, kExecute = 43, kSnapshot = 44, kInsert = 45, kDelete = 46, kHelp = 47;
inline constexpr int k0 = 48;  // to '9' = 57
inline constexpr int kA = 65;  // to 'Z' = 90
inline constexpr int kLWin = 91, kRWin = 92, kApps = 93;
inline constexpr int kNumpad0 = 96;  // to 105
inline constexpr int kMultiply = 106, kAdd = 107, kSeparator = 108, kSubtract = 109, kDecimal = 110,
                     kDivide = 111;
inline constexpr int kF1 = 112;  // to F12 = 123
inline constexpr int kF4 = 115, kF10 = 121, kF12 = 123;
inline constexpr int kNumLock = 144, kScroll = 145;
inline constexpr int kLShift = 160, kRShift = 161, kLControl = 162, kRControl = 163, kLMenu = 164,
                     kRMenu = 165;
// The punctuation keys of a US keyboard.
inline constexpr int kOemSemicolon = 186, kOemPlus = 187, kOemComma = 188, kOemMinus = 189,
                     kOemPeriod = 190, kOemSlash = 191, kOemTilde = 192, kOemLBracket = 219,
                     kOemBackslash = 220, kOemRBracket = 221, kOemQuote = 222;

}  // namespace platform::key

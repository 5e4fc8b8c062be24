#pragma once
// SaveFile: the session record of one run, 49,372 bytes on disk. The same image
// is the record of temp.$$$, journal.mst and errors.mst. In memory the fields
// are plain members; EncodeSaveFile / DecodeSaveFile are its only codec.
#include <array>
#include <cstdint>

#include "common/fixed_string.h"
#include "platform/graphics/geometry.h"

// One matrix slot: a picture layer of the screen composition (51 bytes).
struct CadrArrayStruct {
  static constexpr size_t kSize = 51;
  FixedString<15> Name;  // frame name, "+++++++" an extra picture, "+butto+" a button overlay
  FixedString<15> File;  // picture file with extension
  platform::Rect Rect;
  uint8_t Dimmed = 0;
  int32_t Level = -1;  // -1 = free slot
};

struct SaveTask {
  static constexpr size_t kSize = 149;
  FixedString<15> Name;
  FixedString<128> Text;
  uint8_t Lines = 0;
  int32_t Number = 0;
  uint8_t Open = 0;
};

struct SaveColourRun {
  static constexpr size_t kSize = 20;
  uint32_t Colour = 0;
  int32_t First = 0;
  int32_t Last = 0;
  int32_t Task = 0;
  int32_t Line = 0;
};

struct SaveTextArea {
  static constexpr size_t kSize = 197;
  FixedString<15> Name;
  int32_t X = 0;
  int32_t Y = 0;
  std::array<uint8_t, 25> LineStart{};
  uint8_t Free = 1;
  platform::Rect Rect;
  FixedString<128> Text;
  int32_t Slot = -1;
};

struct SaveHotRegion {
  static constexpr size_t kSize = 20;
  int32_t Cursor = -1;
  uint8_t Free = 1;
  FixedString<15> Name;
};

struct SavePrompt {
  static constexpr size_t kSize = 145;
  FixedString<15> Name;
  FixedString<128> Text;
  char Place = 0;
  uint8_t Free = 1;
};

struct SavePanel {
  static constexpr size_t kSize = 138;
  FixedString<15> Name;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Slot = 0;
  FixedString<30> States;
  uint8_t Free = 1;
  FixedString<64> Texts;
  uint8_t Visible = 0;
  std::array<uint8_t, 15> Reserved{};
};

inline constexpr int kVarSlots = 200;
inline constexpr int kMatrixSlots = 40;

// Built-in variable slots that other operations address directly.
enum IntSlot : int {
  kVarTime = 0, kVarTdat = 1, kVarTmoni = 2, kVarTyear = 3, kVarTclock = 4, kVarTmin = 5,
  kVarTsec = 6, kVarNote = 7, kVarRnd = 8, kVarCount = 9, kVarTmsec = 10, kVarLength = 11,
  kVarXcount = 12, kVarFmode = 13,
};
enum StrSlot : int {
  kVarText = 0, kVarTday = 1, kVarTmons = 2, kVarExcadr = 3, kVarDlist = 4, kVarMenu = 5,
  kVarRes = 6, kVarKey = 9, kVarKeys = 10, kVarUsername = 11, kVarStrnd = 12,
  kVarGlob1 = 13, kVarGlob2 = 14, kVarGlob3 = 15,
};

struct SaveFile {
  static constexpr size_t kSize = 49372;

  // A new record in its start state (every slot free, built-in counts 20, ...);
  // the built-in names and values are filled by the screen's script tables.
  SaveFile();

  std::array<CadrArrayStruct, kMatrixSlots> Matrices;
  platform::Rect DragRect;
  int32_t DragX = 0;
  int32_t DragY = 0;
  int32_t CurLine = 0;
  FixedString<15> MessageName;
  int32_t MessageX = 0;
  int32_t MessageY = 0;
  char MessageStyle = 0;
  FixedString<15> TaskBoxName;
  platform::Rect TaskListRect;
  uint8_t TaskCount = 0;
  std::array<SaveTask, 10> Tasks;
  std::array<SaveColourRun, 20> ColourRuns;
  uint8_t ColourRunCount = 0;
  int32_t TaskTextWidth = 0;
  FixedString<128> TaskTitle;
  FixedString<15> InputName;
  int32_t InputX = 0;
  int32_t InputY = 0;
  platform::Rect TaskBoxRect;
  FixedString<15> ScriptName;
  std::array<int16_t, 2> LockKeys{};
  uint8_t ScreenOn = 1;
  uint8_t Reserved4206 = 0;
  char OwlCorner = 0;
  FixedString<15> CadrName;
  FixedString<15> MenuName;
  std::array<SaveTextArea, 40> TextAreas;
  std::array<SaveHotRegion, 100> HotRegions;
  std::array<SavePrompt, 10> Prompts;
  int16_t InputState = 0;
  int32_t MenuX = 0;
  int32_t MenuY = 0;
  int16_t ListSelection = 0;
  int16_t LastStep = 0;
  int32_t TaskQuota = 5;
  FixedString<15> LastTaskName;
  std::array<int32_t, kVarSlots> IntValues{};
  std::array<FixedString<15>, kVarSlots> IntNames;
  int32_t IntCount = 20;
  std::array<FixedString<15>, kVarSlots> StrNames;
  int32_t StrCount = 20;
  std::array<FixedString<128>, kVarSlots> StrValues;
  uint8_t Layout = 0;
  FixedString<80> UserName;
  uint8_t KeySys = 1;
  uint8_t SetTextOption = 0;
  int32_t StepCount = 0;
  uint8_t IEPanelOption = 0;
  uint8_t WinKeyOption = 0;
  std::array<SavePanel, 7> Panels;
  uint8_t Exam = 0;
  uint8_t QuestionIndex = 0;
  uint8_t QuestionCount = 0;
  platform::Rect AttestBarRect;
  std::array<uint8_t, 256> Results{};
  int32_t ErrClicks = 0;
  int32_t ErrX = 0;
  int32_t ErrY = 0;
  platform::Rect ErrRect;
  uint8_t ErrHasPoint = 0;
  int32_t Seconds = 0;
};

using SaveFileBytes = std::array<uint8_t, SaveFile::kSize>;

SaveFileBytes EncodeSaveFile(const SaveFile& s);
void DecodeSaveFile(const uint8_t* bytes, SaveFile& s);  // bytes: SaveFile::kSize of them
// False when a text field of the record's bytes has no terminator (a damaged
// or foreign record; decoding would cut it silently).
bool SaveFileStringsTerminated(const uint8_t* bytes);

#include "engine/screen/scrn_window.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>

#include "engine/script/script_error.h"
#include "platform/system/memory_poison.h"

TScrnWindow* CurScrnWindow = nullptr;
uint8_t NetworkEdition = 0;
int32_t AttTasksTotal = 0;
int32_t AttTasksDone = 0;
int32_t AttMark = 0;
int32_t ErrorCount = 0;

namespace {

// The tables of the screen before, out of bounds for the sanitizer while kept.
struct KeptTables {
  bool on = false;
  CadrStruct* cadrs = nullptr;
  int32_t cadrs_written = 0;  // frames of cadrs that differ from a fresh table's
  char* text = nullptr;
};

KeptTables& Kept() {
  static KeptTables* kept = new KeptTables;  // never destroyed, as the screens may outlive it
  return *kept;
}

constexpr size_t kCadrBytes = sizeof(CadrStruct) * kMaxCadrs;

std::unique_ptr<CadrStruct[], TScrnWindow::KeepCadrs> TakeCadrs() {
  CadrStruct* cadrs = std::exchange(Kept().cadrs, nullptr);
  if (cadrs == nullptr) return std::unique_ptr<CadrStruct[], TScrnWindow::KeepCadrs>(new CadrStruct[kMaxCadrs]);
  platform::UnpoisonKeptMemory(cadrs, kCadrBytes);
  std::fill_n(cadrs, std::exchange(Kept().cadrs_written, 0), CadrStruct{});
  return std::unique_ptr<CadrStruct[], TScrnWindow::KeepCadrs>(cadrs);
}

std::unique_ptr<char[], TScrnWindow::KeepText> TakeToolText() {
  char* text = std::exchange(Kept().text, nullptr);
  if (text == nullptr) return std::unique_ptr<char[], TScrnWindow::KeepText>(new char[kToolTextSize]());
  platform::UnpoisonKeptMemory(text, kToolTextSize);
  std::memset(text, 0, kToolTextSize);
  return std::unique_ptr<char[], TScrnWindow::KeepText>(text);
}

// A table given up goes to its slot for the next screen while reuse is on
// and the slot is free; true when it was kept.
template <typename T>
bool KeepOrDelete(T* p, T* KeptTables::*slot, size_t bytes) {
  KeptTables& k = Kept();
  if (!k.on || k.*slot != nullptr) {
    delete[] p;
    return false;
  }
  platform::PoisonKeptMemory(p, bytes);
  k.*slot = p;
  return true;
}

}  // namespace

void TScrnWindow::KeepCadrs::operator()(CadrStruct* p) const {
  if (KeepOrDelete(p, &KeptTables::cadrs, kCadrBytes)) Kept().cadrs_written = std::clamp(written, 0, kMaxCadrs);
}

void TScrnWindow::KeepText::operator()(char* p) const { KeepOrDelete(p, &KeptTables::text, kToolTextSize); }

void TScrnWindow::KeepTablesForReuse(bool on) {
  KeptTables& k = Kept();
  k.on = on;
  if (on) return;
  if (k.cadrs != nullptr) platform::UnpoisonKeptMemory(k.cadrs, kCadrBytes);
  if (k.text != nullptr) platform::UnpoisonKeptMemory(k.text, kToolTextSize);
  delete[] std::exchange(k.cadrs, nullptr);
  k.cadrs_written = 0;
  delete[] std::exchange(k.text, nullptr);
}

TScrnWindow::TScrnWindow(platform::Window* parent, std::string_view title, const StartStruct& start) try
    : platform::TWindow(parent, title),
      Cadrs(TakeCadrs()),
      ToolText(TakeToolText()),
      Session(std::make_unique<SaveFile>()) {
  Settings = start.Settings.view().substr(0, 9);
  // The settings line comes from the workplace folder, which the student can
  // write: an attestation never runs in author mode, whose panel could show
  // and change the score.
  if (start.Exam == 1) Settings.data()[6] = '0';
  // Each run gives its own result or none: a run that ends ungraded must not
  // show or store the mark of the attestation before it.
  AttMark = 0;
  AttTasksTotal = 0;
  AttTasksDone = 0;
  InitScriptTables();
  StartMarker = start.StartMarker;
  Session->UserName = start.UserName;
  BaseTextHeight = start.TextHeight;
  Session->Exam = start.Exam;
  Session->ScriptName = start.CourseFolder;
  RandSeed = static_cast<uint32_t>(std::time(nullptr));
  ConstructScreen(start);
} catch (const std::bad_alloc&) {
  // What was built is gone already; the report needs nothing of it.
  ReportNoMemory(parent);
}

TScrnWindow::~TScrnWindow() {
  DestroyScreen();
  Cadrs.get_deleter().written = std::max(Cadrs.get_deleter().written, CadrCount);
}

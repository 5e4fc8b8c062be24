#include "engine/screen/scrn_window.h"

#include <ctime>
#include <new>

#include "engine/script/script_error.h"

TScrnWindow* CurScrnWindow = nullptr;
uint8_t NetworkEdition = 0;
int32_t AttTasksTotal = 0;
int32_t AttTasksDone = 0;
int32_t AttMark = 0;
int32_t ErrorCount = 0;

TScrnWindow::TScrnWindow(platform::Window* parent, std::string_view title, const StartStruct& start) try
    : platform::TWindow(parent, title),
      Cadrs(new CadrStruct[kMaxCadrs]),
      ToolText(new char[kToolTextSize]()),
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

TScrnWindow::~TScrnWindow() { DestroyScreen(); }

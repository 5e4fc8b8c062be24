// keyboard(, keysys(, setpos( and getpos(: the keyboard and the real cursor
// as the simulated program expects them.
#include <string>

#include "common/string_helpers.h"
#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"

namespace {

constexpr int kVkNumLock = 144;
constexpr int kVkCapsLock = 20;

}  // namespace

// Runs the action named by the first argument; an unknown word does nothing, and the script still
// moves to the next line. Reading starts at 9, just past "keyboard(".
bool TScrnWindow::KeyboardCmd() {
  SaveFile& s = *Session;
  ArgPos = 9;
  std::string word = StrArg(",");
  if (word == "set") {
    // Each read moves ArgPos on, so the arguments must be taken in script order, in separate
    // statements.
    int num = IntArg(",");
    int caps = IntArg(")");
    platform::KeyboardState state = platform::GetKeyboardState();
    // Bit 0x80, the key being held down, is kept and the rest comes from the script: a held key
    // with argument 1 gives 0x81.
    state[kVkNumLock] = static_cast<uint8_t>((state[kVkNumLock] & 0x80) | (num & 0xFF));
    state[kVkCapsLock] = static_cast<uint8_t>((state[kVkCapsLock] & 0x80) | (caps & 0xFF));
    platform::SetKeyboardState(state);
  } else if (word == "get") {
    // A name that is no integer variable is skipped.
    std::string a = StrArg(",");
    std::string b = StrArg(")");
    // FindVar leaves the kind of the variable in VarKind, so the test has to follow its own lookup
    // before the next one replaces it.
    auto store = [&](const std::string& name, int vk) {
      int slot = FindVar(name.c_str());
      if (VarKind == 0) s.IntValues[slot] = platform::GetKeyState(vk);
    };
    store(a, kVkNumLock);
    store(b, kVkCapsLock);
  } else if (word == "langset") {
    std::string name = StrArg(")");
    if (name == "rus") platform::ActivateLayout(platform::kLayoutRussian);
    else if (name == "eng") platform::ActivateLayout(platform::kLayoutUs);
  } else if (word == "langget") {
    int slot = FindVar(StrArg(")"));
    std::string layout = platform::ActiveLayoutName();
    // A layout that is neither of the two is stored under its own name.
    if (layout == platform::kLayoutUs) layout = "eng";
    else if (layout == platform::kLayoutRussian) layout = "rus";
    if (VarKind == 1) s.StrValues[slot] = layout;
  } else if (word == "hotset") {
    // Only the first character counts: 2 and 25 both choose hot key 2, while 0 or 4 changes
    // nothing.
    std::string v = StrArg(")");
    // The hot key is a setting of the program, never the desktop's.
    if (!v.empty() && v[0] >= '1' && v[0] <= '3')
      platform::SetLayoutHotKey(static_cast<platform::LayoutHotKey>(v[0] - '0'));
  } else if (word == "hotget") {
    int slot = FindVar(StrArg(")"));
    const char* names[] = {"", "ALT+SHIFT", "CONTROL+SHIFT", "NONE"};
    int hot = static_cast<int>(platform::GetLayoutHotKey());
    if (VarKind == 1) s.StrValues[slot] = names[hot >= 1 && hot <= 3 ? hot : 0];
  }
  s.CurLine = NextLine();
  return true;
}

bool TScrnWindow::KeySysCmd() {
  ArgPos = 7;
  std::string word = StrArg(")");
  // Any other word leaves the setting as it was.
  if (word == "on") Session->KeySys = 1;
  else if (word == "off") Session->KeySys = 0;
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::SetPosCmd() {
  ArgPos = 7;
  int x = IntArg(",");
  int y = IntArg(")");
  // Script positions are relative to the picture: with the origin at (100, 50), setpos(20,30) puts
  // the cursor at (120, 80).
  ClickPoint = {x + PictureOrigin.x, y + PictureOrigin.y};
  platform::SetCursorPos(ClickPoint);
  Session->CurLine = NextLine();
  return true;
}

bool TScrnWindow::GetPosCmd() {
  platform::Point p = platform::GetCursorPos();
  // The reverse shift of setpos: a cursor at (120, 80) with that origin reads as (20, 30).
  ClickPoint = {p.x - PictureOrigin.x, p.y - PictureOrigin.y};
  ClickKind = 1;
  Session->CurLine = NextLine();
  return true;
}

const char* TScrnWindow::ActiveLayoutName() {
  // Kept in a member so that the returned pointer stays valid after the call; the next call may
  // change the text behind it.
  KeyboardLayout = platform::ActiveLayoutName();
  return KeyboardLayout.c_str();
}

// Clears the screen's elements. The argument is optional and names what to spare: settext keeps
// the text areas, addtask keeps the task list, and without either both go.
bool TScrnWindow::RestoreAllCmd() {
  SaveFile& s = *Session;
  ArgPos = 10;
  std::string word;
  if (Statement[10] == '(') {
    ++ArgPos;
    word = StrArg(")");
  }
  if (MessageShown == 1) DelMessage();
  if (TaskBoxShown == 1) CloseTaskBox();
  if (word != "settext") {
    for (SaveTextArea& a : s.TextAreas) {
      if (a.Free == 0) {
        a.Free = 1;
        a.Slot = -1;
      }
    }
  }
  if (word != "addtask" && !s.TaskListRect.IsEmpty()) ClearTaskList();
  for (int slot = 0; slot < kMatrixSlots; ++slot) {
    if (s.Matrices[slot].Level != -1) DeleteMatrix(slot);
  }
  // LoadSavedState redraws a box whose name is not empty, so names left here would bring closed
  // boxes back in a resumed run.
  s.TaskBoxName.Clear();
  s.MessageName.Clear();
  TaskBoxShown = 0;
  MessageShown = 0;
  s.CurLine = NextLine();
  return true;
}

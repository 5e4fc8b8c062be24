// Keys: messages, key state, the simulated layouts and the layout hot key.
#include <gtest/gtest.h>

#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;
using testing::LogWindow;
using testing::Only;
using namespace std::string_literals;

// Plays scripted keys and typed text into one focused window, then compares the messages it
// logged, the key state and the active layout with the expected ones. KeyFixture installs the
// headless screen first, then creates the window and gives it the focus, so that the keys reach
// it. Table tests build a new fixture for each case and count on a fresh start: a case that
// expects 00000409 may follow one that ended in 00000419.
struct KeyFixture {
  HeadlessScreen& screen = HeadlessScreen::Install();
  std::vector<std::string> log;
  // Declared after the log because it keeps the log's address; it is also destroyed first, while
  // the log still exists.
  LogWindow w{nullptr, "W", &log};
  KeyFixture() {
    testing::PlacePopup(w, 0, 0, 100, 100);
    w.Create();
    w.SetFocus();
  }
  // Rebuilds the typed text from the character messages alone. "W char " is seven characters long,
  // so substr(7) leaves the decimal code: "W char 65" gives 'A'. Codes above 127 become single
  // cp1251 bytes.
  std::string Typed() {
    std::string s;
    for (const std::string& e : Only(log, "W char ")) s += static_cast<char>(std::stoi(e.substr(7)));
    return s;
  }
};

TEST(InputKeyboard, TypingThroughTheLayouts) {
  struct Case {
    const char* name;
    const char* layout;
    const char* typed_utf8;
    std::string expected1251;
  } cases[] = {
      {"us letters and shift", "00000409", "Hello, World!", "Hello, World!"},
      {"us punctuation", "00000409", "a-b=c[d]e;f'g/h\\i`j", "a-b=c[d]e;f'g/h\\i`j"},
      {"russian words", "00000419", "Привет, мир.", "Привет, мир."_cp1251},
      {"russian all letters", "00000419", "йцукенгшщзхъфывапролджэячсмитьбюё",
       "йцукенгшщзхъфывапролджэячсмитьбюё"_cp1251},
      {"russian capitals and digits", "00000419", "ЁЖЭ №1", "ЁЖЭ №1"_cp1251},
  };
  for (const Case& c : cases) {
    KeyFixture f;
    ASSERT_TRUE(ActivateLayout(c.layout));
    f.screen.Type(c.typed_utf8);
    EXPECT_EQ(f.Typed(), c.expected1251) << c.name;
  }
}

TEST(InputKeyboard, SameKeysGiveTheLayoutsLetters) {
  KeyFixture f;
  f.screen.Play("key Q\nkey SHIFT+W\n");
  ActivateLayout("00000419");
  // Keys are named by their US letters, whatever the layout: Q gives й, shifted W gives Ц and ;
  // gives ж.
  f.screen.Play("key Q\nkey SHIFT+W\nkey ;\n");
  EXPECT_EQ(f.Typed(), "qW"s + "йЦж"_cp1251);
  // A refused layout must leave the active one in place.
  EXPECT_FALSE(ActivateLayout("00000407"));
  EXPECT_EQ(ActiveLayoutName(), "00000419");
}

TEST(InputKeyboard, HotKeySwitchesOnlyWhenConfigured) {
  struct Case {
    const char* name;
    LayoutHotKey hot;
    const char* keys;
    const char* layout_after;
  } cases[] = {
      {"alt+shift", LayoutHotKey::AltShift, "key MENU+SHIFT", "00000419"},
      {"shift then alt", LayoutHotKey::AltShift, "key SHIFT+MENU", "00000419"},
      {"alt+shift twice", LayoutHotKey::AltShift, "key MENU+SHIFT\nkey MENU+SHIFT", "00000409"},
      {"alt+shift set to ctrl", LayoutHotKey::CtrlShift, "key MENU+SHIFT", "00000409"},
      {"ctrl+shift", LayoutHotKey::CtrlShift, "key CONTROL+SHIFT", "00000419"},
      {"ctrl+shift+a is a combination", LayoutHotKey::CtrlShift, "key CONTROL+SHIFT+A", "00000409"},
      {"none", LayoutHotKey::None, "key MENU+SHIFT\nkey CONTROL+SHIFT", "00000409"},
  };
  for (const Case& c : cases) {
    KeyFixture f;
    SetLayoutHotKey(c.hot);
    // Each completed pair toggles the layout, so two in a row end at 00000409 again. A third key
    // pressed while the pair is held cancels the switch.
    f.screen.Play(c.keys);
    EXPECT_EQ(ActiveLayoutName(), c.layout_after) << c.name;
  }
}

TEST(InputKeyboard, SystemKeysAndKeyState) {
  KeyFixture f;
  // With Alt down, X comes as a system key and gives no character; F10 does so even alone. Ctrl+A
  // gives character 1, which is 65 - 64.
  f.screen.Play("key MENU+X\nkey F10\nkey CONTROL+A\n");
  EXPECT_EQ(f.log, (std::vector<std::string>{
                       "W syskey 18", "W syskey 88", "W syskeyup 88", "W syskeyup 18",  // Alt+X
                       "W syskey 121", "W syskeyup 121",                                // F10
                       "W key 17", "W key 65", "W char 1", "W keyup 65", "W keyup 17",  // Ctrl+A
                   }));
  // CapsLock toggles on the press; a held key reads negative.
  EXPECT_EQ(GetKeyState(key::kCapital), 0);
  f.screen.Play("key CAPITAL");
  EXPECT_EQ(GetKeyState(key::kCapital), 1);
  // Injected in two halves, because a scripted key is released again before its state could be
  // read.
  InjectKey(key::kShift, true);
  EXPECT_LT(GetKeyState(key::kShift), 0);
  InjectKey(key::kShift, false);
  EXPECT_EQ(GetKeyState(key::kShift), 0);
  f.log.clear();
  // CapsLock is still on from the press above, so unshifted letters come out as capitals.
  f.screen.Type("ab");
  EXPECT_EQ(f.Typed(), "AB");
  KeyboardState ks = GetKeyboardState();
  ks[key::kCapital] = 0;
  ks[key::kNumLock] = 1;
  SetKeyboardState(ks);
  EXPECT_EQ(GetKeyState(key::kNumLock), 1);
  EXPECT_EQ(GetKeyState(key::kCapital), 0);
}

TEST(InputKeyboard, AltF4ClosesByDefault) {
  // A window that leaves system keys to the default handling closes; one
  // that handles them itself (the training screen) does not.
  KeyFixture f;
  TWindow plain(nullptr);
  testing::PlacePopup(plain, 200, 0, 50, 50);
  plain.Create();
  plain.SetFocus();
  f.screen.Play("key MENU+F4");
  EXPECT_FALSE(plain.IsCreated());
  // The focus must return to the logging window, or the second Alt+F4 would not reach it.
  f.w.SetFocus();
  f.screen.Play("key MENU+F4");
  EXPECT_TRUE(f.w.IsCreated());
}

}  // namespace
}  // namespace platform

// The edit control driven by keys and clicks on the headless screen.
#include <gtest/gtest.h>

#include "platform/text/cp1251.h"
#include "platform/widgets/button.h"
#include "platform/widgets/edit.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

// The page is created before the edit takes the focus, since the scripted keys go to the focused
// window. The destructor destroys the page's window before deleting the object.
struct EditFixture {
  HeadlessScreen& screen = testing::InstallWidgetScreen();
  testing::CommandLog* page = new testing::CommandLog(nullptr, 2001);
  TEdit* edit = new TEdit(page, 189, "", 81);
  EditFixture() {
    page->Create();
    edit->SetFocus();
  }
  ~EditFixture() {
    page->Destroy();
    delete page;
  }
};

TEST(WidgetEdit, CyrillicTypingEditingAndTheClipboard) {
  EditFixture f;
  testing::TypeMixed(f.screen, "C:\\Велан");
  EXPECT_EQ(f.edit->GetText(), "C:\\Велан"_cp1251);
  // BACK leaves "C:\Вела", the two LEFTs put the caret before "ла", and DELETE removes the "л".
  f.screen.Play("key BACK\nkey LEFT\nkey LEFT\nkey DELETE");
  EXPECT_EQ(f.edit->GetText(), "C:\\Веа"_cp1251);
  f.screen.Play("key HOME\nkey SHIFT+END\nkey CONTROL+C");
  // The screen's clipboard holds UTF-8 while the edit holds cp1251, hence no suffix on this
  // literal.
  EXPECT_EQ(f.screen.ClipboardText(), "C:\\Веа");
  // END drops the selection first; otherwise the paste would replace the text and not append to
  // it.
  f.screen.Play("key END\nkey CONTROL+V");
  EXPECT_EQ(f.edit->GetText(), "C:\\ВеаC:\\Веа"_cp1251);
  // SHIFT+DELETE cuts: the field empties and its text lands on the clipboard.
  f.screen.Play("key SHIFT+HOME\nkey SHIFT+DELETE");
  EXPECT_EQ(f.edit->GetText(), "");
  EXPECT_EQ(f.screen.ClipboardText(), "C:\\ВеаC:\\Веа");
  // Each change told the page.
  EXPECT_FALSE(f.page->commands.empty());
  EXPECT_EQ(f.page->commands.back(), "189/5");
}

// Text pasted from another program: a character the code page lacks stays
// a character without a form, never a '?' the field's reader cannot tell
// from one typed.
TEST(WidgetEdit, PastedCharactersOutsideTheCodePageAreKeptApart) {
  EditFixture f;
  // The UTF-8 pairs C3 96 and C3 BC are two letters that cp1251 lacks. Each becomes a single 0x98,
  // the byte cp1251 leaves undefined, while the real '?' is kept.
  f.screen.Play("clipboard \xC3\x96zt\xC3\xBCrk?\nkey CONTROL+V");
  EXPECT_EQ(f.edit->GetText(), "\x98zt\x98rk?");
}

// The fixture passes 81, which leaves 80 characters and the zero. Of 90 typed, ten are refused,
// and the last notification is 189/6 where an accepted change ends with 189/5.
TEST(WidgetEdit, TheLimitCountsTheTerminatingZero) {
  EditFixture f;
  std::string long_text(90, 'x');
  testing::TypeMixed(f.screen, long_text);
  EXPECT_EQ(f.edit->GetText().size(), 80u);
  EXPECT_EQ(f.page->commands.back(), "189/6");
}

TEST(WidgetEdit, LongTextScrollsToKeepTheCaretInView) {
  EditFixture f;
  testing::TypeMixed(f.screen, "Д:\\Обучающие курсы\\Velan\\Программы\\Курсы");
  EXPECT_GT(f.edit->ScrollOffset(), 0);
  ProcessPendingMessages();
  // The text, scrolled, reaches into the field's right quarter.
  Surface all = f.screen.Screenshot();
  // Counts black pixels in the right quarter; the three-pixel margin keeps the field's border out
  // of the count.
  Rect r = f.edit->GetWindowRect();
  int dark = 0;
  for (int y = r.top + 3; y < r.bottom - 3; ++y) {
    for (int x = r.right - r.Width() / 4; x < r.right - 3; ++x) dark += all.Pixel(x, y) == 0x000000;
  }
  EXPECT_GT(dark, 10);
  // HOME has to bring the scroll offset back along with the caret.
  f.screen.Play("key HOME");
  EXPECT_EQ(f.edit->ScrollOffset(), 0);
  EXPECT_EQ(f.edit->CaretPosition(), 0u);
}

TEST(WidgetEdit, AClickPlacesTheCaretAndADragSelects) {
  EditFixture f;
  f.edit->SetText("abcdef");
  Rect r = f.edit->GetWindowRect();
  int y = r.top + r.Height() / 2;
  // Three pixels inside the left edge falls at the start of the first letter, so the caret goes to
  // 0.
  f.screen.Play("click " + std::to_string(r.left + 3) + " " + std::to_string(y));
  EXPECT_EQ(f.edit->CaretPosition(), 0u);
  // The drag ends to the right of the short text, so the selection runs to its end at 6, not past
  // it.
  f.screen.Play("down " + std::to_string(r.left + 3) + " " + std::to_string(y) + "\nmove " +
                std::to_string(r.right - 3) + " " + std::to_string(y) + "\nup " + std::to_string(r.right - 3) + " " +
                std::to_string(y));
  EXPECT_EQ(f.edit->SelectionStart(), 0u);
  EXPECT_EQ(f.edit->SelectionEnd(), 6u);
  // Typing replaces the selection: six letters become one.
  testing::TypeMixed(f.screen, "Я");
  EXPECT_EQ(f.edit->GetText(), "Я"_cp1251);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(WidgetEdit, AMultiLineEditTakesEnterAndArrowsBetweenLines) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new testing::CommandLog(nullptr, 4);
  // A control of the dialog's own, not of the template.
  auto* edit = new TEdit(d, 999);
  // Position, size and the multi-line flag are set before d->Create(), which creates the edit
  // along with its dialog.
  edit->attributes.x = 4;
  edit->attributes.y = 4;
  edit->attributes.width = 100;
  edit->attributes.height = 60;
  edit->flags |= kControlMultiline;
  ASSERT_TRUE(d->Create());
  edit->SetFocus();
  testing::TypeMixed(screen, "ab");
  screen.Play("key RETURN");
  testing::TypeMixed(screen, "cd");
  EXPECT_TRUE(d->IsCreated()) << "Enter stayed in the edit";
  // Enter is stored as the two characters CR LF.
  EXPECT_EQ(edit->GetText(), "ab\r\ncd");
  // UP moves the caret from after "cd" to after "ab", keeping its column, so BACK removes the "b"
  // and leaves the caret before the line break.
  screen.Play("key UP\nkey BACK");
  EXPECT_EQ(edit->GetText(), "a\r\ncd");
  screen.Play("key DELETE");  // the line break goes as one
  EXPECT_EQ(edit->GetText(), "acd");
  screen.Play("key TAB");
  EXPECT_NE(Window::GetFocus(), edit) << "Tab still leaves a multi-line edit";
  d->Destroy();
  delete d;
}

TEST(WidgetCheckBox, ClicksAndSpaceToggleAndTellTheDialog) {
  HeadlessScreen& screen = testing::InstallWidgetScreen(resources::Velan());
  auto* d = new testing::CommandLog(nullptr, 111);
  ASSERT_TRUE(d->Create());
  auto* sound = dynamic_cast<TCheckBox*>(d->ChildWithId(101));
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->IsChecked());
  Point c = testing::CentreOf(*sound);
  // The click checks the box and also gives it the focus, which the SPACE below relies on to
  // uncheck it. Both toggles send 101/0.
  screen.Play("click " + std::to_string(c.x) + " " + std::to_string(c.y));
  EXPECT_TRUE(sound->IsChecked());
  EXPECT_EQ(Window::GetFocus(), sound);
  screen.Play("key SPACE");
  EXPECT_FALSE(sound->IsChecked());
  EXPECT_EQ(d->commands, (std::vector<std::string>{"101/0", "101/0"}));
  // The tick is drawn in the box when checked.
  sound->Check();
  // Lets the repaint happen first, or the screenshot would still show the unchecked box.
  ProcessPendingMessages();
  Surface all = screen.Screenshot();
  Rect r = sound->GetWindowRect();
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    // These columns cover the box at the left of the control and stop short of its label, whose
    // black text would spoil the count.
    for (int x = r.left + 2; x < r.left + 11; ++x) dark += all.Pixel(x, y) == 0x000000;
  }
  EXPECT_GT(dark, 12);
  d->Destroy();
  delete d;
}

}  // namespace
}  // namespace platform

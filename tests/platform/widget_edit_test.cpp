// The edit control driven by keys and clicks on the headless screen.
#include <gtest/gtest.h>

#include "platform/text/cp1251.h"
#include "platform/widgets/edit.h"
#include "tests/platform/widget_test_support.h"

namespace platform {
namespace {

using namespace platform::text::literals;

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
  f.screen.Play("key BACK\nkey LEFT\nkey LEFT\nkey DELETE");
  EXPECT_EQ(f.edit->GetText(), "C:\\Веа"_cp1251);
  f.screen.Play("key HOME\nkey SHIFT+END\nkey CONTROL+C");
  EXPECT_EQ(f.screen.ClipboardText(), "C:\\Веа");
  f.screen.Play("key END\nkey CONTROL+V");
  EXPECT_EQ(f.edit->GetText(), "C:\\ВеаC:\\Веа"_cp1251);
  f.screen.Play("key SHIFT+HOME\nkey SHIFT+DELETE");
  EXPECT_EQ(f.edit->GetText(), "");
  EXPECT_EQ(f.screen.ClipboardText(), "C:\\ВеаC:\\Веа");
  // Each change told the page.
  EXPECT_FALSE(f.page->commands.empty());
  EXPECT_EQ(f.page->commands.back(), "189/5");
}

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
  Rect r = f.edit->GetWindowRect();
  int dark = 0;
  for (int y = r.top + 3; y < r.bottom - 3; ++y) {
    for (int x = r.right - r.Width() / 4; x < r.right - 3; ++x) dark += all.Pixel(x, y) == 0x000000;
  }
  EXPECT_GT(dark, 10);
  f.screen.Play("key HOME");
  EXPECT_EQ(f.edit->ScrollOffset(), 0);
  EXPECT_EQ(f.edit->CaretPosition(), 0u);
}

TEST(WidgetEdit, AClickPlacesTheCaretAndADragSelects) {
  EditFixture f;
  f.edit->SetText("abcdef");
  Rect r = f.edit->GetWindowRect();
  int y = r.top + r.Height() / 2;
  f.screen.Play("click " + std::to_string(r.left + 3) + " " + std::to_string(y));
  EXPECT_EQ(f.edit->CaretPosition(), 0u);
  f.screen.Play("down " + std::to_string(r.left + 3) + " " + std::to_string(y) + "\nmove " +
                std::to_string(r.right - 3) + " " + std::to_string(y) + "\nup " + std::to_string(r.right - 3) + " " +
                std::to_string(y));
  EXPECT_EQ(f.edit->SelectionStart(), 0u);
  EXPECT_EQ(f.edit->SelectionEnd(), 6u);
  testing::TypeMixed(f.screen, "Я");
  EXPECT_EQ(f.edit->GetText(), "Я"_cp1251);
}

}  // namespace
}  // namespace platform

// The installer's pages on the headless screen: the flow between them, the
// agreement view, the target page's boxes, the course list's mouse and keys,
// the copy's cancel.
#include <cerrno>

#include "platform/driver/event_script.h"
#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup_ui_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;
using platform::MessageBoxResult;

// Button 2 and the window's close message must both post the quit at once, with no message box in
// between.
TEST_F(SetupUiTest, AgreementCancelAndCloseEndWithoutAQuestion) {
  Start();
  ASSERT_NE(Install().agreement_page, nullptr);
  ClickControl(Install().agreement_page, 2);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(Boxes().empty());

  // The first half has already posted a quit, so the fixture is rebuilt; otherwise the second
  // QuitPosted check could pass on the old one.
  TearDown();
  SetUp();
  Start();
  Install().agreement_page->SendMessage(platform::MessageId::Close);
  screen_->Wait(20);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(Boxes().empty());
}

// While "Прервать установку ?" is up, the page behind takes no click and no
// key; Esc is the box's Cancel and the page is still there.
TEST_F(SetupUiTest, TheCancelQuestionKeepsTheInputFromThePageBehindIt) {
  struct Case {
    const char* name;
    int button;        // clicked on the page behind, 0 for none
    const char* keys;  // pressed then
  } cases[] = {
      {"a click on \"< Назад\"", 103, ""},
      {"a click on \"Далее >\"", 102, ""},
      {"F10 and Alt with a letter", 0, "key F10\nkey MENU+L\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new installer, so a page turned by one case cannot affect the next.
    TearDown();
    SetUp();
    Start();
    screen_->Key("RETURN");
    screen_->Wait(20);
    TDia1* target = Install().target_page;
    ASSERT_NE(target, nullptr);
    // Builds the script line for a click on the page behind, taking the position from the control
    // itself; id 0 adds no line, for the case that uses keys alone.
    auto behind = [this](platform::Window* page, int id) -> std::string {
      if (id == 0) return "";
      platform::Point p = Centre(page->ChildWithId(id));
      return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    platform::Point cancel = Centre(target->ChildWithId(104));
    // The click that opens the question and the input aimed behind it go into one script, so the
    // later steps arrive while the box is still up. No answer is queued: the closing Esc has to
    // end the box itself.
    screen_->Play("click " + std::to_string(cancel.x) + " " + std::to_string(cancel.y) + "\nwait 50\n" +
                  behind(target, c.button) + c.keys + "wait 50\nkey ESCAPE\nwait 50\n");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Прервать установку ?"_cp1251);
    EXPECT_TRUE(platform::WindowSystem::Get().modal.empty()) << "the box took its Esc";
    // The same pointer is expected, not just some target page: going back and forward again would
    // also leave a target page, but a different turn of the flow.
    EXPECT_EQ(Install().target_page, target);
    EXPECT_EQ(Install().agreement_page, nullptr);
    EXPECT_EQ(Install().course_page, nullptr);
    EXPECT_FALSE(QuitPosted());
  }
}

// Compares the pixels on the page with the prepared text surface, at the top, one line down, in
// the middle and at position 53.
TEST_F(SetupUiTest, AgreementViewAtEveryScrollPosition) {
  Start();
  TDia0* page = Install().agreement_page;
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->Text(), nullptr);
  const platform::DeviceContext& text = *page->Text();
  for (int pos : {0, 1, 30, 53}) {
    page->ScrollBar->SetPosition(pos);
    // Setting the position is followed by the scroll bar's own notification, as if the thumb had
    // been dragged there; the page redraws its view in answer to it.
    page->SendMessage(platform::MessageId::Command, 1046, platform::notify::kScrollThumbPosition);
    screen_->Wait(20);
    const platform::Surface& s = page->WindowSurface();
    const platform::Point o = page->ClientOrigin();
    // Every seventh row and fifth column is sampled, which keeps the test quick and still reaches
    // across the whole view.
    for (int row = 0; row < page->ViewH; row += 7) {
      for (int x = 0; x < page->ViewW; x += 5) {
        // One scroll step is one text line, so at position 30 the view's row 14 comes from source
        // row 30 * LineHeight + 14. Rows beyond the end of the text must show the grey background.
        int src = pos * page->LineHeight + row;
        uint32_t want = src < text.Height() ? text.surface().Row(src)[x] : 0xC0C0C0u;
        // The page's surface covers the whole window, so the client origin and the view's offset
        // are both added before indexing; pitch, not width, is the step from row to row.
        ASSERT_EQ(s.pixels[static_cast<size_t>(o.y + page->ViewY + row) * s.pitch + o.x + page->ViewX + x], want)
            << "position " << pos << " row " << row << " x " << x;
      }
    }
  }
}

// Walks from the agreement to the target page, back, and forward again, then answers the cancel
// question both ways. The page pointers are read anew after each turn, since a turn replaces the
// page.
TEST_F(SetupUiTest, PagesForwardAndBack) {
  Start();
  screen_->Key("RETURN");
  screen_->Wait(20);
  TDia1* target = Install().target_page;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(Install().agreement_page, nullptr);
  EXPECT_EQ(target->FolderEdit->GetText(), "C:\\Велан"_cp1251);
  EXPECT_EQ(target->ClassCombo->GetCount(), 2);
  EXPECT_EQ(target->WorkplaceCombo->GetCount(), 3);
  EXPECT_TRUE(target->TeacherRadio->IsChecked());
  EXPECT_FALSE(target->WorkplaceCombo->IsEnabled());
  EXPECT_EQ(target->GetWindowRect().left, 70);
  EXPECT_EQ(target->GetWindowRect().top, 160);

  // "Обучающие курсы" enables the workplace box, which is drawn anew.
  const std::vector<uint32_t> grey = target->WorkplaceCombo->WindowSurface().pixels;
  // The pixels were copied before this click, so the later comparison shows that the box was
  // really redrawn and not merely marked as enabled.
  ClickControl(target, 320);
  screen_->Wait(20);
  EXPECT_TRUE(target->WorkplaceCombo->IsEnabled());
  EXPECT_NE(target->WorkplaceCombo->WindowSurface().pixels, grey);
  // Only the first 20 bytes are compared. The text is in a single-byte code page, so that is 20
  // whole characters, ending inside the word "указанную".
  EXPECT_EQ(target->ModeText->Text().substr(0, 20), std::string("В таком режиме в указанную папку будут установлены"_cp1251).substr(0, 20));

  ClickControl(target, 103);  // back
  screen_->Wait(20);
  ASSERT_NE(Install().agreement_page, nullptr);
  // The agreement opens at its first line again after going back.
  EXPECT_EQ(Install().agreement_page->ScrollBar->GetPosition(), 0);
  ClickControl(Install().agreement_page, 1);
  screen_->Wait(20);
  target = Install().target_page;
  ASSERT_NE(target, nullptr);

  // Cancel asks; Cancel keeps the page, OK ends.
  screen_->Answer(MessageBoxResult::Cancel);
  // The answer is queued before the click, because the question is asked and answered while the
  // click is being handled.
  ClickControl(target, 104);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Прервать установку ?"_cp1251);
  EXPECT_EQ(Boxes()[0].title, "Внимание"_cp1251);
  EXPECT_EQ(Install().target_page, target);
  EXPECT_FALSE(QuitPosted());
  screen_->Answer(MessageBoxResult::Ok);
  ClickControl(target, 104);
  EXPECT_TRUE(QuitPosted());
}

// Each refused folder brings one box, leaves the page open and puts the focus back into the folder
// field, ready for correction.
TEST_F(SetupUiTest, TargetPageErrorBoxes) {
  Start();
  screen_->Key("RETURN");
  screen_->Wait(20);
  TDia1* page = Install().target_page;
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* folder;
    bool courses;
    std::string text;
  } cases[] = {
      {"S:\\V", false, "Модуль преподавателя не может быть установлен на сетевой компьютер"_cp1251},
      {"R:\\V", true, "Обучающие курсы могут быть установлены только на жесткий диск данного компьютера"_cp1251},
      {"C:foo", true, "Папка указана неверно"_cp1251},
  };
  // Boxes() keeps the earlier boxes of the test, so the expected count grows by one per case; this
  // also catches a second box for the same error.
  size_t n = 0;
  for (const Case& c : cases) {
    page->FolderEdit->SetText(c.folder);
    // The mode is chosen anew for each case, because the same drive can be right for one mode and
    // wrong for the other.
    if (c.courses) ClickControl(page, 320); else ClickControl(page, 319);
    screen_->Answer(MessageBoxResult::Ok);
    ClickControl(page, 102);
    ASSERT_EQ(Boxes().size(), ++n) << c.folder;
    EXPECT_EQ(Boxes().back().text, c.text) << c.folder;
    EXPECT_EQ(Boxes().back().title, "Ошибка"_cp1251);
    EXPECT_EQ(Boxes().back().icon, platform::MessageBoxIcon::Warning);
    EXPECT_EQ(Install().target_page, page) << "the page stays";
    EXPECT_EQ(platform::Window::GetFocus(), page->FolderEdit) << c.folder;
  }
  // Courses mode for a class without its folder turns the page to the teacher mode.
  page->FolderEdit->SetText("C:\\V");
  ClickControl(page, 320);
  // Index 1 is the second class, whose folder S:\NET\CLASS2 does not exist yet. Courses need it to
  // be there, while the teacher installation creates it.
  page->ClassCombo->SetSelIndex(1);
  page->WorkplaceCombo->SetSelIndex(0);
  screen_->Answer(MessageBoxResult::Ok);
  ClickControl(page, 102);
  EXPECT_EQ(Boxes().back().text, "Нет доступа к папке класса\nS:\\NET\\CLASS2"_cp1251);
  EXPECT_TRUE(page->TeacherRadio->IsChecked());
  EXPECT_FALSE(page->CoursesRadio->IsChecked());
}

TEST_F(SetupUiTest, BrowseStartsAtTheComputersDrives) {
  Start();
  screen_->Key("RETURN");
  screen_->Wait(20);
  TDia1* page = Install().target_page;
  ASSERT_NE(page, nullptr);
  // The field holds an existing folder, so a browser that opened there would return something
  // below C:\WINDOWS.
  page->FolderEdit->SetText("C:\\WINDOWS");
  // In the browser: the first entry of the list, then OK.
  auto keys = platform::ParseEventScript("key DOWN\nkey RETURN\n", nullptr);
  ASSERT_TRUE(keys);
  // The keys are queued first because the browser runs inside the SendMessage below, which returns
  // only when the browser has closed.
  screen_->Queue(std::move(*keys));
  page->SendMessage(platform::MessageId::Command, 1048, platform::notify::kClicked);
  EXPECT_EQ(page->FolderEdit->GetText(), "C:\\") << "the first entry is the first drive, not a folder of C:\\WINDOWS";
}

// One long sequence, where each step relies on the row and the selection left by the one before.
// cur_row counts from 1, while the units and BoxRect count from 0, so row 2 is units[1].
TEST_F(SetupUiTest, CourseListByMouseAndKeys) {
  GoToCoursePage();
  TDia2* page = Install().course_page;
  InstallState& s = Install();
  EXPECT_EQ(s.cur_row, 1);
  // Gives the vertical middle of a row, with k counted from 0.
  const auto row_y = [&](int k) { return page->ListTop + k * page->RowHeight + page->RowHeight / 2; };

  // Enter does not start the installation.
  screen_->Key("RETURN");
  screen_->Wait(20);
  EXPECT_EQ(Install().course_page, page);
  EXPECT_EQ(page->Progress(), nullptr);

  // A click on the title of row 2 moves the highlight only; a click in its box toggles it.
  ClickAt(page, page->ScaleX(80), row_y(1));
  EXPECT_EQ(s.cur_row, 2);
  EXPECT_TRUE(s.units.units[1].selected);
  platform::Rect box = page->BoxRect(1);
  ClickAt(page, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  EXPECT_FALSE(s.units.units[1].selected);
  // The click into the list also gives it the keyboard, which the arrow keys and Space below
  // depend on.
  EXPECT_TRUE(s.list_has_keys);

  // The box of a row that is not current both moves there and toggles it.
  box = page->BoxRect(2);
  ClickAt(page, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  EXPECT_EQ(s.cur_row, 3);
  EXPECT_TRUE(s.units.units[2].selected);

  // Up and Down move the highlight without changing the selection; Space toggles.
  screen_->Key("DOWN");
  EXPECT_EQ(s.cur_row, 3) << "Down on the last row does nothing";
  screen_->Key("UP");
  EXPECT_EQ(s.cur_row, 2);
  EXPECT_FALSE(s.units.units[1].selected);
  screen_->Key("SPACE");
  EXPECT_TRUE(s.units.units[1].selected);
  screen_->Key("UP");
  screen_->Key("UP");
  // The highlight was on row 2: the first Up reaches row 1 and the second has nowhere to go.
  EXPECT_EQ(s.cur_row, 1) << "Up on the first row does nothing";
  EXPECT_TRUE(s.units.units[0].selected);

  // The needed space: 800 + the three courses' real sizes, 1 kilobyte each
  // (rounded up).
  EXPECT_EQ(page->RequiredSpace, 803);
  EXPECT_EQ(page->ChildWithId(313)->GetCaption(), "0,8 Мбайт"_cp1251);

  // After Tab, Space presses the focused button again: here "< Назад", and
  // going back keeps the choice.
  screen_->Key("TAB");
  // Tab takes the keyboard away from the list. Without that, Space would go on toggling the
  // current row instead of pressing a button.
  EXPECT_FALSE(s.list_has_keys);
  page->ChildWithId(107)->SetFocus();
  screen_->Key("SPACE");
  screen_->Wait(20);
  ASSERT_NE(s.target_page, nullptr);
  ClickControl(s.target_page, 102);
  screen_->Wait(20);
  ASSERT_NE(s.course_page, nullptr);
  EXPECT_EQ(s.cur_row, 1);
  // The choice is kept in the install state and not in the page, so it outlives the page that was
  // left.
  EXPECT_TRUE(s.units.units[2].selected);
}

TEST_F(SetupUiTest, CoursePageFocusAndTabFollowItsTemplate) {
  GoToCoursePage();
  TDia2* page = Install().course_page;
  EXPECT_EQ(platform::Window::GetFocus(), page->ChildWithId(107)) << "\"< Назад\" first";
  // From button 107 the focus goes to 106, then 105, and the third Tab closes the circle.
  for (int id : {106, 105, 107}) {
    screen_->Key("TAB");
    EXPECT_EQ(platform::Window::GetFocus(), page->ChildWithId(id)) << id;
  }
  // Space before any click into the list presses "< Назад": no copy starts.
  screen_->Key("SPACE");
  screen_->Wait(20);
  EXPECT_EQ(Install().course_page, nullptr);
  EXPECT_NE(Install().target_page, nullptr);
  EXPECT_EQ(Install().progress, nullptr);
  // The target folder is created only by a copy, so its absence shows that Space did not press the
  // install button.
  EXPECT_FALSE(fs::exists(c_ / "Велан"));
}

TEST_F(SetupUiTest, TextBelowTenCoursesKeepsOutOfTheDescriptionFrameAtEveryScale) {
  // The distribution starts with three courses; k from 3 to 9 adds seven copies, titled 4 to 10,
  // each with its own folder.
  for (int k = 3; k < 10; ++k) {
    mkdist::Course c = dist_.courses[0];
    c.title = "Курс "_cp1251 + std::to_string(k + 1);
    c.folder = "COURSE" + std::to_string(k + 1);
    dist_.courses.push_back(c);
  }
  // The distribution has to be written out before the installer reads it on the way to the course
  // page.
  WriteDist();
  GoToCoursePage();
  TDia2* page = Install().course_page;
  ASSERT_EQ(page->Rows(), 10);
  // The vertical scale comes from the display's font; the placement must hold at any.
  for (float scale : {0.875f, 1.0f, 1.25f}) {
    SCOPED_TRACE(scale);
    Install().y_scale = scale;
    // The page was already laid out with the old scale, so a changed y_scale takes effect only
    // after LayOut is called again.
    page->LayOut();
    page->Invalidate(true);
    screen_->Wait(20);
    // Window rectangles are in screen coordinates, while ListTop and DescriptionTop are in the
    // page's client coordinates; subtracting the client origin makes them comparable.
    const auto client_rect = [&](int id) {
      platform::Rect r = page->ChildWithId(id)->GetWindowRect();
      platform::Point o = page->ClientToScreen(platform::Point{0, 0});
      return r.Offset(-o.x, -o.y);
    };
    const int list_bottom = page->ListTop + 10 * page->RowHeight + 2;
    // These four controls must fit between the end of the list and the top of the frame; touching
    // either edge is allowed.
    for (int id : {312, 313, 314, 315}) {
      EXPECT_GE(client_rect(id).top, list_bottom) << id;
      EXPECT_LE(client_rect(id).bottom, page->DescriptionTop()) << id;
    }
    const platform::Rect description = client_rect(317);
    EXPECT_GT(description.top, page->DescriptionTop());
    EXPECT_LT(description.bottom, page->DescriptionBottom());
    // The frame's bottom line shows whole on the screen.
    const platform::Surface shot = screen_->Screenshot();
    // Checks each pixel of the line on the screenshot, so a control or another window covering
    // even a part of it fails the test.
    for (int x = page->ListLeft; x < page->ListRight - 2; ++x) {
      platform::Point p = page->ClientToScreen(platform::Point{x, page->DescriptionBottom()});
      ASSERT_EQ(shot.Pixel(p.x, p.y), 0x808080u) << "x " << x;
    }
  }
}

// A cancelled copy must leave the disk as it was: nothing at all after a fresh start, and the old
// files with their old contents after an earlier installation.
TEST_F(SetupUiTest, CancelInTheMiddleOfTheCopy) {
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "over an earlier installation" : "fresh");
    if (earlier) {
      TearDown();
      SetUp();
      // The three old files lie at the top, in a course folder and in a DATA folder below one, so
      // restoring is tried at every depth.
      WriteHost(c_ / "Велан" / "velan.exe", "old program");
      WriteHost(c_ / "Велан" / "WIN95" / "win95.tps", "old course");
      WriteHost(c_ / "Велан" / "WORD97" / "DATA" / "pic1.bmp", "old picture");
    }
    GoToCoursePage();
    TDia2* page = Install().course_page;
    ClickControl(page, 106);
    ASSERT_NE(page->Progress(), nullptr);
    TProgress* progress = page->Progress();
    // A short wait, so that the copy has begun but is not finished when the keys arrive.
    screen_->Wait(30);
    // Enter does not close the progress dialog; two Cancels bring one question.
    screen_->Key("RETURN");
    EXPECT_TRUE(progress->IsCreated());
    // One answer is queued for two Escapes. If the second Escape asked again, the count of boxes
    // below would be 2.
    screen_->Answer(MessageBoxResult::Ok);
    screen_->Key("ESCAPE");
    screen_->Key("ESCAPE");
    screen_->Wait(100);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Прервать установку ?"_cp1251);
    EXPECT_TRUE(QuitPosted());
    if (earlier) {
      EXPECT_EQ(ReadHost(c_ / "Велан" / "velan.exe"), "old program");
      EXPECT_EQ(ReadHost(c_ / "Велан" / "WIN95" / "win95.tps"), "old course");
      EXPECT_EQ(ReadHost(c_ / "Велан" / "WORD97" / "DATA" / "pic1.bmp"), "old picture");
      int files = 0;
      for (auto& e : fs::recursive_directory_iterator(c_ / "Велан")) files += e.is_regular_file();
      // Counting the files catches new ones left beside the three old ones, which comparing
      // contents alone would miss.
      EXPECT_EQ(files, 3);
    } else {
      EXPECT_FALSE(fs::exists(c_ / "Велан"));
    }
    EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "W2" / "velan.cfg"));
  }
}

TEST_F(SetupUiTest, CancelQuestionAnsweredCancelGoesOn) {
  GoToCoursePage();
  TDia2* page = Install().course_page;
  ClickControl(page, 106);
  screen_->Wait(20);
  screen_->Answer(MessageBoxResult::Cancel);
  screen_->Key("ESCAPE");
  // The second answer is queued behind the Cancel, so the order matters: the first is used by the
  // question, the second by the message at the end.
  screen_->Answer(MessageBoxResult::Ok);  // the final message
  // Long enough for the whole copy to finish after the question; the last picture of the WORD97
  // course is then in place.
  screen_->Wait(4000);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text, "Установка обучающих курсов завершена успешно"_cp1251);
  EXPECT_TRUE(fs::exists(c_ / "Велан" / "WORD97" / "DATA" / "pic2.bmp"));
  EXPECT_TRUE(QuitPosted());
}

// In teacher mode there are no courses to choose, so the forward button of the target page starts
// the copy directly.
TEST_F(SetupUiTest, TeacherInstallStartsByItself) {
  // The list of received commands is shared by the whole process, so entries from earlier tests
  // are dropped before the exact comparison at the end.
  ProgramGroupService::Received().clear();
  Start();
  screen_->Key("RETURN");
  screen_->Wait(20);
  TDia1* target = Install().target_page;
  target->ClassCombo->SetSelIndex(1);
  // The notification is sent by hand after the selection is set in code; the page then refills the
  // workplace box, from 3 entries to 12.
  target->SendMessage(platform::MessageId::Command, 1059, platform::notify::kSelChange);
  EXPECT_EQ(target->WorkplaceCombo->GetCount(), 12);
  screen_->Answer(MessageBoxResult::Ok);
  ClickControl(target, 102);
  screen_->Wait(4000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Установка модуля преподавателя завершена успешно"_cp1251);
  EXPECT_EQ(Boxes()[0].title, "Сообщение"_cp1251);
  EXPECT_EQ(Boxes()[0].icon, platform::MessageBoxIcon::Information);
  EXPECT_TRUE(QuitPosted());

  ClassRecord expected = NewClassRecord("S:\\NET\\CLASS2", "TEACHER1", 12);
  // The record is compared byte for byte with one built from the same folder, teacher name and the
  // 12 workplaces listed above.
  EXPECT_EQ(ReadHost(s_ / "NET" / "CLASS2" / "INFO" / "class.ini"), std::string(expected.begin(), expected.end()));
  EXPECT_TRUE(fs::exists(s_ / "NET" / "CLASS2" / "common.dat"));
  EXPECT_TRUE(fs::exists(s_ / "NET" / "CLASS2" / "users.cfg"));
  // The file holds the class folder alone, with no line end after it.
  EXPECT_EQ(ReadHost(c_ / "WINDOWS" / "vnet.ini"), "S:\\NET\\CLASS2");
  EXPECT_EQ(ReadHost(c_ / "Велан" / "net.exe"), mkdist::FileContent("net.exe"));
  EXPECT_EQ(ReadHost(c_ / "Велан" / "readme.txt"), mkdist::FileContent("readme.txt"));
  EXPECT_TRUE(fs::exists(root_ / "desktop" / "Модуль преподавателя.desktop"));
  EXPECT_TRUE(fs::exists(ProgramGroupService::EntryFile("Велан"_cp1251, "Информация"_cp1251)));
  const std::string block = "[CreateGroup(\"Велан\")][AddItem(\"C:\\Велан\\net.exe\",\"Модуль преподавателя\",\"\",0,0,0,\"\")]"
                            "[AddItem(\"C:\\Велан\\readme.txt\",\"Информация\",\"\",0,0,0,\"\")]"_cp1251;
  // The zero is appended as a one-character string, because a literal converted from a plain
  // pointer would end before it.
  EXPECT_EQ(ProgramGroupService::Received(), (std::vector<std::string>{block, block + std::string(1, '\0')}))
      << "sent twice, the first time without its terminating zero";
}

TEST_F(SetupUiTest, FailedCopiesUndoTheInstallationAndAreReported) {
  // The source file is taken away before the start, so this one copy fails while the others can
  // succeed.
  fs::remove(s_ / "NET" / "SETUP" / "EXCEL97" / "excel97.tps");
  GoToCoursePage();
  ClickControl(Install().course_page, 106);
  screen_->Answer(MessageBoxResult::Ok);
  screen_->Wait(4000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Установка обучающих курсов не выполнена.\n"
                             "Не удалось скопировать или записать файлы:\nC:\\Велан\\EXCEL97\\excel97.tps\n"
                             "Скопированные файлы удалены, прежние файлы восстановлены."_cp1251);
  EXPECT_EQ(Boxes()[0].title, "Ошибка"_cp1251);
  EXPECT_EQ(Boxes()[0].icon, platform::MessageBoxIcon::Warning);
  EXPECT_TRUE(QuitPosted());
  EXPECT_FALSE(fs::exists(c_ / "Велан"));
  // The undo reaches beyond the target folder: the workplace's folder on the network drive must be
  // gone as well.
  EXPECT_FALSE(fs::exists(s_ / "NET" / "CLASS1" / "W2"));
  EXPECT_FALSE(fs::exists(root_ / "desktop" / "Велан.desktop")) << "no shortcut to an installation that is not there";
}

TEST_F(SetupUiTest, ADiskFullInTheCopySaysWhichDiskIsFull) {
  // The hook gets each path to be written and returns an error number, or 0 to let the write
  // through. Here every file of one course fails as if the disk were full.
  platform::file::SetWriteFaultForTests(
      [](std::string_view path) { return path.starts_with("C:\\Велан\\EXCEL97\\"_cp1251) ? ENOSPC : 0; });
  GoToCoursePage();
  ClickControl(Install().course_page, 106);
  screen_->Answer(MessageBoxResult::Ok);
  screen_->Wait(4000);
  // The hook is global and is removed before the first ASSERT, which would leave the test at once
  // and let the fault spread to later tests.
  platform::file::SetWriteFaultForTests(nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  // All three files of the course are named, so the copy goes on after the first failure. The line
  // about the disk appears because of ENOSPC; a missing source file does not bring it.
  EXPECT_EQ(Boxes()[0].text, "Установка обучающих курсов не выполнена.\n"
                             "Не удалось скопировать или записать файлы:\n"
                             "C:\\Велан\\EXCEL97\\excel97.tps\nC:\\Велан\\EXCEL97\\excel97.ips\n"
                             "C:\\Велан\\EXCEL97\\DATA\\sheet.bmp\n"
                             "На диске C: нет свободного места.\n"
                             "Скопированные файлы удалены, прежние файлы восстановлены."_cp1251);
  EXPECT_FALSE(fs::exists(c_ / "Велан"));
}

// A failure at this late stage does not undo the installation: the message speaks of errors, and
// the copied courses stay on the disk.
TEST_F(SetupUiTest, FilesThatCannotBeWrittenAfterTheCopyAreReportedAtTheEnd) {
  platform::file::SetWriteFaultForTests([](std::string_view path) { return path.ends_with("wrd.ini") ? ENOSPC : 0; });
  GoToCoursePage();
  ClickControl(Install().course_page, 106);
  screen_->Answer(MessageBoxResult::Ok);
  screen_->Wait(4000);
  platform::file::SetWriteFaultForTests(nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Установка обучающих курсов завершена с ошибками.\n"
                             "Не удалось скопировать или записать файлы:\nC:\\WINDOWS\\wrd.ini\n"
                             "На диске C: нет свободного места."_cp1251);
  EXPECT_EQ(Boxes()[0].icon, platform::MessageBoxIcon::Warning);
  // The last check proves that nothing was rolled back, as the course file is there with its full
  // contents.
  EXPECT_EQ(ReadHost(c_ / "Велан" / "EXCEL97" / "excel97.tps"), mkdist::FileContent("excel97.tps"));
}

TEST_F(SetupUiTest, TooLittleSpaceKeepsTheCoursePage) {
  // A removable drive would be refused earlier; a full fixed one is not known
  // here, so the space is asked for beyond any disk.
  WriteHost(s_ / "NET" / "SETUP" / "units.aux", "Big:big:999999999999:1:d\r\n");
  // The list names a folder but no files, so the huge size comes from the unit's own entry and
  // nothing that large has to exist.
  WriteHost(s_ / "NET" / "SETUP" / "flist.aux", "0\r\n\\BIG\r\n--\r\n");
  GoToCoursePage();
  TDia2* page = Install().course_page;
  // A negative value means that the free space could not be found out, and then there is nothing
  // to compare the need with.
  if (Install().free_bytes < 0) GTEST_SKIP() << "free space unknown here";
  screen_->Answer(MessageBoxResult::Ok);
  ClickControl(page, 106);
  ASSERT_EQ(Boxes().size(), 1u);
  // The comparison stops after 40 characters, at the drive letter, because the figures that follow
  // depend on the computer running the test.
  EXPECT_EQ(Boxes()[0].text.substr(0, 40), std::string("Недостаточно свободного места\nна диске C:\\ - "_cp1251).substr(0, 40));
  EXPECT_EQ(Install().course_page, page);
  EXPECT_EQ(page->Progress(), nullptr);
}

}  // namespace
}  // namespace setup::testing

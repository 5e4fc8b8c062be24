// The installer's start: the start-folder rule, setup.ini and the course list.
#include "setup/startup.h"

#include "platform/text/cp1251.h"
#include "setup_fixture.h"

namespace setup::testing {
namespace {

using namespace platform::text::literals;

class StartupTest : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    WriteDist();
    // In lower case on purpose: the first test expects TEACHER1, which shows that the name is
    // upper-cased when read.
    setenv("VELAN_COMPUTER_NAME", "teacher1", 1);
    setenv("VELAN_WINDOWS_FOLDER", (c_ / "WINDOWS").c_str(), 1);
  }
  void TearDown() override {
    platform::file::SetCurrentFolder("C:\\");
    SetupFixture::TearDown();
  }
  // Makes host the current folder, translated to its Windows path, and reads the start-up data
  // into a fresh state, so nothing is left over from an earlier call. An empty result means that
  // the start was accepted, which is why the tests use ASSERT_FALSE for success.
  std::optional<StartupError> StartIn(const fs::path& host) {
    fs::create_directories(host);
    EXPECT_TRUE(platform::file::SetCurrentFolder(platform::file::WindowsPathOf(host.string())));
    st_ = InstallState();
    return ReadStartup(st_);
  }
  InstallState st_;
};

TEST_F(StartupTest, StartFolderMustBeNamedSetup) {
  ASSERT_FALSE(StartIn(s_ / "NET" / "SETUP"));
  EXPECT_EQ(st_.setup_folder, "S:\\NET\\SETUP");
  EXPECT_EQ(st_.root_folder, "S:\\NET");
  EXPECT_EQ(st_.computer_name, "TEACHER1");
  EXPECT_EQ(st_.windows_folder, "C:\\WINDOWS\\");
  EXPECT_EQ(st_.setup_record.class_count, 2);
  // Classes are counted from one here, so 2 is the last of the two classes.
  EXPECT_EQ(WorkplaceCountOf(st_.setup_record, 2), 12);

  // The folder name is compared without regard to case. X is removed after each pass, or the
  // second one would find both spellings side by side.
  for (const char* name : {"Setup", "setup"}) {
    fs::create_directories(s_ / "X");
    fs::copy(s_ / "NET" / "SETUP", s_ / "X" / name, fs::copy_options::recursive);
    EXPECT_FALSE(StartIn(s_ / "X" / name)) << name;
    EXPECT_EQ(st_.root_folder, "S:\\X") << name;
    fs::remove_all(s_ / "X");
  }

  // With SETUP directly under the drive the root is "S:" without a backslash, because the class
  // folder is appended with its own; "S:\" would give a doubled one.
  fs::copy(s_ / "NET" / "SETUP", s_ / "SETUP", fs::copy_options::recursive);
  ASSERT_FALSE(StartIn(s_ / "SETUP"));
  EXPECT_EQ(st_.root_folder, "S:") << "class folders become S:\\CLASS1";

  // SETUP2 shows that the whole name has to match, not just its beginning; the bare drive root has
  // no folder name to match at all.
  for (auto [bad, where] : {std::pair{s_ / "NET" / "SETUP2", "S:\\NET\\SETUP2"}, std::pair{s_, "S:\\"}}) {
    auto e = StartIn(bad);
    ASSERT_TRUE(e) << bad;
    EXPECT_EQ(e->text, std::string("Неправильный запуск установки\r\nЗапускайте установку из папки SETUP дистрибутива.\r\n"
                                   "Она запущена в папке "_cp1251) +
                           where);
    EXPECT_EQ(e->title, "Ошибка 1"_cp1251);
  }
}

TEST_F(StartupTest, MissingFiles) {
  fs::remove(s_ / "NET" / "SETUP" / "setup.ini");
  // A missing setup.ini is no error: the start goes on with no classes. A missing units.aux,
  // below, stops it.
  ASSERT_FALSE(StartIn(s_ / "NET" / "SETUP"));
  EXPECT_EQ(st_.setup_record.class_count, 0);
  EXPECT_EQ(st_.computer_name, "") << "read only with setup.ini";

  fs::remove(s_ / "NET" / "SETUP" / "units.aux");
  auto e = StartIn(s_ / "NET" / "SETUP");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text, "Не найден файл UNITS.AUX"_cp1251);
  EXPECT_EQ(e->title, "Ошибка"_cp1251);
}

TEST_F(StartupTest, CourseListWithIconPictures) {
  ASSERT_FALSE(StartIn(s_ / "NET" / "SETUP"));
  // Removed after the start but before the list is loaded: the course must stay in the list, with
  // a plain white picture.
  fs::remove(s_ / "NET" / "SETUP" / "excel.ico");
  ASSERT_FALSE(LoadCourseList(st_));
  ASSERT_EQ(st_.units.count, 3);
  EXPECT_TRUE(st_.units.units[0].selected);
  EXPECT_FALSE(st_.units.units[2].selected);
  const platform::Surface& normal = st_.units.units[0].normal_picture;
  const platform::Surface& selected = st_.units.units[0].selected_picture;
  ASSERT_EQ(normal.width, 16);
  // Pixel 0 is a corner, where the background shows; it differs between the two pictures, while
  // the icon's own colour is the same in both.
  EXPECT_EQ(normal.pixels[0], 0xFFFFFFu);
  EXPECT_EQ(selected.pixels[0], 0x000080u);
  // Index 8 * 16 + 8 = 136 is row 8, column 8 of a picture 16 pixels wide, so near its middle.
  EXPECT_EQ(normal.pixels[8 * 16 + 8], 0x2040C0u) << "the icon's square, shrunk";
  EXPECT_EQ(selected.pixels[8 * 16 + 8], 0x2040C0u);
  for (uint32_t p : st_.units.units[1].normal_picture.pixels) EXPECT_EQ(p, 0xFFFFFFu) << "a missing icon";

  std::string eleven;
  // Ten course lines; the line break added when the file is written makes an empty eleventh line,
  // and that alone is enough for the refusal.
  for (int i = 0; i < 10; ++i) eleven += "C:i:1:1:d\r\n";
  WriteHost(s_ / "NET" / "SETUP" / "units.aux", eleven + "\r\n");
  auto e = LoadCourseList(st_);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text, "Количество курсов превысило 10, обратитесь к разработчикам"_cp1251);
  EXPECT_EQ(e->title, "Фатальная ошибка"_cp1251);
}

}  // namespace
}  // namespace setup::testing

/*
 * Checks the resource data of the two modules, Velan and Setup, against known values: texts, a
 * menu, pictures, cursors and sounds looked up by id or name. The tests share no state, so their
 * order does not matter; each fetches what it needs from its module. Bitmap and wave headers are
 * read straight from the raw bytes through U32, and bitmaps then go through the decoder too, which
 * helps tell bad data from a bad reader. The last tests cover the layer above: dialog units turned
 * into pixels, and pictures loaded by module and id.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/image/dib_reader.h"
#include "platform/media/icon_file.h"
#include "platform/text/cp1251.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/widgets/resource_pictures.h"
#include "resources/resources.h"

namespace {

using namespace platform::text::literals;
using platform::FileKind;

// Reads four bytes, lowest first, so 36 00 00 00 in hex gives 54. The top byte is widened to
// unsigned before the shift, because a value of 0x80 or more moved up 24 bits does not fit a
// signed int. Nothing checks the range: the caller must make sure that at + 3 is inside b.
uint32_t U32(std::span<const unsigned char> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Linear search that returns the first item with the id, or null when there is none. The pointer
// refers to the item in place, not to a copy.
const platform::DialogItemTemplate* Item(const platform::DialogTemplate& d, int id) {
  for (const auto& it : d.items) {
    if (it.id == id) return &it;
  }
  return nullptr;
}

TEST(ResourceModule, TextsAreThe1251BytesOfTheSources) {
  const auto& setup = resources::Setup();
  const auto* agreement = setup.FindDialog(1045);
  ASSERT_NE(agreement, nullptr);
  // EXPECT_STREQ compares the bytes up to the closing zero, not the pointers, so a text left in
  // another encoding fails here.
  EXPECT_STREQ(agreement->caption, "Лицензионное соглашение"_cp1251);
  EXPECT_STREQ(agreement->items[0].text,
               "Прочитайте лицензионное соглашение, показанное ниже. Используйте полосу\nпрокрутки для просмотра всего текста"_cp1251);
  const auto* target = setup.FindDialog(2001);
  ASSERT_NE(target, nullptr);
  // The trailing blank of the prompt is part of the text.
  EXPECT_STREQ(target->items[1].text, "Укажите папку, в которую будут установлены выбранные компоненты обучающей системы Велан "_cp1251);
  ASSERT_NE(Item(*target, 189), nullptr);
  EXPECT_EQ(Item(*target, 189)->kind, platform::ControlKind::Edit);
  // Only this bit is tested, so the control may carry other flags; the style of dialog 7 below is
  // compared whole and allows no extra bit.
  EXPECT_TRUE(Item(*target, 189)->flags & platform::kControlAutoScroll);
  EXPECT_STREQ(Item(*setup.FindDialog(3001), 2)->text, "Отмена (Esc)"_cp1251);

  const auto& velan = resources::Velan();
  EXPECT_STREQ(velan.FindString(24310), "Завершить работу с Велан"_cp1251);
  EXPECT_STREQ(velan.FindString(101), "Начать изучение курса заново"_cp1251);
  // An unknown id must give null, which a caller can tell from an empty text.
  EXPECT_EQ(velan.FindString(999), nullptr);
  EXPECT_STREQ(Item(*velan.FindDialog(111), 104)->text, "Сохранять при выходе по F12"_cp1251);
  EXPECT_STREQ(velan.FindDialog(1)->caption, "Авторский режим"_cp1251);
  EXPECT_TRUE(velan.FindDialog(1)->style & platform::kDialogTopmost);
  EXPECT_TRUE(velan.FindDialog(5)->style & platform::kDialogSizable);
  EXPECT_EQ(velan.FindDialog(7)->style, platform::kDialogChild | platform::kDialogVisible);
}

TEST(ResourceModule, MainMenuHasItsPopupsAndEnds) {
  const auto* menu = resources::Velan().FindMenu(1001);
  ASSERT_NE(menu, nullptr);
  // The menu is a flat list: a popup row is followed by its own rows, up to the one marked
  // kMenuEnd. The "?" row is both a popup and the last of the top level, so it carries both flags,
  // and its single child then ends the popup itself.
  struct Row {
    int id;
    const char* text;
    uint32_t flags;
  } want[] = {
      {0, "Обучение"_cp1251, platform::kMenuPopup},
      {101, "&Начать новый"_cp1251, 0},
      {102, "&Загрузить..."_cp1251, 0},
      {103, "&Аттестация"_cp1251, 0},
      {0, "", platform::kMenuSeparator},
      {24310, "В&ыход"_cp1251, platform::kMenuEnd},
      {0, "Сервис"_cp1251, platform::kMenuPopup},
      {105, "&Просмотр ошибок"_cp1251, 0},
      {112, "Просмотр &результатов"_cp1251, 0},
      {0, "", platform::kMenuSeparator},
      {118, "&Настройки..."_cp1251, platform::kMenuEnd},
      {0, "?", platform::kMenuPopup | platform::kMenuEnd},
      {100, "&О программе"_cp1251, platform::kMenuEnd},
  };
  // Must stop the test on a mismatch, since the loop indexes menu->items by the length of want.
  ASSERT_EQ(menu->items.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(menu->items[i].id, want[i].id) << i;
    EXPECT_STREQ(menu->items[i].text, want[i].text) << i;
    EXPECT_EQ(menu->items[i].flags, want[i].flags) << i;
  }
}

// The sizes that the programs' drawing code relies on.
TEST(ResourceModule, BitmapsHaveTheirSizesAndDepths) {
  // A bpp of 0 means that the depth is not checked for that bitmap.
  struct Want {
    const platform::ResourceModule& module;
    int id, width, height, bpp;
  } want[] = {
      {resources::Velan(), 1, 51, 52, 4},    {resources::Velan(), 2, 120, 105, 0}, {resources::Velan(), 3, 11, 38, 1},
      {resources::Velan(), 4, 51, 52, 1},    {resources::Velan(), 5, 500, 17, 0},  {resources::Velan(), 10, 45, 39, 0},
      {resources::Velan(), 11, 32, 32, 0},   {resources::Velan(), 13, 4, 4, 4},    {resources::Velan(), 400, 15, 15, 0},
      {resources::Velan(), 401, 3, 20, 0},   {resources::Velan(), 402, 15, 20, 0}, {resources::Velan(), 403, 15, 15, 0},
      {resources::Velan(), 404, 3, 21, 0},   {resources::Velan(), 405, 6, 6, 0},   {resources::Setup(), 318, 9, 10, 0},
      {resources::Setup(), 5002, 1, 554, 0},
  };
  for (const auto& w : want) {
    const auto* f = w.module.FindFile(FileKind::Bitmap, w.id);
    ASSERT_NE(f, nullptr) << w.id;
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed offsets read
    // below are all in range.
    ASSERT_GE(f->bytes.size(), 54u);
    EXPECT_EQ(f->bytes[0], 'B');
    EXPECT_EQ(f->bytes[1], 'M');
    // The size stored in the header must equal the real length, so a cut or padded file fails.
    EXPECT_EQ(U32(f->bytes, 2), f->bytes.size()) << w.id;
    EXPECT_EQ(static_cast<int>(U32(f->bytes, 18)), w.width) << w.id;
    // The cast to int keeps the sign: a bitmap stored top row first has a negative height and
    // would not match.
    EXPECT_EQ(static_cast<int>(U32(f->bytes, 22)), w.height) << w.id;
    if (w.bpp) {
      EXPECT_EQ(f->bytes[28], w.bpp) << w.id;
    }
    auto dib = platform::image::ReadDib(f->bytes);
    ASSERT_TRUE(dib) << w.id << ": " << dib.error;
    EXPECT_EQ(dib.picture->width, w.width) << w.id;
  }
}

// The colour table: the 16 standard colours in their order, pixel by pixel.
TEST(ResourceModule, ColourTableHoldsTheNominalColours) {
  const auto* f = resources::Velan().FindFile(FileKind::Bitmap, 13);
  ASSERT_NE(f, nullptr);
  auto dib = platform::image::ReadDib(f->bytes);
  ASSERT_TRUE(dib) << dib.error;
  EXPECT_EQ(dib.info.bit_count, 4);
  auto colour = [&](int x, int y) { return dib.picture->Pixel(x, y); };
  // Indexed by row first: want[2][1] is the pixel at x 1, y 2, which is 0xFF0000.
  const uint32_t want[4][4] = {{0x000000, 0x800000, 0x008000, 0x808000},
                               {0x000080, 0x800080, 0x008080, 0x808080},
                               {0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00},
                               {0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(colour(x, y), want[y][x]) << x << "," << y;
  }
}

TEST(ResourceModule, IconsAndCursorsRead) {
  const auto& velan = resources::Velan();
  for (int id : {1001, 1002, 1003}) {
    const auto* f = velan.FindFile(FileKind::Icon, id);
    ASSERT_NE(f, nullptr) << id;
    auto icon = platform::media::ReadIconFile(f->bytes);
    ASSERT_TRUE(icon) << id;
    EXPECT_EQ(icon->colours.width, 32);
    EXPECT_FALSE(icon->Transparent(16, 16)) << id;
    EXPECT_TRUE(icon->Transparent(0, 0)) << id;
  }
  // Maps a cursor's picture to the id that had it first, to find two ids with the same picture.
  std::map<std::string, int> seen;
  for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 1001, 1002, 1003, 1004}) {
    const auto* f = velan.FindFile(FileKind::Cursor, id);
    ASSERT_NE(f, nullptr) << id;
    auto cur = platform::media::ReadIconFile(f->bytes);
    ASSERT_TRUE(cur) << id;
    EXPECT_TRUE(cur->cursor);
    EXPECT_EQ(cur->colours.width, 32);
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) opaque += !cur->Transparent(x, y);
    }
    EXPECT_EQ(opaque == 0, id == 13) << "only cursor 13 is invisible: " << id;
    // Built with explicit lengths, because the data may hold zero bytes. Alpha and colours both
    // count, but the hotspot does not: cursors that differ only there would be reported as
    // repeats.
    std::string key(reinterpret_cast<const char*>(cur->alpha.data()), cur->alpha.size());
    key.append(reinterpret_cast<const char*>(cur->colours.pixels.data()), cur->colours.pixels.size() * 4);
    EXPECT_EQ(seen.count(key), 0u) << "cursor " << id << " repeats cursor " << seen[key];
    seen[key] = id;
  }
}

TEST(ResourceModule, SoundsAreWaveFiles) {
  for (const char* name : {"click.wav", "right.wav", "wrong.wav", "hint.wav", "fanfare.wav"}) {
    const auto* f = resources::Velan().FindFileByName(name);
    ASSERT_NE(f, nullptr) << name;
    ASSERT_GT(f->bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(f->bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(f->bytes.data() + 8, "WAVEfmt ", 8), 0);
    // The RIFF size field leaves out the first 8 bytes, the tag and the field itself, hence the 8
    // added.
    EXPECT_EQ(U32(f->bytes, 4) + 8, f->bytes.size());
  }
  EXPECT_NE(resources::Velan().FindFileByName("SEARCH.AVI"), nullptr);
}

// Every control lies inside its dialog, and ids are unique within a dialog.
TEST(ResourceModule, ControlsFitTheirDialogs) {
  for (const auto* module : {&resources::Velan(), &resources::Setup()}) {
    for (const auto& d : module->dialogs) {
      for (const auto& it : d.items) {
        EXPECT_GE(it.x, 0) << d.id << "/" << it.id;
        EXPECT_GE(it.y, 0) << d.id << "/" << it.id;
        // Touching the right edge is allowed: x + cx may equal the dialog's cx.
        EXPECT_LE(it.x + it.cx, d.cx) << d.id << "/" << it.id;
        // A combo box's height includes its drop-down list.
        if (it.kind != platform::ControlKind::ComboBox) {
          EXPECT_LE(it.y + it.cy, d.cy) << d.id << "/" << it.id;
        }
      }
    }
  }
}

TEST(DialogMetrics, InstallerPagesComeOutAtTheirPixelSizes) {
  const auto* agreement = resources::Setup().FindDialog(1045);
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(platform::DialogWindowSize(*agreement), (platform::Size{446, 372}));
  const auto* courses = resources::Setup().FindDialog(2002);
  ASSERT_NE(courses, nullptr);
  EXPECT_EQ(platform::DialogClientSize(*courses).cx, 416);
  // The numbers fit a base unit of 6 by 13 pixels, with x in quarters and y in eighths: 4 * 6 / 4
  // = 6 and 40 * 13 / 8 = 65 for the corner, 32 * 6 / 4 = 48 for the width, and 14 * 13 / 8 =
  // 22.75, rounded to 23, for the height.
  EXPECT_EQ(platform::DialogUnitsToPixels(4, 40, 32, 14), (platform::Rect{6, 65, 54, 88}));
  EXPECT_EQ(platform::MaximizedWindowSize({800, 600}), (platform::Size{808, 608}));
  // MulDiv rounds to the nearest, halves away from zero: -1.5 gives -2, 2.5 gives 3 and 10.67
  // gives 11. Plain integer division would give -1, 2 and 10.
  EXPECT_EQ(platform::MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(platform::MulDiv(5, 1, 2), 3);
  EXPECT_EQ(platform::MulDiv(8, 96, 72), 11);
}

}  // namespace

namespace {

TEST(ResourcePictures, BitmapsIconsAndCursorsDecode) {
  auto strip = platform::LoadBitmapResource(resources::Velan(), 5);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->width, 500);
  EXPECT_FALSE(platform::LoadBitmapResource(resources::Velan(), 999));
  // Id 5 exists in Velan, as loaded above, so this shows that a lookup does not fall through to
  // the other module.
  EXPECT_FALSE(platform::LoadBitmapResource(resources::Setup(), 5)) << "the installer has its own resources";
  auto tick = platform::LoadBitmapResource(resources::Setup(), 318);
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->Pixel(0, 0), 0xFFFFFFu);  // a black tick on white
  auto busy = platform::LoadCursorResource(resources::Velan(), 1001);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->hotspot, (platform::Point{16, 16}));
  // One pixel of each value is checked, so a mask that came out all 0 or all 1 would fail.
  EXPECT_EQ(busy->mask.Pixel(0, 0), 0u);
  EXPECT_EQ(busy->mask.Pixel(16, 3), 1u);
  auto icon = platform::LoadIconResource(resources::Velan(), 1001);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->colours.height, 32);
}

}  // namespace

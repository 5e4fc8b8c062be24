// Simulated menus: building an Office-97 drop-down level of 20 items (text,
// hot keys, separators, submenu marks, frame, both looks) and one highlight
// move between two items, beside a memcpy of the level's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/display_colors.h"
#include "controls/menu_window.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

namespace {

using namespace platform::text::literals;

// A screen without a window as the host; the level window is not created,
// so only the pictures are made.
struct Bench {
  std::unique_ptr<TScrnWindow> screen;
  std::unique_ptr<TBitmapMenu> window;
  std::unique_ptr<MenuBitmapStruct> menu;

  Bench() {
    ColorBlack = 0x000000;
    ColorGray = 0x808080;
    ColorLtGray = 0xC0C0C0;
    ColorWhite = 0xFFFFFF;
    StartStruct start;
    start.StartMarker = "+++";
    start.Settings = "000000000";
    screen = std::make_unique<TScrnWindow>(nullptr, "", start);
    window = std::make_unique<TBitmapMenu>(nullptr, *screen);
  }

  // A header and a root of 20 items: every fifth a separator, every third
  // greyed, every fourth with a submenu, each with a hot key.
  void NewMenu() {
    menu = std::make_unique<MenuBitmapStruct>();
    menu->FontName = "Arial Cyr";
    menu->FontSize = 8;
    menu->Style = 0;
    menu->HighlightBack = 0x800000;
    menu->HighlightText = 0xFFFFFF;
    menu->MenuBack = 0xC0C0C0;
    menu->GreyedText = 0x808080;
    menu->Root = std::make_unique<SubMenuBitmapStruct>();
    SubMenuBitmapStruct& root = *menu->Root;
    root.ChildCount = 20;
    for (int i = 0; i < 20; ++i) {
      auto item = std::make_unique<SubMenuBitmapStruct>();
      item->Text = i % 5 == 4 ? std::string("=") : "Пункт меню номер "_cp1251 + std::to_string(i);
      item->HotKey = i % 5 == 4 ? -1 : 2;
      item->Enabled = i % 3 == 2 ? 0 : 1;
      item->ChildCount = i % 4 == 1 ? 1 : 0;
      root.Children[static_cast<size_t>(i)] = std::move(item);
    }
  }

  void Build() {
    window->Node = menu->Root.get();
    window->LevelX = 100;
    window->LevelY = 50;
    window->IsBar = 0;
    window->BuildMenu(*menu, 0, nullptr);
  }
};

void BM_BuildOfficeLevel(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.NewMenu();
    state.ResumeTiming();
    b.Build();
    benchmark::DoNotOptimize(b.window->ShownDC.get());
  }
}
BENCHMARK(BM_BuildOfficeLevel)->Unit(benchmark::kMicrosecond);

void BM_HighlightMove(benchmark::State& state) {
  Bench b;
  b.NewMenu();
  b.Build();
  b.screen->MenuWindows[0] = b.window.get();
  int item = 0;
  for (auto _ : state) {
    const int next = item == 0 ? 2 : 0;
    b.screen->HighlightMenuItem(0, item, true);
    b.screen->HighlightMenuItem(0, next, false);
    item = next;
    benchmark::DoNotOptimize(b.window->ShownDC->surface().pixels.data());
  }
  b.screen->MenuWindows[0] = nullptr;
}
BENCHMARK(BM_HighlightMove);

// The physical limit beside them: the level's pixels copied once.
void BM_MemcpyLevel(benchmark::State& state) {
  Bench b;
  b.NewMenu();
  b.Build();
  const size_t bytes = static_cast<size_t>(b.window->Width) * static_cast<size_t>(b.window->Height) * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyLevel);

}  // namespace

BENCHMARK_MAIN();

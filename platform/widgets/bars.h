#pragma once
// The bars of a decorated frame: the menu bar, the status bar with its text
// gadgets and menu hints, and the control bar with glyph buttons. Each is a
// window that the frame takes as a decoration (TDecoratedFrame::Insert).
#include <string>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/widgets/menu.h"
#include "platform/window/window.h"

namespace platform {

class TDecoratedFrame;
class TFrameWindow;

class TStatusBar : public TWindow {
 public:
  enum class Border { None, Recessed };
  struct TextGadget {
    int id = 0;
    int width_chars = 10;
    bool left_aligned = true;
    bool border = false;
    std::string text;  // 1251
  };
  explicit TStatusBar(Window* parent, Border border = Border::Recessed);
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  // Returns the gadget's index.
  int AddTextGadget(const TextGadget& g);
  void SetText(int index, std::string_view text1251);
  const std::string& GetText(int index) const;
  // A hint shown across the whole bar in place of the gadgets; empty takes it away.
  void SetHintText(std::string_view text1251);
  const std::string& HintText() const { return hint_; }
  // What the bar shows now: the hint while there is one, else gadget 0's text.
  const std::string& ShownText() const;

 private:
  Border border_;
  std::vector<TextGadget> gadgets_;
  std::string hint_;
};

class TControlBar : public TWindow {
 public:
  explicit TControlBar(Window* parent);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  // A button with a glyph picture for a command; buttons start disabled until
  // the command enabling (RefreshEnabled) turns them on.
  void AddButton(const Surface& glyph, int command);
  void AddSeparator();
  // Asks the command target of every button and redraws what changed.
  void RefreshEnabled();
  bool IsButtonEnabled(int command) const;
  Rect ButtonRect(int command) const;
  // Where hints go (the frame's status bar) and where commands go (the frame).
  TStatusBar* hint_bar = nullptr;
  const ResourceModule* hint_strings = nullptr;
  Window* command_target = nullptr;

 private:
  struct Gadget {
    bool separator = false;
    Surface glyph;
    int command = 0;
    bool enabled = false;
    Rect rect;
  };
  int ButtonAt(Point p) const;
  void Layout();
  void Hint(int index);
  void EvMouseMove(Point p);
  void EvLButtonDown(Point p);
  void EvLButtonUp(Point p);
  void EvTimer(int id);
  std::vector<Gadget> gadgets_;
  int hot_ = -1;
  int pressed_ = -1;
};

class TMenuBar : public TWindow {
 public:
  TMenuBar(Window* parent, const MenuTemplate& menu);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  Menu& GetMenu() { return menu_; }
  // Opens the popup of top-level item index and tracks it, moving to the
  // neighbouring popups with Left and Right; the chosen command goes to the target.
  void OpenPopup(int index, bool select_first);
  // The top-level item whose mnemonic is c (Alt+letter), or -1.
  int ItemOfMnemonic(unsigned char c) const;
  Rect ItemRect(int index) const;
  TStatusBar* hint_bar = nullptr;
  const ResourceModule* hint_strings = nullptr;
  Window* command_target = nullptr;
  static constexpr int kHeight = 20;

 private:
  int ItemAt(Point p) const;
  void EvLButtonDown(Point p);
  Menu menu_;
  int open_ = -1;
};

// F10 and Alt+letter open the popups of a frame's menu bar, when they are
// bound for a window of the frame itself (installed by InstallWidgets).
bool HandleFrameKey(TFrameWindow& frame, const Message& m, Window* target);

// Puts a menu bar, then the given bars, onto a decorated frame, each wired to
// the frame for commands and to the status bar for hints: the usual frame of
// a program.
void DecorateFrame(TDecoratedFrame& frame, TMenuBar* menu, TControlBar* control, TStatusBar* status,
                   const ResourceModule* strings);

}  // namespace platform

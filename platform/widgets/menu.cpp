/*
 * Turns flat menu templates into item trees and runs popup menus over them as a nested modal loop.
 * TrackPopupMenu creates a Catcher that takes focus and capture, opens the first PopupLevel and
 * pumps messages until the shared Tracking is marked done. The Catcher sends mouse input to the
 * level under the pointer and keys to the innermost level; the levels answer by opening or closing
 * levels in Tracking or by storing a result there. Which items can be chosen is settled once per
 * level, when it is constructed.
 */
#include "platform/widgets/menu.h"

#include <algorithm>
#include <memory>

#include "platform/input/virtual_keys.h"
#include "platform/text/text_out.h"
#include "platform/widgets/look.h"
#include "platform/window/frame_window.h"
#include "platform/window/screen.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

// Reads one level of the flat entries and shares the index with its recursive calls, so each
// resumes where the other stopped. With a popup A, then B and C both flagged as ends, the inner
// call takes B and returns, and the outer one takes C as A's sibling and ends.
void Build(std::span<const MenuItemTemplate> t, size_t& i, std::vector<MenuItem>& out) {
  while (i < t.size()) {
    const MenuItemTemplate& e = t[i++];
    MenuItem m;
    m.id = e.id;
    m.text = e.text;
    m.popup = (e.flags & kMenuPopup) != 0;
    m.separator = (e.flags & kMenuSeparator) != 0;
    m.checked = (e.flags & kMenuChecked) != 0;
    m.grayed = (e.flags & kMenuGrayed) != 0;
    if (m.popup) Build(t, i, m.children);
    out.push_back(std::move(m));
    if (e.flags & kMenuEnd) return;
  }
}

// Searches depth first and returns the first match, so a duplicate id further on is never reached.
// Popups and separators don't match by id, though a popup's children are searched. The pointer
// aims into the vector and is lost once that vector reallocates.
MenuItem* FindIn(std::vector<MenuItem>& items, int id) {
  for (MenuItem& m : items) {
    if (!m.popup && !m.separator && m.id == id) return &m;
    if (MenuItem* c = FindIn(m.children, id)) return c;
  }
  return nullptr;
}

bool Handles(Window* w, int id) {
  Message m{MessageId::Command};
  m.param = id;
  m.param2 = 0;
  return w && w->GetResponseTable().Find(m) != nullptr;
}

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;

class PopupLevel;

// The state of one tracking: its open levels, innermost last.
struct Tracking {
  Window* owner = nullptr;
  MenuHint hint;
  bool sideways = false;
  // Polled by the loop in TrackPopupMenu. Setting it closes nothing by itself, so a level can set
  // it in its own handler and still return normally.
  bool done = false;
  TrackResult result;
  std::vector<std::unique_ptr<PopupLevel>> levels;
  void Open(const std::vector<MenuItem>& items, Point at);
  void CloseFrom(size_t level);
  PopupLevel* Top() { return levels.empty() ? nullptr : levels.back().get(); }
  void Highlight(int id) {
    if (hint) hint(id);
  }
};

class PopupLevel : public TWindow {
 public:
  // Works from its own copy of the items, so later changes to the menu don't show in an open
  // level. The enabled states are likewise fixed here: grayed wins over whatever CommandEnabled
  // would answer, and a popup is enabled without asking about a command.
  PopupLevel(Tracking* t, const std::vector<MenuItem>& items, Point at, Window* owner)
      : TWindow(owner), tracking_(t), items_(items) {
    enabled_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
      const MenuItem& m = items_[i];
      enabled_[i] = !m.separator && !m.grayed && (m.popup || CommandEnabled(owner, m.id));
    }
    DeviceContext measure(1, 1);
    measure.SelectFont(DialogFont());
    // The height starts at 4 for a margin of 2 above and below the rows: three commands and a
    // separator make 4 + 3 * 18 + 8 = 66.
    int w = 0, h = 4;
    for (const MenuItem& m : items_) {
      if (!m.separator) w = std::max(w, MnemonicTextWidth(measure, m.text));
      h += m.separator ? kSeparatorHeight : kItemHeight;
    }
    w += 18 + 24;
    Size screen = GetScreenSize();
    // The inner max keeps the upper bound from going below 0, which clamp requires; a menu larger
    // than the screen then starts at 0.
    at.x = std::clamp(at.x, 0, std::max(0, screen.cx - w));
    at.y = std::clamp(at.y, 0, std::max(0, screen.cy - h));
    attributes.style = style::kPopup | style::kVisible | style::kTopmost | style::kNoActivate;
    attributes.x = at.x;
    attributes.y = at.y;
    attributes.width = w;
    attributes.height = h;
  }
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

  // Gives the row under a client point, or -1 in the margins and outside. Separators count as
  // rows, so callers must rule them out. For a command, a separator and a command the rows start
  // at 2, 20 and 28, so y = 30 gives index 2.
  int ItemAt(Point p) const {
    if (p.x < 0 || p.x >= GetClientRect().Width()) return -1;
    int y = 2;
    for (size_t i = 0; i < items_.size(); ++i) {
      int h = items_[i].separator ? kSeparatorHeight : kItemHeight;
      if (p.y >= y && p.y < y + h) return static_cast<int>(i);
      y += h;
    }
    return -1;
  }
  int ItemTop(int index) const {
    int y = 2;
    for (int i = 0; i < index; ++i) y += items_[i].separator ? kSeparatorHeight : kItemHeight;
    return y;
  }
  void SetHot(int i) {
    if (i == hot_) return;
    hot_ = i;
    Invalidate(false);
    tracking_->Highlight(i >= 0 && !items_[i].popup ? items_[i].id : 0);
  }
  // Steps with wrap-around to the next row that isn't a separator; disabled rows can be
  // highlighted too. With nothing hot, moving down starts from -1 and tries 0 first, and moving up
  // starts from 0 and tries n - 1 first. An empty level skips the loop, so there is no division by
  // zero.
  void MoveHot(int dir) {
    int n = static_cast<int>(items_.size());
    for (int k = 1; k <= n; ++k) {
      int i = ((hot_ < 0 ? (dir > 0 ? -1 : 0) : hot_) + dir * k % n + n) % n;
      if (!items_[i].separator) {
        SetHot(i);
        return;
      }
    }
  }
  // Chooses the hot item: a command ends the tracking, a popup opens its level.
  void Activate(bool by_key) {
    if (hot_ < 0 || !enabled_[hot_]) return;
    const MenuItem& m = items_[hot_];
    if (m.popup) {
      OpenChild(by_key);
      return;
    }
    tracking_->result.command = m.id;
    tracking_->done = true;
  }
  void OpenChild(bool select_first) {
    if (hot_ < 0 || !items_[hot_].popup || !enabled_[hot_]) return;
    size_t me = Level();
    // Closes what is open beyond this level first, so the new child lands directly after it in the
    // list and Level() stays the nesting depth.
    tracking_->CloseFrom(me + 1);
    Rect r = GetWindowRect();
    // The child overlaps this level by 3 and sits 2 higher than the hot row, which cancels the
    // child's own top margin and lines its first row up with the hot one.
    tracking_->Open(items_[hot_].children, {r.right - 3, r.top + ItemTop(hot_) - 2});
    if (select_first) tracking_->Top()->MoveHot(1);
  }
  size_t Level() const {
    for (size_t i = 0; i < tracking_->levels.size(); ++i) {
      if (tracking_->levels[i].get() == this) return i;
    }
    return 0;
  }
  void Key(int key) {
    switch (key) {
      case key::kUp: MoveHot(-1); break;
      case key::kDown: MoveHot(1); break;
      case key::kRight:
        if (hot_ >= 0 && items_[hot_].popup) {
          OpenChild(true);
        } else if (tracking_->sideways) {
          tracking_->result.move = 1;
          tracking_->done = true;
        }
        break;
      case key::kLeft:
        if (Level() > 0) {
          // This deletes the level itself, so no member may be used after the call.
          tracking_->CloseFrom(Level());
        } else if (tracking_->sideways) {
          tracking_->result.move = -1;
          tracking_->done = true;
        }
        break;
      case key::kReturn: Activate(true); break;
      case key::kEscape:
        if (Level() > 0) {
          tracking_->CloseFrom(Level());
        } else {
          tracking_->done = true;
        }
        break;
      default: break;
    }
  }
  // The first item with the mnemonic wins. A disabled one is highlighted, but Activate then does
  // nothing and the menu stays open.
  void Char(unsigned char c) {
    unsigned char want = LowerCase1251(c);
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i].separator && MnemonicOf(items_[i].text) == want) {
        SetHot(static_cast<int>(i));
        Activate(true);
        return;
      }
    }
  }

  void Paint(DeviceContext& dc, bool, const Rect&) override {
    Rect r = GetClientRect();
    dc.FillRect(r, look::kFace);
    DrawButtonEdge(dc, r, false);
    dc.SelectFont(DialogFont());
    for (size_t i = 0; i < items_.size(); ++i) {
      const MenuItem& m = items_[i];
      int y = ItemTop(static_cast<int>(i));
      if (m.separator) {
        dc.FillRect({2, y + 3, r.right - 2, y + 4}, look::kShadow);
        dc.FillRect({2, y + 4, r.right - 2, y + 5}, look::kHighlight);
        continue;
      }
      Rect row{3, y, r.right - 3, y + kItemHeight};
      bool hot = static_cast<int>(i) == hot_;
      if (hot) dc.FillRect(row, look::kSelection);
      uint32_t c = hot ? look::kSelectionText : look::kText;
      dc.SetTextColor(c);
      std::string label = m.text;
      std::string right;
      if (size_t tab = label.find('\t'); tab != std::string::npos) {
        right = label.substr(tab + 1);
        label.resize(tab);
      }
      bool disabled = !enabled_[i];
      if (disabled && hot) dc.SetTextColor(look::kShadow);
      DrawMnemonicText(dc, {row.left + 17, row.top, row.right, row.bottom}, label, 0, true, disabled && !hot);
      if (!right.empty()) DrawMnemonicText(dc, {row.left, row.top, row.right - 14, row.bottom}, right, 2, true, disabled && !hot);
      if (m.checked) {
        for (int k = 0; k < 7; ++k) {
          int x = row.left + 4 + k;
          int ty = k < 3 ? row.top + 7 + k : row.top + 11 - (k - 2);
          dc.FillRect({x, ty, x + 1, ty + 3}, c);
        }
      }
      if (m.popup) {
        int ax = row.right - 8, ay = row.top + kItemHeight / 2;
        for (int k = 0; k < 4; ++k) dc.FillRect({ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k}, c);
      }
    }
  }

 private:
  void EvMouseMove(Point p) {
    int i = ItemAt(p);
    if (i >= 0 && !items_[i].separator) {
      SetHot(i);
      if (items_[i].popup) OpenChild(false);
      else tracking_->CloseFrom(Level() + 1);
    }
  }
  void EvLButtonUp(Point p) {
    int i = ItemAt(p);
    if (i >= 0 && !items_[i].separator) {
      SetHot(i);
      Activate(false);
    }
  }

  // A level that took the focus when it opened passes the keys to the innermost one.
  void EvKey(int key) {
    if (PopupLevel* top = tracking_->Top()) top->Key(key);
  }
  void EvChar(unsigned char c) {
    if (PopupLevel* top = tracking_->Top()) top->Char(c);
  }

  Tracking* tracking_;
  std::vector<MenuItem> items_;
  std::vector<bool> enabled_;
  int hot_ = -1;
};

const ResponseTable PopupLevel::Responses{&TWindow::Responses,
                                          {
                                              On<&PopupLevel::EvMouseMove>(MessageId::MouseMove),
                                              On<&PopupLevel::EvLButtonUp>(MessageId::LButtonUp),
                                              On<&PopupLevel::EvKey>(MessageId::KeyDown),
                                              On<&PopupLevel::EvKey>(MessageId::SysKeyDown),
                                              On<&PopupLevel::EvChar>(MessageId::Char),
                                          }};

void Tracking::Open(const std::vector<MenuItem>& items, Point at) {
  levels.push_back(std::make_unique<PopupLevel>(this, items, at, owner));
  levels.back()->Create();
}

void Tracking::CloseFrom(size_t level) {
  while (levels.size() > level) {
    levels.back()->Destroy();
    levels.pop_back();
  }
}

// Catches the input of the whole program while a menu is tracked: the mouse
// over the levels, clicks elsewhere that dismiss it, and the keys.
class Catcher : public TWindow {
 public:
  explicit Catcher(Tracking* t, Window* owner) : TWindow(owner), t_(t) {
    // Shown but empty at the screen's origin, so that it can hold the focus
    // and its client coordinates are screen coordinates.
    attributes.style = style::kPopup | style::kVisible | style::kNoActivate;
    attributes.width = 0;
    attributes.height = 0;
  }
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }

 private:
  // Searches the innermost level first, because a child covers the edge of its parent. Sets local
  // only on a hit.
  PopupLevel* LevelAt(Point screen, Point* local) {
    for (auto it = t_->levels.rbegin(); it != t_->levels.rend(); ++it) {
      if ((*it)->GetWindowRect().Contains(screen)) {
        *local = (*it)->ScreenToClient(screen);
        return it->get();
      }
    }
    return nullptr;
  }
  // Passes on a copy of the message with the point in the level's client coordinates. Only a press
  // outside ends the tracking; moves and releases there are ignored.
  void Route(const Message& m, bool down) {
    Point local;
    PopupLevel* l = LevelAt(m.point, &local);
    if (!l) {
      if (down) t_->done = true;  // a click outside dismisses
      return;
    }
    Message copy = m;
    copy.point = local;
    l->Dispatch(copy);
  }
  void EvMove(const Message& m) { Route(m, false); }
  void EvDown(const Message& m) { Route(m, true); }
  void EvUp(const Message& m) { Route(m, false); }
  void EvKey(int key) {
    if (PopupLevel* top = t_->Top()) top->Key(key);
  }
  void EvChar(unsigned char c) {
    if (PopupLevel* top = t_->Top()) top->Char(c);
  }
  Tracking* t_;
};

const ResponseTable Catcher::Responses{&TWindow::Responses,
                                       {
                                           On<&Catcher::EvMove>(MessageId::MouseMove),
                                           On<&Catcher::EvDown>(MessageId::LButtonDown),
                                           On<&Catcher::EvDown>(MessageId::RButtonDown),
                                           On<&Catcher::EvUp>(MessageId::LButtonUp),
                                           On<&Catcher::EvKey>(MessageId::KeyDown),
                                           On<&Catcher::EvKey>(MessageId::SysKeyDown),
                                           On<&Catcher::EvChar>(MessageId::Char),
                                       }};

}  // namespace

Menu::Menu(const MenuTemplate& t) {
  // Build stops at the end flag of the top level; entries left after it are added as further
  // top-level items. Each call takes at least one entry, so the loop ends.
  size_t i = 0;
  while (i < t.items.size()) Build(t.items, i, items);
}

MenuItem* Menu::Find(int id) { return FindIn(items, id); }

bool Menu::CheckItem(int id, bool checked) {
  MenuItem* m = Find(id);
  if (!m) return false;
  bool was = m->checked;
  m->checked = checked;
  return was;
}

bool Menu::EnableItem(int id, bool enabled) {
  MenuItem* m = Find(id);
  if (!m) return false;
  bool was = !m->grayed;
  m->grayed = !enabled;
  return was;
}

bool CommandEnabled(Window* target, int id) {
  if (target == nullptr) return false;
  CommandEnabler e(id);
  Message m{MessageId::CommandEnable};
  m.param = id;
  m.enabler = &e;
  // Sent rather than posted, so the answer is in e before it is read below and the pointer to the
  // local stays valid.
  target->SendMessage(m);
  if (e.Handled()) return e.Enabled();
  if (Handles(target, id)) return true;
  auto* frame = dynamic_cast<TFrameWindow*>(target);
  return frame && Handles(frame->GetClientWindow(), id);
}

TrackResult TrackPopupMenu(const std::vector<MenuItem>& items, Point screen, Window* owner, const MenuHint& hint,
                           bool post, bool sideways, bool select_first) {
  Tracking t;
  t.owner = owner;
  t.hint = hint;
  t.sideways = sideways;
  if (items.empty()) return {};
  Catcher catcher(&t, owner);
  catcher.Create();
  // Taken before the catcher gets the focus, or the restore below would aim at the catcher itself.
  Window* focus_before = Window::GetFocus();
  catcher.SetFocus();
  catcher.SetCapture();
  t.Open(items, screen);
  if (select_first) t.Top()->MoveHot(1);
  // The tracking is a modal loop of its own: the input is the menu's, also
  // when a modal dialog or box is up under it.
  WindowSystem& sys = WindowSystem::Get();
  sys.modal.push_back(&catcher);
  // Also stops if the catcher is destroyed from elsewhere, since it could then no longer receive
  // the input that ends the tracking.
  sys.RunUntil([&] { return t.done || !catcher.IsCreated(); });
  std::erase(sys.modal, &catcher);
  t.CloseFrom(0);
  if (Window::GetCapture() == &catcher) Window::ReleaseCapture();
  catcher.Destroy();
  if (focus_before && focus_before->IsCreated()) focus_before->SetFocus();
  if (hint) hint(0);
  // Posted last, when the levels are gone and the focus has been handed back. Command 0 means
  // dismissed, so an item with id 0 is never posted.
  if (post && t.result.command != 0 && owner) owner->PostMessage(MessageId::Command, t.result.command, 0);
  return t.result;
}

}  // namespace platform

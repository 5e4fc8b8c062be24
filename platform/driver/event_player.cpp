/*
 * Turns queued actions into single input events and plays at most one per Step call. Actions wait
 * in one queue; Step takes the front one off and expands it into a second queue of primitives,
 * which it empties before looking at the next action. Waits and holds are handled in Step itself,
 * against the time the caller passes in.
 */
#include "platform/driver/event_player.h"

#include <csignal>
#include <cstdio>

#include "platform/driver/driver.h"
#include "platform/input/input_router.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"
#include "platform/window/host_way_out.h"

namespace platform {

void EventPlayer::Clear() {
  actions_.clear();
  steps_.clear();
  waiting_ = false;
  wait_until_ = 0;
}

int EventPlayer::Drop() {
  const int line = !steps_.empty() ? expanded_line_ : !actions_.empty() ? actions_.front().line : 0;
  Clear();
  return line;
}

void EventPlayer::Append(std::vector<EventAction> actions) {
  for (EventAction& a : actions) actions_.push_back(std::move(a));
}

void EventPlayer::Expand(const EventAction& a) {
  using K = Primitive::Kind;
  auto make = [](K kind) {
    Primitive s;
    s.kind = kind;
    return s;
  };
  auto move = [&](Point p) {
    Primitive s = make(K::Move);
    s.point = p;
    steps_.push_back(s);
  };
  auto button = [&](Point p, bool right, bool down) {
    Primitive s = make(K::Button);
    s.point = p;
    s.right = right;
    s.down = down;
    steps_.push_back(s);
  };
  auto key = [&](int vk, bool down) {
    Primitive s = make(K::Key);
    s.vk = vk;
    s.down = down;
    steps_.push_back(s);
  };
  switch (a.kind) {
    case EventAction::Kind::Wait:
    case EventAction::Kind::Hold:
      break;
    case EventAction::Kind::Move:
      move(a.point);
      break;
    case EventAction::Kind::Click:
      move(a.point);
      button(a.point, false, true);
      button(a.point, false, false);
      break;
    case EventAction::Kind::DblClick:
      move(a.point);
      // Five steps in all: the move, then press, release, press, release, with no wait between
      // them.
      for (int i = 0; i < 2; ++i) {
        button(a.point, false, true);
        button(a.point, false, false);
      }
      break;
    case EventAction::Kind::RClick:
      move(a.point);
      button(a.point, true, true);
      button(a.point, true, false);
      break;
    case EventAction::Kind::Down:
      move(a.point);
      button(a.point, false, true);
      break;
    case EventAction::Kind::Up:
      move(a.point);
      button(a.point, false, false);
      break;
    case EventAction::Kind::Key:
      for (int vk : a.keys) key(vk, true);
      // Releases run backwards, so the modifiers are still down when the key goes up:
      // CONTROL+SHIFT+F1 presses Control, Shift, F1 and releases F1, Shift, Control.
      for (auto it = a.keys.rbegin(); it != a.keys.rend(); ++it) key(*it, false);
      break;
    case EventAction::Kind::KeyDown:
      for (int vk : a.keys) key(vk, true);
      break;
    case EventAction::Kind::KeyUp:
      for (auto it = a.keys.rbegin(); it != a.keys.rend(); ++it) key(*it, false);
      break;
    case EventAction::Kind::Type: {
      // Read once for the whole text, when the action is expanded; a layout change caused by the
      // typed keys themselves does not affect the characters after it.
      const std::string layout = ActiveLayoutName();
      for (unsigned char ch : a.text) {
        int vk = 0;
        bool shift = false;
        if (ch == static_cast<unsigned char>(text::kNoCharacter1251)) {
          std::fprintf(stderr, "events line %d: a character outside code page 1251 cannot be typed (paste it)\n",
                       a.line);
          continue;
        }
        if (!KeyForChar(layout, ch, &vk, &shift)) {
          std::fprintf(stderr, "events line %d: \"%s\" cannot be typed in layout %s\n", a.line,
                       text::Utf8From1251(std::string(1, static_cast<char>(ch))).c_str(), layout.c_str());
          continue;
        }
        // Shift is pressed and released for each character by itself, so two characters that both
        // need it make eight key steps.
        if (shift) key(key::kShift, true);
        key(vk, true);
        key(vk, false);
        if (shift) key(key::kShift, false);
      }
      break;
    }
    case EventAction::Kind::Clipboard: {
      Primitive s = make(K::Clipboard);
      s.file = a.text;
      steps_.push_back(s);
      break;
    }
    case EventAction::Kind::Answer: {
      Primitive s = make(K::Answer);
      s.answer = a.answer;
      steps_.push_back(s);
      break;
    }
    case EventAction::Kind::Shot: {
      Primitive s = make(K::Shot);
      s.file = a.text;
      steps_.push_back(s);
      break;
    }
    case EventAction::Kind::Focus: {
      Primitive s = make(K::Focus);
      s.down = a.focus;
      steps_.push_back(s);
      break;
    }
    case EventAction::Kind::Close:
      steps_.push_back(make(K::Close));
      break;
    case EventAction::Kind::Stop:
      steps_.push_back(make(K::Stop));
      break;
  }
}

EventPlayer::Result EventPlayer::Step(uint64_t now, uint64_t* wait_until) {
  for (;;) {
    if (!steps_.empty()) {
      // Copied and removed before it is played, so that a callback which clears the player does
      // not pull the step from under this code.
      Primitive s = steps_.front();
      steps_.pop_front();
      switch (s.kind) {
        case Primitive::Kind::Move:
          InjectMouseMove(s.point);
          break;
        case Primitive::Kind::Button:
          InjectMouseButton(s.right ? MouseButton::Right : MouseButton::Left, s.down, s.point);
          break;
        case Primitive::Kind::Key:
          InjectKey(s.vk, s.down);
          break;
        case Primitive::Kind::Clipboard:
          // Without this test CurrentDriver would create a headless screen just to hold the text.
          if (DriverInstalled()) CurrentDriver().SetClipboardUtf8(s.file);
          break;
        case Primitive::Kind::Answer:
          if (on_answer) on_answer(s.answer);
          break;
        case Primitive::Kind::Shot:
          if (on_shot) on_shot(s.file);
          break;
        case Primitive::Kind::Focus:
          if (on_focus) on_focus(s.down);
          break;
        case Primitive::Kind::Close:
          CloseFrontWindow();
          break;
        case Primitive::Kind::Stop:
          // Another process acts at this point of the run and continues it.
          ::raise(SIGSTOP);
          break;
      }
      return Result::Injected;
    }
    if (actions_.empty()) return Result::Done;
    EventAction& a = actions_.front();
    if (a.kind == EventAction::Kind::Hold && on_hold) {
      // Copied because a refers to the element that the next line destroys.
      const int ms = a.ms;
      actions_.pop_front();
      on_hold(ms);
      return Result::Injected;
    }
    if (a.kind == EventAction::Kind::Wait || a.kind == EventAction::Kind::Hold) {
      // The time runs from the Step that first reaches the wait, not from when it was queued: 250
      // ms first seen at 1000 ends at 1250, and later calls keep that end.
      if (!waiting_) {
        waiting_ = true;
        wait_until_ = now + static_cast<uint64_t>(a.ms);
      }
      if (now < wait_until_) {
        *wait_until = wait_until_;
        return Result::Waiting;
      }
      // A finished wait does not use up the call: the loop goes on and may play the next action at
      // once. A wait of 0 passes straight through.
      waiting_ = false;
      actions_.pop_front();
      continue;
    }
    // Moved out before the pop, which would leave a dangling. The next pass plays the first step;
    // an action that made none, such as text with no typable character, gives way to the following
    // action.
    EventAction taken = std::move(a);
    actions_.pop_front();
    expanded_line_ = taken.line;
    Expand(taken);
  }
}

}  // namespace platform

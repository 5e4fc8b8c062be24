#pragma once
// Plays the actions of an event file into the input router, one physical
// event per step, so that the message loop handles each before the next
// (a press that opens a modal box sees its release go to the box's loop).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/driver/event_script.h"

namespace platform {

class EventPlayer {
 public:
  EventPlayer() = default;
  explicit EventPlayer(std::vector<EventAction> actions) { Append(std::move(actions)); }
  void Append(std::vector<EventAction> actions);
  bool Done() const { return actions_.empty() && steps_.empty(); }
  // Drops what is left to play, an unfinished wait too.
  void Clear();
  // Clear, returning the events-file line of the first action not played
  // whole; 0 when nothing was left.
  int Drop();

  enum class Result { Injected, Waiting, Done };
  // Plays the next step at time now. Waiting: a wait runs until *wait_until.
  Result Step(uint64_t now, uint64_t* wait_until);

  std::function<void(MessageBoxResult)> on_answer;
  std::function<void(const std::string& file)> on_shot;
  // Another program took the focus (false) or gave it back (true).
  std::function<void(bool has_focus)> on_focus;
  // A hold of ms of real time; without it a hold is a wait.
  std::function<void(int ms)> on_hold;

 private:
  struct Primitive {
    enum class Kind { Move, Button, Key, Clipboard, Answer, Shot, Focus, Close, Stop } kind = Kind::Move;
    Point point;
    bool right = false;
    bool down = false;
    int vk = 0;
    MessageBoxResult answer = MessageBoxResult::Ok;
    std::string file;  // Shot: the file; Clipboard: the text (UTF-8)
  };
  void Expand(const EventAction& a);
  std::deque<EventAction> actions_;
  std::deque<Primitive> steps_;
  bool waiting_ = false;
  uint64_t wait_until_ = 0;
  int expanded_line_ = 0;  // the line of the action whose steps are left
};

}  // namespace platform

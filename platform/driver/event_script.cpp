/*
 * Reads event scripts line by line into actions, in file order. The first word of a line picks the
 * kind of action and how the rest is parsed; one unreadable line rejects the whole script, so a
 * caller gets either every action or none. Loading from a path reads the file whole and passes it
 * to the same parser.
 */
#include "platform/driver/event_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/input/key_names.h"
#include "platform/input/virtual_keys.h"
#include "platform/text/cp1251.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be a decimal number that fits an int: "-5" is accepted, while
// "12px", "+5" and an overflowing number fail.
bool ParseInt(std::string_view s, int* v) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first blank and lets ParseInt trim the rest, so several blanks between the numbers
// do no harm. "10 20 30" fails, because "20 30" is not one number. x may already be written when y
// fails.
bool ParsePoint(std::string_view s, Point* p) {
  s = Trim(s);
  const size_t sp = s.find_first_of(" \t");
  if (sp == std::string_view::npos) return false;
  return ParseInt(s.substr(0, sp), &p->x) && ParseInt(s.substr(sp + 1), &p->y);
}

// Takes the prefixes off in the order written and appends their keys before the main one, the
// order in which the player presses them.
bool ParseKey(std::string_view s, std::vector<int>* keys) {
  std::string rest(Trim(s));
  for (;;) {
    struct Prefix {
      const char* text;
      int vk;
    };
    bool found = false;
    // One pass tries the prefixes in this fixed order, so CONTROL+SHIFT+F1 is done in one, while
    // SHIFT+CONTROL+F1 needs a second. The outer loop repeats until a pass finds nothing.
    for (Prefix pre : {Prefix{"CONTROL+", key::kControl}, Prefix{"SHIFT+", key::kShift}, Prefix{"MENU+", key::kMenu}}) {
      const std::string_view t = pre.text;
      // The strict size test leaves at least one character for the key name.
      if (rest.size() > t.size() && rest.compare(0, t.size(), t) == 0) {
        keys->push_back(pre.vk);
        rest.erase(0, t.size());
        found = true;
      }
    }
    if (!found) break;
  }
  const int vk = VirtualKeyFromName(text::Cp1251FromUtf8(rest));
  if (vk == 0) return false;
  keys->push_back(vk);
  return true;
}

}  // namespace

std::optional<std::vector<EventAction>> ParseEventScript(std::string_view text, std::string* error) {
  std::vector<EventAction> actions;
  int line_no = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Trimming also drops the carriage return of CRLF files, and with it blanks at the end of
    // typed or clipboard text.
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so that messages give the line as an
    // editor shows it.
    ++line_no;
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    const size_t sp = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, sp);
    // Only one separator is cut off; the kinds that don't want further blanks trim them
    // themselves.
    const std::string_view arg = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
    EventAction a;
    a.line = line_no;
    bool ok = true;
    if (word == "wait" || word == "hold") {
      a.kind = word == "wait" ? EventAction::Kind::Wait : EventAction::Kind::Hold;
      // Negative times are refused here because the player casts ms to unsigned without a check of
      // its own.
      ok = ParseInt(arg, &a.ms) && a.ms >= 0;
    } else if (word == "move" || word == "click" || word == "dblclick" || word == "rclick" || word == "down" ||
               word == "up") {
      a.kind = word == "move"       ? EventAction::Kind::Move
               : word == "click"    ? EventAction::Kind::Click
               : word == "dblclick" ? EventAction::Kind::DblClick
               : word == "rclick"   ? EventAction::Kind::RClick
               : word == "down"     ? EventAction::Kind::Down
                                    : EventAction::Kind::Up;
      ok = ParsePoint(arg, &a.point);
    } else if (word == "key" || word == "keydown" || word == "keyup") {
      a.kind = word == "key"       ? EventAction::Kind::Key
               : word == "keydown" ? EventAction::Kind::KeyDown
                                   : EventAction::Kind::KeyUp;
      ok = ParseKey(arg, &a.keys);
    } else if (word == "type") {
      a.kind = EventAction::Kind::Type;
      // The text is the rest of the line after one separator, as written.
      a.text = text::Cp1251FromTypedUtf8(sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1));
    } else if (word == "clipboard") {
      a.kind = EventAction::Kind::Clipboard;
      a.text = std::string(sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1));
    } else if (word == "answer") {
      a.kind = EventAction::Kind::Answer;
      const std::string_view w = Trim(arg);
      if (w == "yes") a.answer = MessageBoxResult::Yes;
      else if (w == "no") a.answer = MessageBoxResult::No;
      else if (w == "ok") a.answer = MessageBoxResult::Ok;
      else if (w == "cancel") a.answer = MessageBoxResult::Cancel;
      else ok = false;
    } else if (word == "focus") {
      a.kind = EventAction::Kind::Focus;
      const std::string_view w = Trim(arg);
      a.focus = w == "back";
      ok = w == "back" || w == "away";
    } else if (word == "stop" || word == "close") {
      a.kind = word == "stop" ? EventAction::Kind::Stop : EventAction::Kind::Close;
      // An argument is an error here, not ignored: "close now" rejects the script.
      ok = Trim(arg).empty();
    } else if (word == "shot") {
      a.kind = EventAction::Kind::Shot;
      a.text = std::string(Trim(arg));
      ok = !a.text.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      // The quoted line is the trimmed one, and a caller that wants no message may pass null.
      if (error) *error = "line " + std::to_string(line_no) + ": cannot read \"" + std::string(line) + "\"";
      return std::nullopt;
    }
    actions.push_back(std::move(a));
    if (end == text.size()) break;
  }
  return actions;
}

std::optional<std::vector<EventAction>> LoadEventScript(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseEventScript(ss.str(), error);
}

}  // namespace platform

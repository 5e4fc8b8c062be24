#pragma once
// Static response tables: each window class maps messages and command ids to
// its member functions. A table names its base class's table; lookup walks
// from the class to its bases.
//
//   const platform::ResponseTable TSovaWind::Responses{&platform::TWindow::Responses, {
//       platform::On<&TSovaWind::EvTimer>(platform::MessageId::Timer),
//       platform::OnCommand<&TMainWind::CmNew>(101),
//   }};
//
// A handler takes what its message carries: nothing, the timer id / key /
// command id as int, the 1251 character as unsigned char, the point as
// Point, the other window as Window*, a CommandEnabler& or the whole
// const Message&.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/window/message.h"

namespace platform {

using ResponseThunk = void (*)(Window* window, const Message& message);

struct ResponseEntry {
  MessageId id = MessageId::None;
  int command = -1;  // Command / CommandEnable: the id; -1 any
  int notify = -1;   // Command: the notification code; -1 any
  ResponseThunk thunk = nullptr;
};

class ResponseTable {
 public:
  ResponseTable(const ResponseTable* base, std::initializer_list<ResponseEntry> entries)
      : base_(base), entries_(entries) {}
  // The entry for a message, searching the bases too; null when none.
  const ResponseEntry* Find(const Message& m) const;

 private:
  const ResponseTable* base_;
  std::vector<ResponseEntry> entries_;
};

namespace detail {

template <class T>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<A...>;
};

template <class A, int IntIndex>
decltype(auto) ArgOf(const Message& m) {
  using T = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<T, Message>) {
    return (m);
  } else if constexpr (std::is_same_v<T, Point>) {
    return m.point;
  } else if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, char>) {
    return static_cast<T>(m.param);
  } else if constexpr (std::is_same_v<T, bool>) {
    return m.param != 0;
  } else if constexpr (std::is_same_v<T, CommandEnabler>) {
    return (*m.enabler);
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(m.other);
  } else {
    static_assert(std::is_integral_v<T>, "unsupported handler argument");
    return static_cast<T>(IntIndex == 0 ? m.param : m.param2);
  }
}

template <class A>
constexpr int IsIntArg = std::is_integral_v<std::remove_cvref_t<A>> &&
                         !std::is_same_v<std::remove_cvref_t<A>, bool> &&
                         !std::is_same_v<std::remove_cvref_t<A>, char> &&
                         !std::is_same_v<std::remove_cvref_t<A>, unsigned char>;

// The templates that take a handler are static: each translation unit keeps
// its own copy, so handlers of classes in anonymous namespaces of different
// files never meet under one symbol (GCC emits such instances as weak ones).
template <auto F, class C, class... A, size_t... I>
static void CallWith(C* self, [[maybe_unused]] const Message& m, std::tuple<A...>*, std::index_sequence<I...>) {
  // The k-th integer argument takes param, the next param2.
  [[maybe_unused]] constexpr std::array<int, sizeof...(A) + 1> ints = [] {
    std::array<int, sizeof...(A) + 1> r{};
    [[maybe_unused]] int n = 0;
    [[maybe_unused]] size_t k = 0;
    ((r[k++] = n, n += IsIntArg<A>), ...);
    return r;
  }();
  (self->*F)(ArgOf<A, ints[I]>(m)...);
}

template <auto F>
static void Thunk(Window* window, const Message& m) {
  using Traits = MemberTraits<decltype(F)>;
  using C = typename Traits::Class;
  using Args = typename Traits::Args;
  CallWith<F>(static_cast<C*>(window), m, static_cast<Args*>(nullptr),
              std::make_index_sequence<std::tuple_size_v<Args>>{});
}

}  // namespace detail

template <auto F>
static ResponseEntry On(MessageId id) {
  return {id, -1, -1, &detail::Thunk<F>};
}
// A menu command, accelerator or button click (notification code 0).
template <auto F>
static ResponseEntry OnCommand(int command_id) {
  return {MessageId::Command, command_id, 0, &detail::Thunk<F>};
}
// A control's notification: command id and notification code.
template <auto F>
static ResponseEntry OnNotify(int control_id, int code) {
  return {MessageId::Command, control_id, code, &detail::Thunk<F>};
}
template <auto F>
static ResponseEntry OnEnable(int command_id) {
  return {MessageId::CommandEnable, command_id, -1, &detail::Thunk<F>};
}

}  // namespace platform

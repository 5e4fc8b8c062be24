#pragma once
// Keeps what host libraries print to standard error out of the program's own
// output while it lives: the sound libraries report a missing device in many
// lines of their own, where one line of ours says enough.
namespace platform {

class StderrHush {
 public:
  StderrHush();
  ~StderrHush();
  StderrHush(const StderrHush&) = delete;
  StderrHush& operator=(const StderrHush&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace platform

// answers.txt as the results chart reads it.
#include "shell/answer_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AnswerGroups groups = ReadAnswerGroups({reinterpret_cast<const char*>(data), size});
  return groups.n > kMaxAnswerGroups;
}

// velan: the student's training program.
//   velan [--headless] [--events FILE]
#include "platform/system/process_exit.h"
#include "shell/my_app.h"

int main(int argc, char** argv) { platform::ExitProcess(OwlMain(argc, argv)); }

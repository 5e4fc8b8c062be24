// velan: the student's training program.
//   velan [--headless] [--events FILE] [ARGUMENT]
//   ARGUMENT is kept and not used.
#include "platform/system/process_exit.h"
#include "shell/my_app.h"

int main(int argc, char** argv) { platform::ExitProcess(OwlMain(argc, argv)); }

// The element loaders and builders: the input becomes the section "a" of one
// tool file, and a frame that shows that element runs on the headless screen
// with a few clicks and keys, so that the description is loaded, the element
// built, played and ended. The first byte picks the element.
#include "fuzz/element_run.h"

namespace {

// A statement that shows the element from section "a" of the file, and what
// the section's label is there.
struct Element {
  const char* file;
  const char* label;
  const char* lines;  // frame lines of the source
};

constexpr Element kElements[] = {
    {"menu.sit", "a", "| readmenu(a) | |\n| actmenu | |\n"},
    {"menu.sit", "a", "| readmenu(a) | |\n| actmenu(2) | |\n"},
    {"menu.sit", "$a", "| readmenu($a) | |\n| actmenu | |\n"},
    {"menu.sit", "a", "| option(iepanel,1) | |\n| iepanel(a,create,10,10) | |\n| iepanel(a,show) | |\n"
                      "| iepanel(a,modify,1,1) | |\n| readall | |\n| iepanel(a,hide) | |\n"},
    {"list.sit", "^a", "| list(^a,100,100,0) | |\n"},
    {"list.sit", "a", "| list(a,100,100,0) | |\n"},
    {"list.sit", "#a", "| list(#a,100,100,1) | |\n"},
    {"textarea.sit", "a", "| readtext(a,30,86) | |\n"},
    {"moving.sit", "a", "| moving(a) | |\n"},
    {"rubber.sit", "a", "| rubber(a) | |\n"},
    {"run.sit", "a", "| move(a) | |\n| readall | |\n"},
    {"message.sit", "a", "| message(a,100,40,1) | |\n"},
    {"message.sit", "a", "| message(a,100,40,a) | |\n| readall | |\n| delmessage | |\n"},
    {"task.sit", "a", "| task(a,300,300) | |\n| readall | |\n"},
    {"task.sit", "a", "| qtask(3) | |\n| addtask(a,500,300,\"a\") | |\n| addtask(a) | |\n| disable(a) | |\n"
                      "| readall | |\n"},
    {"text.sit", "a", "| settext(a,40,240) | |\n| restore(&a,40,240) | |\n| settext(a,790,590) | |\n"
                      "| readall | |\n"},
    {"region.sit", "a", "| readall | |\n| if(m_clicked(a,l)) | |\n| if(in(point,a)) | |\n"
                        "| prompt(a,\"x\") | |\n| readall | |\n"},
};

// Clicks and keys over the places the elements are put at, then time for
// their timers.
constexpr const char* kPlay =
    "wait 600\n"
    "move 120 110\nwait 100\nmove 130 150\nwait 600\n"
    "down 110 105\nmove 200 200\nup 210 210\nwait 600\n"
    "key DOWN\nkey DOWN\nkey RIGHT\ntype ab\nkey SHIFT+HOME\nkey RETURN\nwait 600\n"
    "click 40 50\nwait 600\ndblclick 320 310\nwait 600\nkey ESCAPE\nwait 3000\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Element& e = kElements[data[0] % std::size(kElements)];
  fuzz::ElementRun run;
  run.Build(e.lines, e.file, e.label, {data + 1, size - 1});
  run.Play(kPlay);
  return 0;
}

// A whole run touches so many counters that the entropic schedule's search
// of its rarest features costs more than the run itself; and no other process
// adds to the corpus, which the fuzzer would otherwise list again and again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::DefaultFlags(argc, argv, {"-entropic=0", "-reload=0"});
  return 0;
}

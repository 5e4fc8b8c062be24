// fuzz_seeds SOURCE_DIR OUT: writes each fuzz target's seed corpus into
// OUT/<target>/ from the system's own encoders and the demo course.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/kurs_struct.h"
#include "common/save_file.h"
#include "common/velan_config.h"
#include "common/workplace_struct.h"
#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup/setup_record.h"
#include "tools/coursebuild/course_builder.h"

namespace fs = std::filesystem;
using namespace platform::text::literals;

namespace {

// Set by main from its second argument before the first Seed call, since Seed joins each target's
// folder onto it.
fs::path out;

// Takes anything with data() and size(), so text, vectors and encoded records go out alike. Binary
// mode keeps NULs and "\r\n" as they are, and a seed of the same name is overwritten.
template <typename Bytes>
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, which the tool file loop in main takes as
// "no seed".
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small uncompressed bottom-up bitmap of 8 or 24 bits.
std::vector<uint8_t> Bitmap(int bits) {
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 5 bytes at 8 bits and become 8,
  // or 15 bytes at 24 bits and become 16.
  const int w = 5, h = 3, row = (w * bits / 8 + 3) / 4 * 4;
  const uint32_t table = bits == 8 ? 4 * 4 : 0;
  std::vector<uint8_t> b;
  // Appends the low n bytes of v, lowest first, the byte order of bitmap headers.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  b = {'B', 'M'};
  // The two headers take 14 + 40 = 54 bytes. At 8 bits the file is 54 + 16 + 24 = 94 bytes with
  // its pixels at 70; at 24 bits it is 54 + 48 = 102 with pixels at 54.
  put(54 + table + row * h, 4);
  put(0, 4);
  put(54 + table, 4);
  put(40, 4), put(w, 4), put(h, 4), put(1, 2), put(static_cast<uint32_t>(bits), 2);
  put(0, 4), put(row * h, 4), put(2835, 4), put(2835, 4), put(bits == 8 ? 4 : 0, 4), put(0, 4);
  // Four greys from 0x000000 to 0xC0C0C0; at 24 bits the table is empty and the loop does nothing.
  for (uint32_t i = 0; i < table / 4; ++i) put(i * 0x404040u, 4);
  // The values stay within 0 to 3, so at 8 bits every pixel has an entry in the four-colour table.
  for (int i = 0; i < row * h; ++i) b.push_back(static_cast<uint8_t>(i % 4));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds SOURCE_DIR OUT\n");
    return 2;
  }
  const fs::path source = argv[1];
  out = argv[2];

  // Two tasks of answer lines in their 128-byte cells, the last one cut.
  std::string answers;
  for (const char* line : {"start,1,[1],70,140,key=VOID,keys=,menu=9999,rnd=0,time=12,count=0\r\n",
                           "start,2,[1],20,30,key=VOID,keys=,menu=9999,rnd=0,time=7,count=1\r\n",
                           "menu,1,[0],-1,-1,key=RETURN,keys=,menu=0102,rnd=3,time=30,count=0\r\n"}) {
    std::string cell(line);
    // Each line is shorter than 128 bytes, so this pads it with NULs and the next cell starts at a
    // multiple of 128.
    cell.resize(128, '\0');
    answers += cell;
  }
  // Starts at byte 384, after three full cells, and has neither padding nor a line end.
  answers += "menu,2,[1],5,5,key=VOID,time=4";
  Seed("answers_fuzz", "answers.txt", answers);
  Seed("dib_fuzz", "8bit.bmp", Bitmap(8));
  Seed("dib_fuzz", "24bit.bmp", Bitmap(24));

  std::vector<KursStruct> courses(2);
  CopyField(courses[0].title, "Word");
  CopyField(courses[0].folder, "WORD97");
  CopyField(courses[0].icon, "word.ico");
  CopyField(courses[1].title, "Excel");
  CopyField(courses[1].folder, "EXCEL");
  Seed("velan_config_fuzz", "velan.cfg", FormatVelanConfig("001000010", "Student", "NETVERSION", courses));

  Seed("units_aux_fuzz", "units.aux", std::string("Word 97:word:2500:1:Text editor\r\nExcel:excel:10240:0:Tables\r\n"));
  Seed("flist_aux_fuzz", "flist.aux",
       std::string("\x02") + "4\r\n\\WORD97\r\n\\EXCEL97\r\n-----\r\n<sec1>\r\nvelan.exe,1000,,0\r\n"
                              "<sec12>\r\nword.tps,200,WORD97,1\r\npic.bmp,300,WORD97\\DATA,1\r\n");

  setup::SetupRecord setup_ini;
  setup_ini.class_count = 2;
  setup_ini.workplace_count = {15, 7, 0, 0, 0};
  Seed("setup_ini_fuzz", "setup.ini", setup::EncodeSetupRecord(setup_ini));
  Seed("class_ini_fuzz", "class.ini", setup::NewClassRecord("S:\\CLASS1\\", "TEACHER", 15));

  WorkplaceStruct workplace;
  CopyField(workplace.student_name, "Student");
  CopyField(workplace.group, "10A");
  workplace.status = 1;
  // One entry takes workplace_fuzz, once the record passes its check, into the branch that uses
  // the last entry, sessions[0].
  workplace.entry_count = 1;
  Seed("workplace_fuzz", "j.dat", EncodeWorkplace(workplace));

  SaveFile saved;
  saved.UserName = "student";
  saved.CadrName = "welcome";
  Seed("save_file_fuzz", "temp.$$$", EncodeSaveFile(saved));

  // Two wrong answers of an attestation; the review looks for the second.
  std::string errors;
  for (const std::string& label : {"Ошибка 1"_cp1251, "Ошибка 2"_cp1251}) {
    SaveFile wrong;
    // The label goes in the user name; the second one equals the StartMarker that errors_mst_fuzz
    // sets.
    wrong.UserName = label;
    wrong.CadrName = "welcome";
    wrong.Exam = 1;
    wrong.QuestionCount = 3;
    wrong.QuestionIndex = 1;
    wrong.ErrClicks = 1;
    wrong.ErrX = 400;
    wrong.ErrY = 500;
    wrong.ErrHasPoint = 1;
    const SaveFileBytes bytes = EncodeSaveFile(wrong);
    // Records follow each other with no separator, each exactly as long as SaveFileBytes.
    errors.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  Seed("errors_mst_fuzz", "errors.mst", errors);

  Seed("wrd_ini_fuzz", "network", std::string("S:\\NET\\CLASS1\\W1\\\r\n"));
  Seed("wrd_ini_fuzz", "share", std::string("\\\\SERVER\\CLASSES\\CLASS12\\W3\\"));
  // A folder longer than the 260 characters the shell keeps, in a file just
  // under the 1,024 bytes it reads.
  std::string deep = "S:";
  while (deep.size() < 1000) deep += "\\CLASS7\\W12";
  // The loop ends at 2 + 91 * 11 = 1003 characters, so the cut at 1021 removes nothing and the
  // file has 1005 bytes. The cut keeps it at 1023 or less if the folder names change.
  Seed("wrd_ini_fuzz", "deep", deep.substr(0, 1021) + "\r\n");
  // Questions answered, right answers, then lv.ini.
  Seed("lv_ini_fuzz", "level1", std::string("\x03\x02" "1"));
  // 10 answered, 7 right. The literal is split because a hex escape takes in every hex digit after
  // it, and would swallow the 3.
  Seed("lv_ini_fuzz", "level3", std::string("\x0A\x07" "3\r\n"));
  // The variable and the length of its new value, the value, then globs.dat.
  std::string globs(384, '\0');
  // Three slots of 128 bytes, each value ended by the NULs that already fill the string.
  globs.replace(0, 3, "one");
  globs.replace(128, 3, "two");
  globs.replace(256, 5, "three");
  // 5 << 2 | 1 is 21: its low two bits pick the second variable, and 21 >> 2 gives the 5 bytes of
  // "fresh".
  Seed("globs_dat_fuzz", "store glob2", std::string(1, static_cast<char>(5 << 2 | 1)) + "fresh" + globs);
  // The byte is 8: the first variable and a length of 2, over a file of 3 bytes that ends inside
  // the first slot.
  Seed("globs_dat_fuzz", "short file", std::string(1, static_cast<char>(2 << 2 | 0)) + "ab" + "cut");
  // A slot and a value (little-endian), then random.dat.
  Seed("random_dat_fuzz", "slot 5", std::string("\x05\x00\x02\x00" "\x01\x00\x02\x00\x01\x00\x02\x00", 12));
  // Slot 64 lies at byte 128 of a one-byte file, so it reads as 0 and storing 3 makes the file 130
  // bytes long. The explicit length is needed because the literal holds NULs.
  Seed("random_dat_fuzz", "beyond the end", std::string("\x40\x00\x03\x00" "\x01", 5));

  // Each element's section, behind the byte that picks the element (the order
  // of elements_fuzz.cpp), over the pictures p1 to p3 that the target writes.
  const char* office_menu =
      "6,23,0,MS Sans Serif,8,0,0,0,0,128,255,255,255,192,192,192,0,0,0,0,0,0,128,128,128,2\n"
      "&File,1,2\n&New,1,0\n&Open,1,1\nAll,1,0\n=,0,0\n&Edit,1,1\n&Copy,1,0\n";
  // Must keep the order of kElements, entry for entry. The office menu stands twice because the
  // first two elements read the same section and differ only in their actmenu call.
  const std::string elements[] = {
      office_menu,
      office_menu,
      "2,470,0,p2,1,0,2\n0,p1,27,473,1,p3,169,470\n0,p3,172,473,0\n0,p1,27,497,0\n",
      "p2,p1,3\n0,Bold\n0,Italic\n2,Font\n",
      "p2,p1,0,0,0,0,0,0,2\n0,2,2,40,10\n0,2,10,40,20\n",
      "p2,NON,40,20,0,0,0,0,2,NON,1,0,100,100,300,200,0002\np1,0,0,40,10,0,0,0,2\np3,0,10,40,20,0,0,1,0\n",
      std::string("NON,NON,264,48,0,12,0,1,3,NON,0\n") + "Письма,0,0,0,0,0,0,0,2\nПриказы,0,0,0,0,0,0,1,3\n"_cp1251 +
          "Отчёты,0,0,0,0,0,0,2,0\n"_cp1251,
      "400,26,0,1,Arial Cyr,14,1,0,0,1,RETURN,ESCAPE\n",
      "0,p1,,,100,100,140,120,0,0,800,572,0,0,1\n",
      "30,236,520,262,30,240,40,240,1,1,Arial Cyr,10,0,0,0,0,0,0,255,255,255,255,255,255,0,0,128,0,0,0,0,0,0,0,20\n"
      "Text to select\n",
      "0,p1,,,70,560,300,200,8,20\n",
      "Добро пожаловать!\nВторая строка\n"_cp1251,
      "Line one\nLine two\n",
      "Задание 1. Щёлкните мышью\nв строке.\n<color>\n0,0,128,0,0,9\n"_cp1251,
      "1. Plan\n<color>\n0,0,128,0,0,1\n",
      "Arial Cyr,10,1,0,0,0,0,0,255,255,255,2\nСрок: пятница\n"_cp1251,
      "4,100,100,140,100,140,120,100,120\n",
  };
  for (size_t i = 0; i < std::size(elements); ++i) {
    // With as many entries here as in kElements, the target's remainder leaves i unchanged and
    // picks the element the section was written for.
    Seed("elements_fuzz", "element" + std::to_string(i), std::string(1, static_cast<char>(i)) + elements[i]);
  }

  // The demo course: its script, and each tool file behind the byte that
  // names it.
  const fs::path demo = out / "demo-course" / "DEMO";
  // Built under OUT as scratch; the result is an error text, empty on success.
  std::string error = coursebuild::BuildCourse(ReadFile(source / "demo" / "demo.src"), demo);
  if (!error.empty()) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return 1;
  }
  std::string ips = ReadFile(demo / "DEMO.ips"), tps = ReadFile(demo / "DEMO.tps");
  // The length of the index, low byte first, tells interpreter_fuzz where the index ends and the
  // script begins: 300 bytes would give 0x2C, 0x01. Two bytes hold at most 65,535.
  std::string script{static_cast<char>(ips.size() & 0xFF), static_cast<char>(ips.size() >> 8)};
  Seed("course_script_fuzz", "demo", script + ips + tps);
  Seed("course_description_fuzz", "demo", script + ips + tps);
  Seed("interpreter_fuzz", "demo", script + ips + tps);

  // A course whose welcome frame starts with its description.
  const fs::path described = out / "described-course" / "DESC";
  error = coursebuild::BuildCourse(
      "[script]\nframe welcome main 0 0\n| :descript 02 | |\n| :Первая строка | |\n| :Вторая | |\n| end | |\n",
      described);
  if (!error.empty()) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return 1;
  }
  std::string dips = ReadFile(described / "DESC.ips"), dtps = ReadFile(described / "DESC.tps");
  Seed("course_description_fuzz", "described",
       std::string{static_cast<char>(dips.size() & 0xFF), static_cast<char>(dips.size() >> 8)} + dips + dtps);
  // Only the seed is kept, so that the built course does not stay among the corpora.
  fs::remove_all(out / "described-course");

  // The drive table of the README, then a path to map through it.
  Seed("drive_table_fuzz", "readme",
       std::string("# drive   folder                    type\n"
                   "C:        /home/student/velan-c\n"
                   "S:        /mnt/classroom-server     remote\n"
                   "R:        /media/stick              removable\n"
                   "\\\\SERVER\\CLASSES  /mnt/classes\n") +
           '\0' + "C:\\COURSE\\DATA\\PIC.BMP");
  // The path names the share in another case than the table and steps back out of a Cyrillic
  // folder. The NUL between table and path is added as a char, since inside the literal it would
  // end the string there.
  Seed("drive_table_fuzz", "share", std::string("\\\\SERVER\\CLASSES /x\n") + '\0' + "\\\\server\\classes\\Массив\\..\\Course\\pic.bmp"_cp1251);
  // The same order as kFiles in tool_files_fuzz.cpp, which turns the first byte back into a name.
  const char* tools[] = {"message.sit", "task.sit", "textarea.sit", "moving.sit", "rubber.sit",
                         "menu.sit",    "list.sit", "run.sit",      "region.sit", "text.sit"};
  for (int i = 0; i < 10; ++i) {
    std::string text = ReadFile(demo / tools[i]);
    // A file that is absent or empty is skipped without shifting the bytes of the others.
    if (!text.empty()) Seed("tool_files_fuzz", tools[i], std::string(1, static_cast<char>(i)) + text);
  }
  // Comes last because the loop above still reads the tool files from this folder.
  fs::remove_all(out / "demo-course");
  return 0;
}

// The start-up checks of velan in their order, each failing in turn on a
// prepared tree: the box it shows, the exit code, and that nothing is written.
#include <sys/stat.h>

#include "velan_fixture.h"

namespace velan_testing {
namespace {

class StartupTest : public VelanFixture {
 public:
  std::unique_ptr<platform::file::File> held_;
};

constexpr const char* kPlace = "Класс 1 место 1\r\nСетевой режим\r\n";

// The box of a velan.cfg that cannot be used: the file, the line, the fault (UTF-8).
std::string Refused(std::string_view where) {
  return std::string(kPlace) + "Неверная конфигурация Велан\r\nS:\\NET\\CLASS1\\W1\\velan.cfg" + std::string(where);
}

// A damaged record's box: the Part's words, the file, why (UTF-8).
std::string Damaged(std::string_view why) {
  return std::string(kPlace) + "Запись рабочего места j.dat повреждена\r\nS:\\NET\\CLASS1\\W1\\j.dat: " +
         std::string(why);
}

// The box of a file that is there but cannot be opened: headline, file, why.
std::string NoAccess(std::string_view headline, std::string_view file, std::string_view why) {
  return std::string(headline) + "\r\n" + std::string(file) + ": " + std::string(why);
}

// A file's bytes, or what stands under its name when it is no file (a FIFO
// would hold the read).
std::string Snapshot(const fs::path& p) {
  if (fs::is_directory(p)) return "(folder)";
  if (fs::exists(p) && !fs::is_regular_file(p)) return "(not a file)";
  return ReadHost(p);
}

void MakeFolder(const fs::path& p) {
  fs::remove(p);
  fs::create_directory(p);
}

void MakeFifo(const fs::path& p) {
  fs::remove(p);
  ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p;
}

void Unreadable(const fs::path& p) { fs::permissions(p, fs::perms::none); }

// The record as the tree has it, with bytes before or after it.
std::string FreeRecordBytes() {
  const WorkplaceBytes b = EncodeWorkplace(mkworkplace::FreeWorkplace());
  return std::string(b.begin(), b.end());
}

TEST_F(StartupTest, EachCheckFailingInTurn) {
  const std::string wrd_host = (windows_ / "wrd.ini").string();
  const std::string kCfg = "S:\\NET\\CLASS1\\W1\\velan.cfg";
  const std::string kJDat = "S:\\NET\\CLASS1\\W1\\j.dat";
  struct Case {
    const char* name;
    std::function<void(StartupTest&)> prepare;
    std::string title, text;  // UTF-8
    std::string events;
    int code;
    bool as_student = false;  // velan run as a student, whom a file's rights hold
  } cases[] = {
      {"no wrd.ini", [](StartupTest& t) { fs::remove(t.windows_ / "wrd.ini"); }, "Ошибка",
       "Файл инициализации не найден.\r\nПереустановите Велан на этом компьютере\r\nИскали: C:\\WINDOWS\\wrd.ini (" +
           (windows_ / "wrd.ini").string() + ")",
       "", 0},
      // A wrd.ini that is there is not "не найден": it is named with why.
      {"wrd.ini of 1,024 bytes",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "S:\\NET\\CLASS1\\W1\\\r\n" + std::string(1005, 'x')); },
       "Ошибка",
       NoAccess("Неверный файл инициализации wrd.ini", "C:\\WINDOWS\\wrd.ini (" + wrd_host + ")",
                "файл длиннее 1023 байт"),
       "", 0},
      {"wrd.ini that is a folder", [](StartupTest& t) { MakeFolder(t.windows_ / "wrd.ini"); }, "Ошибка",
       NoAccess("Нет доступа к файлу инициализации wrd.ini", "C:\\WINDOWS\\wrd.ini (" + wrd_host + ")",
                "это папка, а не файл"),
       "", 0},
      {"wrd.ini that the student may not read", [](StartupTest& t) { Unreadable(t.windows_ / "wrd.ini"); }, "Ошибка",
       NoAccess("Нет доступа к файлу инициализации wrd.ini", "C:\\WINDOWS\\wrd.ini (" + wrd_host + ")",
                "нет права на чтение"),
       "", 0, true},
      {"velan.cfg that is a folder", [](StartupTest& t) { MakeFolder(t.workplace_ / "velan.cfg"); }, "Ошибка",
       kPlace + NoAccess("Нет доступа к файлу конфигурации velan.cfg", kCfg, "это папка, а не файл"), "", 0},
      {"velan.cfg that is a FIFO", [](StartupTest& t) { MakeFifo(t.workplace_ / "velan.cfg"); }, "Ошибка",
       kPlace + NoAccess("Нет доступа к файлу конфигурации velan.cfg", kCfg,
                         "это не обычный файл, а канал (FIFO) или устройство"),
       "", 0},
      {"velan.cfg that the student may not read", [](StartupTest& t) { Unreadable(t.workplace_ / "velan.cfg"); },
       "Ошибка", kPlace + NoAccess("Нет доступа к файлу конфигурации velan.cfg", kCfg, "нет права на чтение"), "", 0,
       true},
      // A j.dat that is there is not the missing one of the question.
      {"j.dat that is a folder", [](StartupTest& t) { MakeFolder(t.workplace_ / "j.dat"); }, "Ошибка",
       kPlace + NoAccess("Нет доступа к записи рабочего места j.dat", kJDat, "это папка, а не файл"), "", 0},
      {"j.dat that the student may not read", [](StartupTest& t) { Unreadable(t.workplace_ / "j.dat"); }, "Ошибка",
       kPlace + NoAccess("Нет доступа к записи рабочего места j.dat", kJDat, "нет права на чтение"), "", 0, true},
      {"velan.cfg missing", [](StartupTest& t) { fs::remove(t.workplace_ / "velan.cfg"); }, "Ошибка",
       std::string(kPlace) + "Неверная конфигурация Велан\r\nФайл S:\\NET\\CLASS1\\W1\\velan.cfg не найден", "", 0},
      {"velan.cfg held by another program", [](StartupTest& t) { t.held_ = t.Hold(t.workplace_ / "velan.cfg"); },
       "Ошибка",
       std::string(kPlace) + "Файл конфигурации velan.cfg занят другой программой.\r\nЗакройте её и запустите Велан снова",
       "", 0},
      {"local edition",
       [](StartupTest& t) {
         WriteHost(t.workplace_ / "velan.cfg", std::string("011111010\r\nA\r\nLOCALVERSION\r\n") + "Демо:DEMO\r\n"_cp1251);
       },
       "Ошибка", Refused(", строка 3: LOCALVERSION: это конфигурация локальной версии, а не сетевой"), "", 0},
      {"no course line",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\n"); }, "Ошибка",
       "cfg-файл не содержит курсов", "", 0},
      {"course folder that climbs",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\nX:..\r\n"); },
       "Ошибка", Refused(", строка 4: имя папки курса «..» не годится"), "", 0},
      {"course folder with a separator",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\nX:DEMO\\..\\..\r\n"); },
       "Ошибка", Refused(", строка 4: в имени папки курса знак «\\»"), "", 0},
      {"course folder on a drive",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\nX:C:\\ETC\r\n"); },
       "Ошибка", Refused(", строка 4: в имени папки курса знак «:»"), "", 0},
      {"course folder of 15 characters",
       [](StartupTest& t) {
         WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\nX:ABCDEFGHIJKLMNO\r\n");
       },
       "Ошибка", Refused(", строка 4: имя папки курса длиннее 14 знаков"), "", 0},
      {"last line without its line end",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "011111010\r\nA\r\nNETVERSION\r\nX:DEMO"); },
       "Ошибка", Refused(", строка 4: последняя строка не кончается CR LF"), "", 0},
      // What an editor leaves, or a line taken out: each named where it is.
      {"velan.cfg with a byte order mark",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", "\xEF\xBB\xBF" + t.Cfg('0')); }, "Ошибка",
       Refused(", строка 1: в начале файла метка UTF-8; сохраните его в кодировке Windows-1251"), "", 0},
      {"velan.cfg saved as UTF-8",
       [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", platform::text::Utf8From1251(t.Cfg('0'))); },
       "Ошибка", Refused(", строка 2: текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"), "", 0},
      {"a settings character not 0 or 1", [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", t.Cfg('x')); },
       "Ошибка", Refused(", строка 1: 9-й знак строки настроек не «0» и не «1»"), "", 0},
      {"line 2 removed",
       [](StartupTest& t) {
         WriteHost(t.workplace_ / "velan.cfg", std::string("011111010\r\nNETVERSION\r\n") + "Демо:DEMO\r\nВторой:DEMO2\r\n"_cp1251);
       },
       "Ошибка",
       Refused(", строка 3: строка курса на месте строки версии (NETVERSION): нет строки с именем ученика или "
               "строки версии"),
       "", 0},
      {"LF line ends",
       [](StartupTest& t) {
         std::string cfg = t.Cfg('0');
         for (size_t at; (at = cfg.find("\r\n")) != std::string::npos;) cfg.erase(at, 1);
         WriteHost(t.workplace_ / "velan.cfg", cfg);
       },
       "Ошибка", Refused(", строка 1: строка кончается LF без CR; строки должны кончаться CR LF"), "", 0},
      {"an empty last line", [](StartupTest& t) { WriteHost(t.workplace_ / "velan.cfg", t.Cfg('0') + "\r\n"); },
       "Ошибка", Refused(", строка 6: пустая строка на месте строки курса"), "", 0},
      {"a tab after a folder name",
       [](StartupTest& t) {
         WriteHost(t.workplace_ / "velan.cfg", std::string("011111010\r\nA\r\nNETVERSION\r\n") + "Демо:DEMO\t\r\n"_cp1251);
       },
       "Ошибка", Refused(", строка 4: в имени папки курса знак с кодом 9 (табуляция)"), "", 0},
      {"j.dat missing, No", [](StartupTest& t) { fs::remove(t.workplace_ / "j.dat"); }, "Ошибка",
       std::string(kPlace) + "Велан находится в сетевом режиме. Перейти в локальный?", "answer no\n", 0},
      {"j.dat with 11 entries",
       [](StartupTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.entry_count = 11;
         t.PutJDat(r);
       },
       "Ошибка", Damaged("число сеансов (смещение 951) равно 11, а должно быть от 0 до 10"), "", 0},
      {"j.dat with a negative count",
       [](StartupTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.entry_count = -1;
         t.PutJDat(r);
       },
       "Ошибка", Damaged("число сеансов (смещение 951) равно -1, а должно быть от 0 до 10"), "", 0},
      {"j.dat with an unterminated name",
       [](StartupTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         for (char& c : r.student_name) c = 'x';
         t.PutJDat(r);
       },
       "Ошибка", Damaged("имя ученика (смещение 0) длиннее своих 50 знаков: нет нулевого байта"), "", 0},
      {"j.dat with an unterminated group",
       [](StartupTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         for (char& c : r.group) c = '5';
         t.PutJDat(r);
       },
       "Ошибка", Damaged("группа (смещение 51) длиннее своих 25 знаков: нет нулевого байта"), "", 0},
      {"j.dat with an unterminated course title",
       [](StartupTest& t) {
         WorkplaceStruct r = mkworkplace::FreeWorkplace();
         r.entry_count = 2;
         for (char& c : r.sessions[1].title) c = 'x';
         t.PutJDat(r);
       },
       "Ошибка", Damaged("название курса сеанса 2 длиннее своих 50 знаков: нет нулевого байта"), "", 0},
      {"j.dat shorter than a record",
       [](StartupTest& t) { WriteHost(t.workplace_ / "j.dat", std::string(100, '\0')); }, "Ошибка",
       Damaged("в файле 100 байт, а запись рабочего места — ровно 1337 байт"), "", 0},
      // What an editor adds to the record makes it longer: no record either.
      {"j.dat with a byte order mark",
       [](StartupTest& t) { WriteHost(t.workplace_ / "j.dat", "\xEF\xBB\xBF" + FreeRecordBytes()); }, "Ошибка",
       Damaged("в файле 1340 байт, а запись рабочего места — ровно 1337 байт"), "", 0},
      {"j.dat with a line end after the record",
       [](StartupTest& t) { WriteHost(t.workplace_ / "j.dat", FreeRecordBytes() + "\r\n"); }, "Ошибка",
       Damaged("в файле 1339 байт, а запись рабочего места — ровно 1337 байт"), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"velan.cfg", "j.dat"}) fs::remove_all(workplace_ / name);
    fs::remove_all(windows_ / "wrd.ini");
    WriteTree();
    c.prepare(*this);
    const std::string cfg = Snapshot(workplace_ / "velan.cfg");
    const std::string jdat = Snapshot(workplace_ / "j.dat");
    const std::string wrd = Snapshot(windows_ / "wrd.ini");
    as_student_ = c.as_student;
    if (as_student_) GiveTreeToStudent();
    EXPECT_EQ(Run(c.events), c.code) << err_;
    as_student_ = false;
    held_.reset();
    EXPECT_TRUE(Shown(c.title, c.text)) << err_;
    // Every refusal that ends the start-up says the same on standard error.
    if (c.events.empty() && c.text != "cfg-файл не содержит курсов") {
      EXPECT_TRUE(Said(c.text)) << err_;
    }
    // The start-up ends before anything is written.
    EXPECT_EQ(Snapshot(workplace_ / "velan.cfg"), cfg);
    EXPECT_EQ(Snapshot(workplace_ / "j.dat"), jdat);
    EXPECT_EQ(Snapshot(windows_ / "wrd.ini"), wrd);
    EXPECT_EQ(ReadHost(program_ / "velan.cfg"), mkworkplace::ConfigText(tree_));
    EXPECT_EQ(err_.find("Нажмите Enter"), std::string::npos);
  }
}

// The probe for the server fails: fallback A in the program folder, with the
// notice and why, named in wrd.ini's line (the same on standard error).
TEST_F(StartupTest, NoServerTurnsToTheProgramFolder) {
  const std::string table = (root_ / "drives").string();
  struct Case {
    const char* name;
    std::function<void(StartupTest&)> prepare;
    std::string reason;  // UTF-8
    bool as_student = false;
  } cases[] = {
      {"no vls.ini", [](StartupTest& t) { fs::remove(t.workplace_ / "vls.ini"); },
       "в папке S:\\NET\\CLASS1\\W1\\ нет файла vls.ini"},
      {"vls.ini that is a folder", [](StartupTest& t) { MakeFolder(t.workplace_ / "vls.ini"); },
       "файл S:\\NET\\CLASS1\\W1\\vls.ini: это папка, а не файл"},
      // The probe opens vls.ini for writing: what cannot be written is named.
      {"a workplace folder the student may read but not write",
       [](StartupTest& t) {
         fs::permissions(t.workplace_ / "vls.ini", fs::perms(0444));
         fs::permissions(t.workplace_, fs::perms(0555));
       },
       "файл S:\\NET\\CLASS1\\W1\\vls.ini: нет права на запись (читать можно), а файл открывается для записи", true},
      // An editor's UTF-8 makes a Russian folder name one of other letters.
      {"wrd.ini saved as UTF-8 with a Russian folder",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "S:\\NET\\CLASS1\\Место1\\\r\n0\r\n"); },
       "текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"},
      {"vls.ini held by another program", [](StartupTest& t) { t.held_ = t.Hold(t.workplace_ / "vls.ini"); },
       "файл S:\\NET\\CLASS1\\W1\\vls.ini занят другой программой"},
      {"a folder relative to the program",
       [](StartupTest& t) {
         WriteHost(t.windows_ / "wrd.ini", "W1\\\r\n0\r\n");
         WriteHost(t.program_ / "W1" / "vls.ini", "0000");
       },
       "папка W1\\ — не полный путь; нужна папка с диском, например S:\\NET\\CLASS1\\W1\\"},
      {"a drive the table lacks", [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "Q:\\W1\\\r\n0\r\n"); },
       "диска Q: нет в таблице дисков " + table},
      {"wrd.ini without a line end, a drive the table lacks",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "Q:\\W1\\"); }, "диска Q: нет в таблице дисков " + table},
      {"a workplace folder that does not exist",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "S:\\NET\\CLASS1\\W9\\\r\n0\r\n"); },
       "папки S:\\NET\\CLASS1\\W9\\ нет"},
      {"a byte order mark",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "\xEF\xBB\xBFS:\\NET\\CLASS1\\W1\\\r\n0\r\n"); },
       "в начале файла метка UTF-8; сохраните его в кодировке Windows-1251"},
      {"an empty wrd.ini", [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", ""); },
       "файл пуст; в первой строке должна быть папка рабочего места"},
      {"an empty first line", [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "\r\nS:\\NET\\CLASS1\\W1\\\r\n"); },
       "первая строка пуста; в ней должна быть папка рабочего места"},
      {"a leading blank",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", " S:\\NET\\CLASS1\\W1\\\r\n0\r\n"); },
       "в начале строки пробел или табуляция"},
      {"a trailing blank",
       [](StartupTest& t) { WriteHost(t.windows_ / "wrd.ini", "S:\\NET\\CLASS1\\W1\\ \r\n0\r\n"); },
       "в конце строки пробел или табуляция"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(workplace_, fs::perms(0755));
    fs::remove_all(workplace_ / "vls.ini");
    WriteTree();
    c.prepare(*this);
    const std::string server_cfg = ReadHost(workplace_ / "velan.cfg");
    as_student_ = c.as_student;
    if (as_student_) GiveTreeToStudent();
    EXPECT_EQ(Run("wait 200\n"), 0) << err_;
    as_student_ = false;
    held_.reset();
    const std::string text =
        "Нет доступа к серверу. Велан работает в локальном режиме\r\nC:\\WINDOWS\\wrd.ini, строка 1: " + c.reason;
    EXPECT_TRUE(Shown("Сообщение", text)) << err_;
    EXPECT_TRUE(Said(text)) << err_;
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), server_cfg);
    EXPECT_EQ(ReadHost(program_ / "velan.cfg"), Cfg('0'));
    EXPECT_FALSE(fs::exists(program_ / "j.dat"));
    EXPECT_EQ(err_.find("Регистрация"), std::string::npos);
  }
}

// A drive table that maps no drive: the first box names its file, its line
// and the fault, before the notice of the server that cannot be reached, and
// the session goes on in the program folder as it is reached without drives.
// A drive whose folder is missing leaves the table in use: the notice names
// that folder and the table's line.
TEST_F(StartupTest, ADriveTableAtFaultIsSaidFirst) {
  const std::string table = (root_ / "drives").string();
  const std::string c = "C: " + c_.string() + " fixed\n";
  struct Case {
    const char* name;
    std::string drives;  // the table's text; empty: no file
    std::string where;   // UTF-8: ", строка N: why" or ": why"
  } cases[] = {
      {"a byte order mark", "\xEF\xBB\xBF" + c + "S: " + s_.string() + " remote\n",
       ", строка 1: в начале файла метка UTF-8 (BOM); сохраните таблицу без неё"},
      {"S without its colon", c + "S " + s_.string() + " remote\n", ", строка 2: диск «S» без двоеточия: пишите «S:»"},
      {"a relative folder", c + "# the server\nS: mnt/server remote\n",
       ", строка 3: папка «mnt/server» диска S: не абсолютная: она должна начинаться с «/»"},
      {"a second S: line", c + "S: " + s_.string() + " remote\n\ns: " + s_.string() + "\n",
       ", строка 4: диск S: описан второй раз (в первый раз в строке 2)"},
      {"a misspelt type", c + "S: " + s_.string() + " remot\n",
       ", строка 2: неизвестный тип диска «remot»; типы: fixed, remote, removable, cdrom, ramdisk, auto"},
      {"no table file", "", ": файла нет"},
      {"a Russian folder saved in 1251", c + "S: " + s_.string() + "/" + "Сервер"_cp1251 + " remote\n",
       ", строка 2: текст не в кодировке UTF-8 (сохранён, видимо, в Windows-1251); сохраните таблицу в UTF-8"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WriteTree();
    // The tree is written through the table; the table under test comes after.
    if (k.drives.empty()) {
      fs::remove(root_ / "drives");
    } else {
      WriteHost(root_ / "drives", k.drives);
    }
    EXPECT_EQ(Run("wait 200\n"), 0) << err_;
    const std::string first = Box("Ошибка", "Неверная таблица дисков: ни один диск не подключён\r\n" + table + k.where);
    EXPECT_EQ(err_.find("[message box]"), err_.find(first)) << "the first box: " << err_;
    // The file layer says it on standard error as it reads the table.
    EXPECT_NE(err_.find("velan: таблица дисков " + table + k.where + "; ни один диск не подключён\n"), std::string::npos)
        << err_;
    // Without drives the Windows folder is reached through the host's own share.
    std::string windows = "\\\\host\\root" + windows_.string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_TRUE(Shown("Сообщение", "Нет доступа к серверу. Велан работает в локальном режиме\r\n" + windows +
                                      "\\wrd.ini, строка 1: ни один диск не подключён: таблица дисков " + table +
                                      " не принята"))
        << err_;
    EXPECT_EQ(ReadHost(program_ / "velan.cfg"), Cfg('0'));
    WriteHost(root_ / "drives", c + "S: " + s_.string() + " remote\n");
  }

  // A drive whose folder is not there (the server not mounted).
  WriteTree();
  WriteHost(root_ / "drives", c + "S: " + (root_ / "nowhere").string() + " remote\n");
  EXPECT_EQ(Run("wait 200\n"), 0) << err_;
  const std::string text = "Нет доступа к серверу. Велан работает в локальном режиме\r\nC:\\WINDOWS\\wrd.ini, строка 1: папки " +
                           (root_ / "nowhere").string() + " диска S: нет (таблица дисков " + table + ", строка 2)";
  EXPECT_TRUE(Shown("Сообщение", text)) << err_;
  EXPECT_TRUE(Said(text)) << err_;
  EXPECT_EQ(err_.find("Неверная таблица дисков"), std::string::npos) << err_;
}

// A workplace folder written without its final "\\" is the folder it names:
// the server is reached and the session is recorded in j.dat.
TEST_F(StartupTest, WorkplaceFolderWithoutItsFinalSeparatorIsThatFolder) {
  for (const char* wrd : {"S:\\NET\\CLASS1\\W1\r\n0\r\n", "S:\\NET\\CLASS1\\W1"}) {
    SCOPED_TRACE(wrd);
    WriteTree();
    WriteHost(windows_ / "wrd.ini", wrd);
    EXPECT_EQ(Run(std::string(kRegister) + "key ESCAPE\nwait 100\n"), 0) << err_;
    EXPECT_EQ(err_.find("Нет доступа к серверу"), std::string::npos) << err_;
    EXPECT_TRUE(Shown("Запрос подтверждения", "Имя пользователя: Ivanov\r\nНомер группы (класса): 5A\r\nПродолжить?"))
        << err_;
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), Cfg('0', "Ivanov"));
    EXPECT_EQ(ReadHost(program_ / "velan.cfg"), mkworkplace::ConfigText(tree_));
    WorkplaceStruct expected = mkworkplace::FreeWorkplace();
    CopyField(expected.student_name, "Ivanov");
    CopyField(expected.group, "5A");
    expected.status = 0;
    SetWrongAnswerText(expected, 0, false);
    EXPECT_EQ(EncodeWorkplace(JDat()), EncodeWorkplace(expected));
  }
}

// In fallback A the configuration read is the program folder's copy, and
// the box names that file.
TEST_F(StartupTest, InFallbackATheProgramFoldersCopyIsNamed) {
  WriteTree();
  fs::remove(workplace_ / "vls.ini");
  const std::string cfg = "\xEF\xBB\xBF" + Cfg('0');
  WriteHost(program_ / "velan.cfg", cfg);
  EXPECT_EQ(Run("answer ok\n"), 0) << err_;
  EXPECT_TRUE(Shown("Ошибка",
                    "Класс Сетевой режим\r\nНеверная конфигурация Велан\r\nC:\\VELAN\\velan.cfg, строка 1: в начале "
                    "файла метка UTF-8; сохраните его в кодировке Windows-1251"))
      << err_;
  EXPECT_EQ(ReadHost(program_ / "velan.cfg"), cfg);
  EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), mkworkplace::ConfigText(tree_));
}

// No course folder where velan looks for them: started outside its program
// folder, a box says where it was started and how it is to be started; in
// its program folder (its own velan.cfg there), the courses are not
// installed, each named with its folder and its line of velan.cfg.
TEST_F(StartupTest, NoCourseFolderSaysWhy) {
  const std::string elsewhere =
      "Велан запущен не из своей папки: в папке C:\\elsewhere\\ нет ни одного курса.\r\nЗапускайте Велан в папке "
      "программы, как это делает его ярлык";
  struct Case {
    const char* name;
    std::vector<mkworkplace::Course> courses;
    std::function<void(StartupTest&)> prepare;
    fs::path folder;  // where velan is started; empty: the program folder
    std::string text;  // UTF-8
  } cases[] = {
      {"started outside the program folder", tree_.courses, [](StartupTest& t) { fs::create_directories(t.c_ / "elsewhere"); },
       c_ / "elsewhere", elsewhere},
      {"the only course's folder removed", {tree_.courses[0]},
       [](StartupTest& t) { fs::remove_all(t.program_ / "DEMO"); }, {},
       "Курс \"Демо\" не установлен на Вашем компьютере\r\nНет папки курса C:\\VELAN\\DEMO (курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 4)"},
      {"velan.cfg naming folders that are not there", {{"Демо"_cp1251, "NOPE", ""}, {"Второй"_cp1251, "NOPE2", ""}},
       [](StartupTest&) {}, {},
       "Курс \"Демо\" не установлен на Вашем компьютере\r\nНет папки курса C:\\VELAN\\NOPE (курс: "
       "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 4)\r\nКурс \"Второй\" не установлен на Вашем компьютере\r\nНет "
       "папки курса C:\\VELAN\\NOPE2 (курс: S:\\NET\\CLASS1\\W1\\velan.cfg, строка 5)"},
  };
  const std::vector<mkworkplace::Course> courses = tree_.courses;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.courses = c.courses;
    WriteTree();
    c.prepare(*this);
    const std::string cfg = ReadHost(workplace_ / "velan.cfg");
    EXPECT_EQ(Run("wait 200\nanswer ok\nwait 100\nkey ESCAPE\nwait 100\n", c.folder), 0) << err_;
    EXPECT_TRUE(Shown("Сообщение", c.text)) << err_;
    EXPECT_TRUE(Said(c.text)) << err_;
    EXPECT_EQ(err_.find("[message box]"), err_.rfind("[message box]")) << "one box: " << err_;
    // The session goes on and ends as it began: velan.cfg as it was.
    EXPECT_EQ(ReadHost(workplace_ / "velan.cfg"), cfg);
  }
  tree_.courses = courses;

  // One course folder there is enough: each other one is named when it is started.
  WriteTree();
  fs::create_directories(c_ / "elsewhere" / "DEMO2");
  EXPECT_EQ(Run("wait 200\nkey ESCAPE\nwait 100\n", c_ / "elsewhere"), 0) << err_;
  EXPECT_EQ(err_.find("не из своей папки"), std::string::npos) << err_;
  EXPECT_EQ(err_.find("не установлен"), std::string::npos) << err_;
}

TEST_F(StartupTest, NewerProgramOnTheServerIsAnnounced) {
  WriteTree();
  WriteHost(program_ / "velan.exe", "old");
  WriteHost(s_ / "NET" / "setup" / "velan.exe", "new");
  fs::last_write_time(program_ / "velan.exe", fs::last_write_time(s_ / "NET" / "setup" / "velan.exe") - std::chrono::hours(1));
  EXPECT_EQ(Run("answer ok\nwait 100\nkey ESCAPE\n"), 0) << err_;
  EXPECT_TRUE(Shown("Внимание", "На сервере находится новая версия программы.\n         Рекомендуем сделать переустановку"))
      << err_;
  // Not when the program is as new as the server's.
  fs::last_write_time(program_ / "velan.exe", fs::last_write_time(s_ / "NET" / "setup" / "velan.exe"));
  EXPECT_EQ(Run("wait 100\nkey ESCAPE\n"), 0) << err_;
  EXPECT_EQ(err_.find("Внимание"), std::string::npos) << err_;
}

}  // namespace
}  // namespace velan_testing

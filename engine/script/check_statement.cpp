// The argument check before each statement: its separators must follow one
// another in order; write( and button( also need their picture files.
#include <cstring>
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// One separator to find and the text to show when it is absent; a null message marks an unused
// entry.
struct Search {
  char c;
  const char* message;
};

// The searches of one keyword code. Entries left out of the initializer are zero, and the null
// message makes the loop in CheckStatement pass over them.
struct Check {
  int code;
  Search searches[4];
};

// The plain checks: the searches in order from the first argument.
const Check kChecks[] = {
    {3, {{',', "Неизвестное имя региона"_cp1251}, {')', "Неизвестный тип кнопки мыши"_cp1251}}},
    {4,
     {{',', "Неизвестный идентификатор области ввода"_cp1251},
      {',', "Неизвестная первая координата"_cp1251},
      {')', "Неизвестная вторая координата"_cp1251}}},
    {10, {{')', "Неизвестный идентификатор меню"_cp1251}}},
    {11, {{')', "Неверный аргумент"_cp1251}}},
    {19, {{')', "Неизвестный идентификатор"_cp1251}}},
    {20, {{')', "Неизвестный идентификатор"_cp1251}}},
    {21, {{',', "Неизвестный первый регион"_cp1251}, {')', "Неизвестный второй регион"_cp1251}}},
    {22, {{',', "Неизвестный первый регион"_cp1251}, {')', "Неизвестный второй регион"_cp1251}}},
    {24, {{')', "Неизвестный wav-файл"_cp1251}}},
    {27, {{',', "Неизвестное имя региона"_cp1251}, {')', "Неизвестный тип кнопки мыши"_cp1251}}},
    {33, {{')', "Неизвестный параметр"_cp1251}}},
    {35, {{')', "Неизвестный параметр"_cp1251}}},
    {36, {{')', "Неизвестный идентификатор"_cp1251}}},
    {39,
     {{',', "Неизвестный идентификатор"_cp1251},
      {',', "Неизвестная первая координата"_cp1251},
      {')', "Неизвестная вторая координата"_cp1251}}},
    {43, {{',', "Неизвестный первый параметр"_cp1251}, {')', "Неизвестный второй параметр"_cp1251}}},
    {44,
     {{',', "Неизвестный идентификатор"_cp1251},
      {',', "Неизвестная первая координата"_cp1251},
      {')', "Неизвестная вторая координата"_cp1251}}},
    {46, {{')', "Неизвестный параметр"_cp1251}}},
    {48,
     {{',', "Неизвестный идентификатор"_cp1251},
      {',', "Неизвестная первая координата"_cp1251},
      {',', "Неизвестная вторая координата"_cp1251},
      {')', "Неизвестный номер пункта"_cp1251}}},
    {50,
     {{',', "Неизвестный первый параметр"_cp1251},
      {',', "Неизвестный второй параметр"_cp1251},
      {')', "Неизвестный третий параметр"_cp1251}}},
    {51, {{')', "Неизвестный параметр"_cp1251}}},
    {52, {{')', "Неизвестный параметр"_cp1251}}},
    {56, {{')', "Неизвестный параметр"_cp1251}}},
    {57, {{',', "Неизвестная первая координата"_cp1251}, {')', "Неизвестная вторая координата"_cp1251}}},
};

}  // namespace

// True when c is missing: the search stops at the end, "{" or "}".
bool TScrnWindow::SkipTo(char c) {
  // On success ArgPos stands just past c, so the next call goes on with the next argument. On
  // failure it stays on the brace or at the end, which CheckStatement uses to tell the two apart.
  // In "a,b)" from 0, searching "," leaves 2 and then ")" leaves 4.
  while (true) {
    if (ArgPos < 0 || ArgPos >= static_cast<int>(Statement.size())) return true;
    char at = Statement[static_cast<size_t>(ArgPos)];
    if (at == '{' || at == '}') return true;
    ++ArgPos;
    if (at == c) return false;
  }
}

// The name comes without folder and extension. A folder that happens to bear the full name does
// not count as a picture.
bool TScrnWindow::PictureFileExists(const char* name) {
  std::string path = std::string(PictureFolder.view()) + name + std::string(PictureExt.view());
  return platform::file::Exists(path) && !platform::file::IsFolder(path);
}

// Returns false with the reason in ErrorText, or true when the statement may run. ArgPos is put
// back only on success; after a failure it stays where the last search stopped. Codes without a
// check pass.
bool TScrnWindow::CheckStatement(int code) {
  const int saved = ArgPos;
  // True when c is missing, with the message in ErrorText. A missing ")" is
  // said in a line of its own: the message names the argument before it,
  // which the author then looks for in vain.
  auto missing = [&](char c, const char* message) {
    // Each call continues from where the previous one ended, which is what enforces the order of
    // the separators.
    if (!SkipTo(c)) return false;
    ErrorText = message;
    if (c == ')') {
      // An ArgPos still inside the statement can only mean that SkipTo met a brace; that brace is
      // added to the message.
      ErrorText.Append("\r\nНет закрывающей скобки «)»"_cp1251);
      // The search stopped at a brace of a block, not at the end.
      if (ArgPos >= 0 && ArgPos < static_cast<int>(Statement.size())) {
        ErrorText.Append(" до «"_cp1251);
        ErrorText.Append(Statement[static_cast<size_t>(ArgPos)]);
        ErrorText.Append("»"_cp1251);
      }
    }
    return true;
  };
  // Returns false so that a case can leave with the message in one statement.
  auto fail = [&](const char* message) {
    ErrorText = message;
    return false;
  };
  // A picture that is not there is named, so the author sees which file to add.
  auto no_picture = [&](const std::string& name) {
    ErrorText = "Матрица не существует: файл "_cp1251 + name + std::string(PictureExt.view());
    return false;
  };
  // Places ArgPos on the first character after the keyword, taking the offset from the keyword's
  // own length.
  auto start = [&](int keyword) { ArgPos = static_cast<int>(Keywords[keyword].size()); };
  const char* s = Statement.c_str();

  // The codes of the table and of the switch below do not overlap, so a code found here is
  // finished here.
  for (const Check& check : kChecks) {
    if (check.code != code) continue;
    start(code);
    for (const Search& search : check.searches) {
      if (search.message && missing(search.c, search.message)) return false;
    }
    ArgPos = saved;
    return true;
  }

  switch (code) {
    case 0: {
      // One digit may stand between the keyword and its bracket. With "(" at 7 the arguments begin
      // at 8; with a digit at 7 and "(" at 8 they begin at 9.
      ArgPos = 7;
      if (s[7] != '(') {
        if (!(s[7] >= '0' && s[7] <= '9' && s[8] == '(')) return fail("Ошибка описания условного сообщения"_cp1251);
        ArgPos = 9;
      } else {
        ArgPos = 8;
      }
      if (missing(',', "Неизвестный идентификатор сообщения"_cp1251)) return false;
      if (missing(',', "Неизвестная первая координата"_cp1251)) return false;
      if (missing(',', "Неизвестная вторая координата"_cp1251)) return false;
      if (missing(')', "Неизвестный тип сообщения"_cp1251)) return false;
      break;
    }
    case 17: {
      start(17);
      if (missing(',', "Неизвестная первая координата"_cp1251)) return false;
      if (missing(',', "Неизвестная вторая координата"_cp1251)) return false;
      // Remembered because the next search moves ArgPos past the name.
      int name_start = ArgPos;
      if (missing(')', "Неизвестная вторая координата"_cp1251)) return false;
      // ArgPos is one past the ")", hence the extra 1: a name starting at 12 with its ")" at 17
      // leaves ArgPos at 18 and has 18 - 1 - 12 = 5 characters.
      std::string name(s + name_start, static_cast<size_t>(ArgPos - 1 - name_start));
      // A leading "_" means that the rest is a picture file's name. Otherwise the argument names a
      // frame, and the picture is the one in that frame's header.
      if (!name.empty() && name[0] == '_') {
        if (!PictureFileExists(name.c_str() + 1)) return no_picture(name.substr(1));
      } else {
        int found = -1;
        // The search ends at the first match, so among frames of the same name the lowest index
        // decides.
        for (int i = 0; i < CadrCount && found < 0; ++i) {
          if (Cadrs[i].Header.Name == name) found = i;
        }
        if (found < 0) return fail("Кадр не существует"_cp1251);
        if (!PictureFileExists(Cadrs[found].Header.Picture.c_str()))
          return no_picture(std::string(Cadrs[found].Header.Picture.view()));
      }
      break;
    }
    case 18: {
      start(18);
      if (missing(')', "Неизвестная вторая координата"_cp1251)) return false;
      // The first character of the argument; one "_" before the "&" is passed over. Only the "&"
      // form needs two commas as well as the bracket.
      int arg = 8;
      if (s[arg] == '_') ++arg;
      if (s[arg] == '&') {
        // The search for ")" has already gone past the commas, so this form is checked again from
        // the first argument.
        start(18);
        if (missing(',', "Неверное описание удаления текста"_cp1251)) return false;
        if (missing(',', "Неверная первая координата"_cp1251)) return false;
        if (missing(')', "Неверная вторая координата"_cp1251)) return false;
      }
      break;
    }
    case 45: {
      start(45);
      if (missing(',', "Неизвестный идентификатор"_cp1251)) return false;
      int after_comma = ArgPos;
      // The name runs from 7 up to the comma: with the comma at 10, after_comma is 11 and the
      // length is 11 - 1 - 7 = 3.
      std::string name(s + 7, static_cast<size_t>(after_comma - 1 - 7));
      if (!PictureFileExists(name.c_str())) return no_picture(name);
      ArgPos = after_comma;
      if (missing(',', "Неизвестная первая координата"_cp1251)) return false;
      if (missing(')', "Неизвестная вторая координата"_cp1251)) return false;
      break;
    }
    case 30:
    case 54: {
      const char* second = code == 30 ? "Неизвестный параметр 2"_cp1251 : "Неизвестный тип курсора"_cp1251;
      const char* first = code == 30 ? "Неизвестный параметр"_cp1251 : "Неизвестный регион"_cp1251;
      start(code);
      // The second argument is optional. A failed search for the comma has used up ArgPos, so the
      // one-argument form starts over before looking for its ")".
      if (!SkipTo(',')) {
        if (missing(')', second)) return false;
      } else {
        start(code);
        if (missing(')', first)) return false;
      }
      break;
    }
    case 53: {
      const platform::Rect& r = Session->TaskListRect;
      // A rectangle with a positive width and height is the sign that a task list is open.
      bool open = r.left < r.right && r.top < r.bottom;
      start(53);
      // The comma tells the two forms apart: without one the statement adds to a list, which must
      // be open; with one it describes a new list.
      if (SkipTo(',')) {
        if (!open) return fail("Попытка добавления в удаленный список заданий"_cp1251);
        start(53);
        if (missing(')', "Неизвестный идентификатор"_cp1251)) return false;
      } else if (open) {
        // This check has a side effect: the open list is cleared already here, before the
        // statement itself runs.
        ClearTaskList();  // a new list replaces the open one
      } else {
        if (missing(',', "Неизвестная первая координата"_cp1251)) return false;
        int here = ArgPos;
        // With no ")" ahead the check fails on either path below; the third comma only decides
        // whether the message speaks of the coordinate or of the title.
        if (SkipTo(')')) {
          // Without a ")" the list needs its title: a third "," and the ")".
          ArgPos = here;
          if (SkipTo(',')) {
            ArgPos = here;
            // Called for its message alone, since the search from here is already known to fail.
            missing(')', "Неизвестная вторая координата"_cp1251);
            return false;
          }
          if (missing(')', "Нераспознан заголовок"_cp1251)) return false;
        }
      }
      break;
    }
    case 55: {
      ArgPos = 8;
      if (missing(')', "Неизвестный идентификатор"_cp1251)) return false;
      break;
    }
    default:
      break;
  }
  // The statement's own code reads its arguments after this, so it must find ArgPos as it was
  // before the check.
  ArgPos = saved;
  return true;
}

// The argument check of every keyword that has one: statement -> message or pass.
#include <string>

#include "engine_fixture.h"
#include "platform/text/cp1251.h"

namespace enginetest {
namespace {

// The line below the message when the ")" is missing.
const std::string kNoBracket = "\r\nНет закрывающей скобки «)»";

// Fixture that runs one statement at a time through classification and then the argument check, on
// a window set up over a tiny course. Rows that name a frame or a bitmap depend on exactly what
// SetUp puts there, so a change to the course or the pictures changes which rows pass.
class CheckStatementTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The frame shown points at pic, which gets a file below, while nopicture points at nofile,
    // which gets none. That is why write(10,20,shown) passes and write(10,20,nopicture) reports
    // nofile.bmp.
    BuildCourse("[script]\nframe welcome\n| readall | |\nframe shown pic 0 0\nframe nopicture nofile 0 0\n");
    TouchPicture("pic.bmp");
    // No frame uses this picture, so the rows with _extra and button(extra,1,2) exercise a bitmap
    // named directly in the statement.
    TouchPicture("extra.bmp");
    Screen();
  }
  // "" when the check passes, else its message (UTF-8).
  std::string Check(const std::string& statement) {
    TScrnWindow& w = *screen_;
    w.Statement = Cp(statement);
    // The same window serves every row of a test, so the position left by the previous statement
    // has to be reset before classifying the next one.
    w.ArgPos = 0;
    int code = w.ClassifyStatement(w.Statement.c_str(), 12, w.ArgPos, true);
    // Taken after classification, not before it, because the comparison below is about what the
    // check alone does to the position.
    int before = w.ArgPos;
    // Drops the text of an earlier failing statement, so that whatever is returned below comes
    // from this one.
    w.ErrorText.Clear();
    if (w.CheckStatement(code)) {
      // A passing check must leave the argument position where classification put it. EXPECT is
      // needed here, as the ASSERT macros can't be used in a function that returns a value.
      EXPECT_EQ(w.ArgPos, before) << statement;
      return "";
    }
    return Utf8(w.ErrorText.view());
  }
};

// A message names the argument whose closing delimiter wasn't found: message(m1,10,20) has no
// comma after 20, so the second coordinate is blamed. The bracket line is added only when the last
// argument lacks its ")", which is why message(m1 gets none.
TEST_F(CheckStatementTest, EveryKeywordRow) {
  struct Case {
    const char* statement;
    std::string message;  // "" = passes
  } cases[] = {
      {"message(m1,10,20,a)", ""},
      {"message1(m1,10,20,a)", ""},
      {"messageX(m1,10,20,a)", "Ошибка описания условного сообщения"},
      {"message(m1)", "Неизвестный идентификатор сообщения"},
      {"message(m1,10,20)", "Неизвестная вторая координата"},
      {"message(m1,10,20,a", "Неизвестный тип сообщения" + kNoBracket},
      {"message(m1", "Неизвестный идентификатор сообщения"},
      {"m_clicked(r,l)", ""},
      {"m_clicked(r)", "Неизвестное имя региона"},
      {"m_clicked(r,l", "Неизвестный тип кнопки мыши" + kNoBracket},
      {"readtext(t,1,2)", ""},
      {"readtext(t)", "Неизвестный идентификатор области ввода"},
      {"readtext(t,1)", "Неизвестная первая координата"},
      {"readtext(t,1,2", "Неизвестная вторая координата" + kNoBracket},
      {"readmenu(m", "Неизвестный идентификатор меню" + kNoBracket},
      {"randomize(5", "Неверный аргумент" + kNoBracket},
      {"write(10,20,shown)", ""},
      {"write(10,20,_extra)", ""},
      {"write(10,20,_pic2)", "Матрица не существует: файл pic2.bmp"},
      {"write(10,20,nosuchframe)", "Кадр не существует"},
      {"write(10,20,nopicture)", "Матрица не существует: файл nofile.bmp"},
      {"write(10)", "Неизвестная первая координата"},
      {"write(10,20,shown", "Неизвестная вторая координата" + kNoBracket},
      {"restore(_pic)", ""},
      {"restore(pic", "Неизвестная вторая координата" + kNoBracket},
      {"restore(&t1,10,20)", ""},
      {"restore(_&t1,10,20)", ""},
      {"restore(&t1)", "Неверное описание удаления текста"},
      {"restore(&t1,10)", "Неверная первая координата"},
      {"restore(_&t1)", "Неверное описание удаления текста"},  // the text form behind the "_"
      {"restore(_&t1,10)", "Неверная первая координата"},
      // the ")" search stops at "}"
      {"restore(&t1}10,20)", "Неизвестная вторая координата\r\nНет закрывающей скобки «)» до «}»"},
      {"rubber(r", "Неизвестный идентификатор" + kNoBracket},
      {"moving(r", "Неизвестный идентификатор" + kNoBracket},
      {"in(a)", "Неизвестный первый регион"},
      {"in(a,b", "Неизвестный второй регион" + kNoBracket},
      {"over(a,b)", ""},
      {"over(a", "Неизвестный первый регион"},
      {"play(x", "Неизвестный wav-файл" + kNoBracket},
      {"m_dblclk(r", "Неизвестное имя региона"},
      {"settimer(5)", ""},
      {"settimer(5,1)", ""},
      {"settimer(5,1", "Неизвестный параметр 2" + kNoBracket},
      {"settimer(5", "Неизвестный параметр" + kNoBracket},
      {"note(1", "Неизвестный параметр" + kNoBracket},
      {"answer(1", "Неизвестный параметр" + kNoBracket},
      {"move(m", "Неизвестный идентификатор" + kNoBracket},
      {"task(t,1,2)", ""},
      {"task(t)", "Неизвестный идентификатор"},
      {"find(s", "Неизвестный первый параметр"},
      {"find(s,\"x\"", "Неизвестный второй параметр" + kNoBracket},
      {"settext(t,1", "Неизвестная первая координата"},
      {"button(extra,1,2)", ""},
      {"button(none,1,2)", "Матрица не существует: файл none.bmp"},
      {"button(extra)", "Неизвестный идентификатор"},
      {"button(extra,1)", "Неизвестная первая координата"},
      {"button(extra,1,2", "Неизвестная вторая координата" + kNoBracket},
      {"panel(1", "Неизвестный параметр" + kNoBracket},
      {"list(l,1,2,3)", ""},
      {"list(l,1,2)", "Неизвестная вторая координата"},
      {"list(l,1,2,3", "Неизвестный номер пункта" + kNoBracket},
      {"substr(s,1,2)", ""},
      {"substr(s,1)", "Неизвестный второй параметр"},
      {"substr(s,1,2", "Неизвестный третий параметр" + kNoBracket},
      {"screen(1", "Неизвестный параметр" + kNoBracket},
      {"testwin(1", "Неизвестный параметр" + kNoBracket},
      {"setcursor(r)", ""},
      {"setcursor(r,1", "Неизвестный тип курсора" + kNoBracket},
      {"setcursor(r", "Неизвестный регион" + kNoBracket},
      {"disable(t)", ""},
      {"disable(t", "Неизвестный идентификатор" + kNoBracket},
      {"qtask(1", "Неизвестный параметр" + kNoBracket},
      {"setpos(1", "Неизвестная первая координата"},
      {"setpos(1,2", "Неизвестная вторая координата" + kNoBracket},
      // a ")" behind "{" is missing
      {"m_clicked(r,l{)", "Неизвестный тип кнопки мыши\r\nНет закрывающей скобки «)» до «{»"},
      {"readall(5", ""},
      {"if(x>1", ""},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the streamed statement tells which
  // row failed.
  for (const Case& c : cases) EXPECT_EQ(Check(c.statement), c.message) << c.statement;
}

// Kept apart from the table because the result depends on the session's task list as well as on
// the text, so the order of these steps matters.
TEST_F(CheckStatementTest, AddTask) {
  SaveFile& s = *screen_->Session;
  // With no list set up yet, the form without coordinates is refused; the same statement passes
  // further down once the rectangle and count are filled in.
  EXPECT_EQ(Check("addtask(t1)"), "Попытка добавления в удаленный список заданий");
  EXPECT_EQ(Check("addtask(t1,10,20)"), "");
  EXPECT_EQ(Check("addtask(t1,10,20,title"), "Нераспознан заголовок" + kNoBracket);
  // No comma follows 10, so the first coordinate is blamed and no bracket line is added.
  EXPECT_EQ(Check("addtask(t1,10"), "Неизвестная первая координата");
  EXPECT_EQ(Check("addtask(t1,10,20"), "Неизвестная вторая координата" + kNoBracket);
  // Stands in for an open task list, without running a statement that would create one.
  s.TaskListRect = {10, 20, 200, 300};
  s.TaskCount = 3;
  EXPECT_EQ(Check("addtask(t1)"), "");
  EXPECT_EQ(Check("addtask(t1"), "Неизвестный идентификатор" + kNoBracket);
  // Neither the passing nor the failing check above adds a task; the count is still the 3 set by
  // hand.
  EXPECT_EQ(s.TaskCount, 3);
  // Filled in so that the emptiness expected below shows a real clearing.
  s.LastTaskName = "t1:\n";
  EXPECT_EQ(Check("addtask(t1,10,20)"), "");  // a new list clears the open one first
  // Here the check itself changes the session: passing the form with coordinates empties both the
  // last name and the list's rectangle.
  EXPECT_TRUE(s.LastTaskName.empty());
  EXPECT_TRUE(s.TaskListRect.IsEmpty());
}

}  // namespace
}  // namespace enginetest

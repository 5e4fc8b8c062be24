#pragma once
// The statement keywords of the script language; a keyword's index is its
// statement code. The player's keyword table and the course builder's checks
// read the same list.
#include <cstddef>

inline constexpr const char* kScriptKeywords[] = {
    "message", "delmessage", "end", "m_clicked(", "readtext(", "readmouse", "readall", "called",
    "readkey", "if(", "readmenu(", "randomize(", "deactmenu", "keyboard(", "goto", "animate(",
    "rem:", "write(", "restore(", "rubber(", "moving(", "in(", "over(", "keysys(",
    "play(", "stop", "cursor(", "m_dblclk(", "d_readall", "actmenu", "settimer(", "gettimer(",
    "getsystime", "note(", "attest(", "answer(", "move(", "lower(", "upper(", "task(",
    "prompt(", "delprompt(", "restoreall", "find(", "settext(", "button(", "panel(", "t_readall",
    "list(", "delspace(", "substr(", "screen(", "testwin(", "addtask(", "setcursor(", "disable",
    "qtask(", "setpos(", "getpos(", "isprint(", "int", "string", ":", "iepanel(",
    "delete(", "strlen(", "option(", "m_trpclk(", "table(", "return", "rand(",
};
inline constexpr size_t kScriptKeywordCount = sizeof kScriptKeywords / sizeof kScriptKeywords[0];
static_assert(kScriptKeywordCount == 71);

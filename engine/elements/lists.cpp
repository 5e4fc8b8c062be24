// Stand-in until the list controls are built: a list loads nothing, takes no
// press and leaves nothing selected.
#include "engine/screen/scrn_window.h"

bool TScrnWindow::LoadList(const char* /*name*/) { return false; }
void TScrnWindow::CreateListWindows() {}
void TScrnWindow::CreatePictureList() {}
bool TScrnWindow::ListMouseDown(int, int) { return false; }
void TScrnWindow::EndList(int, int) {}
void TScrnWindow::ListLasso(int, int) {}
bool TScrnWindow::ListKey(int) { return false; }
bool TScrnWindow::ListLassoActive() const { return false; }
void TScrnWindow::ListLassoEnd() {}
bool TScrnWindow::ListEndsOnChoice() const { return true; }
bool TScrnWindow::ListMultiSelect() const { return false; }
void TScrnWindow::ListSelection(std::vector<int>& items) const { items.clear(); }
const char* TScrnWindow::ListCompletion() const { return ""; }
void TScrnWindow::ListSelectFirstSelected() {}

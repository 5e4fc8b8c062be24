// Stand-in until the selectable text is built: nothing is selected.
#include "engine/screen/scrn_window.h"

void TScrnWindow::TextPress(int, int) {}
void TScrnWindow::TextDrag(int, int) {}
void TScrnWindow::TextRelease(int, int) {}
bool TScrnWindow::TextKey(int) { return false; }
void TScrnWindow::SelectWordAtPress() {}
void TScrnWindow::EndTextSelection() { StoreSelection(6); }
void TScrnWindow::SelectableCells(std::string& text, std::vector<bool>& selected) const {
  text.clear();
  selected.clear();
}

// Stand-in until the matrix slots are built with the screen: a frame picture
// takes the first free slot on top when its file is in the picture folder.
#include <string>

#include "engine/scrn_window.h"
#include "platform/file/file_layer.h"

bool TScrnWindow::LoadFrameMatrix(const char* file, int x, int y) {
  std::string path = std::string(PictureFolder.view()) + file;
  if (!platform::file::Exists(path)) return false;
  int top = -1;
  for (const auto& m : Session->Matrices) top = std::max(top, m.Level);
  for (int slot = 0; slot < kMatrixSlots; ++slot) {
    CadrArrayStruct& m = Session->Matrices[slot];
    if (m.Level != -1) continue;
    m.Name = Session->CadrName;
    m.File = file;
    m.Rect = {x, y, x, y};
    m.Level = std::min(top + 1, 40);
    LastLoadedSlot = slot;
    return true;
  }
  return false;
}

void TScrnWindow::DeleteMatrix(int slot) {
  if (slot < 0 || slot >= kMatrixSlots) return;
  Session->Matrices[slot] = CadrArrayStruct{};
}

#pragma once
// TMatr: the matrix slots of the screen by level, or its text areas in use;
// the selected one is outlined in red on the training screen.
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/static_control.h"
#include "platform/window/dialog.h"

class TAuthor;
class TScrnWindow;

class TMatr : public platform::TDialog {
 public:
  // matrix_mode: the matrix slots, else the text areas.
  TMatr(TAuthor* parent, bool matrix_mode);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void FillTextList();
  void FillMatrixList();
  void OutlineMatrix();
  void OutlineTextArea();

  platform::TListBox* List;
  platform::TStatic* Mode;
  int32_t Selected = -1;  // the slot or text area outlined now
  uint8_t MatrixMode;

 private:
  void CmClose();
  void LbnSelChange();
  // The text area's rectangle on the screen: moved by its matrix's corner.
  platform::Rect AreaOnScreen(int area) const;
  // The rectangle outlined now (slot or area), empty with none.
  platform::Rect SelectedRect() const;
  void Outline(const platform::Rect& rect);
  TScrnWindow* Screen;
};

#pragma once
// A list view in icon mode: items with a 32 × 32 picture from an image list
// and a title below it, laid out in rows; one selected item at a time. A
// click on an item selects it, a click on empty space clears the selection.
#include <string>
#include <vector>

#include "platform/widgets/control.h"
#include "platform/widgets/image_list.h"

namespace platform {

class TListView : public Control {
 public:
  TListView(Window* parent, int id);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  // Not owned; the caller keeps it while the view lives.
  void SetImageList(const ImageList* images) {
    images_ = images;
    Invalidate(false);
  }
  int InsertItem(std::string_view text1251, int image, int index = -1);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  std::string GetItemText(int index) const;
  // The first selected item, -1 for none.
  int GetNextSelected() const { return selected_; }
  // -1 clears; tells the parent like a click does (notify::kSelChange).
  void SetSelected(int index);
  // The item's top-left corner in client coordinates.
  Point GetItemPosition(int index) const;
  Rect GetItemRect(int index) const;
  int ItemAt(Point p) const;
  // The size of one cell of the layout.
  static constexpr int kCellWidth = 75;
  static constexpr int kCellHeight = 66;

 protected:
  int DialogCode() const override { return dialog_code::kWantArrows | dialog_code::kWantChars; }
  void EvLButtonDown(Point p);
  void EvLButtonDblClk(Point p);
  void EvRButtonDown(Point p);
  void EvKeyDown(int key);

 private:
  int Columns() const;
  void Select(int index);
  struct Item {
    std::string text;
    int image;
  };
  std::vector<Item> items_;
  const ImageList* images_ = nullptr;
  int selected_ = -1;
  int focused_ = 0;
};

}  // namespace platform

#pragma once
// TAuthor: the author panel beside the training screen in author mode. For now
// the window alone; its dialogs come with author mode.
#include "platform/window/window.h"

class TScrnWindow;

class TAuthor : public platform::TWindow {
 public:
  explicit TAuthor(TScrnWindow* parent);
};

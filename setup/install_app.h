#pragma once
// The installer's application object: the start-up checks, then the backdrop
// window as the main window.
#include "platform/window/application.h"

namespace setup {

class TInstallApp : public platform::TApplication {
 public:
  TInstallApp() : TApplication() {}
  void InitMainWindow() override;
};

}  // namespace setup

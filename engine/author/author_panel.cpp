#include "engine/author/author_panel.h"

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

TAuthor::TAuthor(TScrnWindow* parent) : platform::TWindow(parent, "Авторский режим"_cp1251) {
  attributes.style = platform::style::kPopup | platform::style::kCaption | platform::style::kSysMenu |
                     platform::style::kTopmost;
  attributes.width = 220;
  attributes.height = 110;
}

void TScrnWindow::OpenAuthorPanel() {
  if (Author != nullptr) return;
  Author = new TAuthor(this);
  Author->Create();
  Author->Show(platform::ShowCommand::ShowNoActivate);
}

void TScrnWindow::CloseAuthorPanel() {
  delete Author;
  Author = nullptr;
}

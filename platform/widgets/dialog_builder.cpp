// Dialogs from templates: the window's style, size and place, and its controls.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/widgets/animate.h"
#include "platform/widgets/bars.h"
#include "platform/widgets/button.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/dialog_metrics.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/gauge.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/static_control.h"
#include "platform/widgets/widgets.h"
#include "platform/window/dialog.h"
#include "platform/window/frame_window.h"
#include "platform/window/screen.h"

namespace platform {
namespace {

const ResourceModule* g_module = nullptr;

uint32_t WindowStyle(uint32_t s) {
  uint32_t w = 0;
  if (s & kDialogChild) w |= style::kChild;
  if (s & kDialogPopup || !(s & kDialogChild)) w |= style::kPopup;
  // A popup dialog shows itself when created, modal or not; a child one when
  // its template says so.
  if (s & kDialogVisible || !(s & kDialogChild)) w |= style::kVisible;
  if (s & kDialogCaption) w |= style::kCaption;
  if (s & kDialogSysMenu) w |= style::kSysMenu;
  if (s & kDialogTopmost) w |= style::kTopmost;
  if (s & kDialogSizable) {
    w |= style::kThickFrame;
  } else if (s & (kDialogModalFrame | kDialogCaption)) {
    w |= style::kDialogFrame;
  }
  return w;
}

Control* NewControl(Window* parent, const DialogItemTemplate& it) {
  switch (it.kind) {
    case ControlKind::Button: return new TButton(parent, it.id, it.text);
    case ControlKind::CheckBox: return new TCheckBox(parent, it.id, it.text);
    case ControlKind::Radio: return new TRadioButton(parent, it.id, it.text);
    case ControlKind::Static: return new TStatic(parent, it.id, it.text);
    case ControlKind::Edit: return new TEdit(parent, it.id, it.text);
    case ControlKind::ListBox: return new TListBox(parent, it.id);
    case ControlKind::ComboBox: return new TComboBox(parent, it.id);
    case ControlKind::ScrollBar: return new TScrollBar(parent, it.id, (it.flags & kControlVertical) != 0);
    case ControlKind::ListView: return new TListView(parent, it.id);
    case ControlKind::Gauge: return new TGauge(parent, "%d%%", it.id);
    case ControlKind::Animation: return new TAnimateCtrl(parent, it.id);
    case ControlKind::GroupBox:
    case ControlKind::Frame: return nullptr;
  }
  return nullptr;
}

}  // namespace

bool BuildDialogFromTemplate(TDialog& d, const DialogTemplate& t) {
  d.attributes.style = WindowStyle(t.style);
  Size size = DialogWindowSize(t);
  d.attributes.width = size.cx;
  d.attributes.height = size.cy;
  if (t.style & kDialogCentered) {
    Size screen = GetScreenSize();
    d.attributes.x = (screen.cx - size.cx) / 2;
    d.attributes.y = (screen.cy - size.cy) / 2;
  } else {
    Point at{DialogUnitsToPixelsX(t.x), DialogUnitsToPixelsY(t.y)};
    // A popup's place is counted from its owner's client area.
    if (!(t.style & kDialogChild) && d.Parent() && d.Parent()->IsCreated()) at = d.Parent()->ClientToScreen(at);
    d.attributes.x = at.x;
    d.attributes.y = at.y;
  }
  if (d.GetCaption().empty()) d.SetCaption(t.caption);

  // The children in template order, whichever the dialog's constructor bound
  // first: the first focus and the Tab order follow the template.
  std::vector<Window*> ordered;
  for (const DialogItemTemplate& it : t.items) {
    Rect r = DialogUnitsToPixels(it.x, it.y, it.cx, it.cy);
    if (it.kind == ControlKind::Frame || it.kind == ControlKind::GroupBox) {
      const size_t before = d.Children().size();
      AddEtchedOutline(&d, r, it.kind == ControlKind::GroupBox ? it.text : "");
      for (size_t i = before; i < d.Children().size(); ++i) ordered.push_back(d.Children()[i]);
      continue;
    }
    // A control the dialog's constructor made for this id takes the template's place.
    Control* c = it.id >= 0 ? dynamic_cast<Control*>(d.ChildWithId(it.id)) : nullptr;
    if (c == nullptr) c = NewControl(&d, it);
    if (c == nullptr) continue;
    c->attributes.x = r.left;
    c->attributes.y = r.top;
    c->attributes.width = r.Width();
    c->attributes.height = r.Height();
    c->attributes.style = style::kChild | ((it.flags & kControlHidden) ? 0 : style::kVisible) |
                          ((it.flags & kControlDisabled) ? style::kDisabled : 0);
    c->attributes.id = it.id;
    // The template's words replace the class defaults.
    c->flags = it.flags;
    if (c->GetCaption().empty() && it.text[0] != 0) c->SetCaption(it.text);
    if (auto* combo = dynamic_cast<TComboBox*>(c)) {
      combo->attributes.height = combo->FieldHeight();
      combo->SetListHeight(r.Height() - combo->FieldHeight());
    }
    if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.push_back(c);
  }
  // Children the template does not name (a gauge made by the program) follow.
  for (Window* w : d.Children())
    if (std::find(ordered.begin(), ordered.end(), w) == ordered.end()) ordered.push_back(w);
  d.SetChildOrder(ordered);
  return true;
}

namespace {

bool BuildFromInstalled(TDialog& dialog, int resource_id) {
  // Resource 0: a dialog that lays itself out in its constructor.
  if (resource_id == 0) return true;
  if (g_module == nullptr) return false;
  const DialogTemplate* t = g_module->FindDialog(resource_id);
  return t != nullptr && BuildDialogFromTemplate(dialog, *t);
}

}  // namespace

void InstallWidgets(const ResourceModule& module) {
  g_module = &module;
  SetDialogBuilder(&BuildFromInstalled);
  SetDialogInputFilter(&HandleDialogKey);
  SetFrameInputFilter(&HandleFrameKey);
}

const ResourceModule* InstalledResources() { return g_module; }

}  // namespace platform

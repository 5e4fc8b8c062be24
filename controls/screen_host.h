#pragma once
// ScreenHost: what an element window needs of the training screen that hosts
// it. The screen implements it; the controls never see the screen's class.
#include <memory>
#include <string_view>

#include "common/fixed_string.h"
#include "common/save_file.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

namespace platform {
class Window;
}

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  // The screen's window: the parent of the element windows.
  virtual platform::Window* ScreenWindow() = 0;
  // The 800 x 600 picture the screen composes and shows.
  virtual platform::DeviceContext& BackBufferDC() = 0;
  // The text height the run was started with; fonts are scaled by 16 / it.
  virtual int TextHeight() const = 0;
  // The face at the point size scaled by 16 / TextHeight(), selected into dc;
  // a font that cannot be made ends the run with a script error.
  virtual void MakeFont(platform::DeviceContext& dc, std::string_view face, int size, bool bold, bool italic,
                        bool underline) = 0;
  // Hands control back to the interpreter once an element has finished.
  virtual void ResumeScript() = 0;
  // A bitmap of the program's resources in a memory context; null when missing.
  virtual std::unique_ptr<platform::DeviceContext> ResourceBitmap(int id) = 0;

  // The input field: the text it types into ("text"), and what it hands the
  // screen as it ends (its modifiers, its last key, the blocked input, the
  // releases to ignore, and the screen's timer 601 that finishes it).
  virtual FixedString<128>& FieldText() = 0;
  virtual void FieldCreated() = 0;
  virtual void FieldLastKey(int vk) = 0;
  virtual void FieldModifiers(const char* state) = 0;
  virtual void FieldBlocksInput() = 0;
  virtual void FieldSkipKeyUp(bool skip) = 0;
  virtual void FieldSkipButtonUp(bool skip) = 0;
  virtual void FieldEnded() = 0;
  // True for F12 while the run lets it interrupt: the field then ends with
  // that key, and an attestation counts as given up.
  virtual bool FieldInterruptKey(int vk) = 0;

  // The run's session record, which the elements read and fill.
  virtual SaveFile& SessionRecord() = 0;
  virtual const SaveFile& SessionRecord() const = 0;
  // The settings line of the run (character 3 '1': task texts are typed out).
  virtual std::string_view RunSettings() const = 0;
  // Arms a timer of the screen window: how a window acts on the screen once its
  // own message handling has returned, and the scroll bar's repeat.
  virtual void ArmScreenTimer(int id, int period_ms) = 0;
  // A panel button released at a screen point: the answer, and the step
  // finished through screen timer 601.
  virtual void FinishPanelClick(platform::Point at, int button) = 0;
  // The message box on the screen and its style; false when none shows.
  virtual bool MessageBoxRect(platform::Rect& box, char& style) const = 0;
  // Invalidates a rectangle of the message box window (its own coordinates).
  virtual void InvalidateMessageBox(const platform::Rect& rect) = 0;
  virtual void KillScreenTimer(int id) = 0;
  // The rectangle the pointer is confined to while no element holds it.
  virtual platform::Rect ScreenCursorClip() const = 0;
  // Scrolls the active list by the scroll bar's action; false when it did not.
  virtual bool ScrollList(int amount) = 0;
};

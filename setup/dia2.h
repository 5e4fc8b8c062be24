#pragma once
// Page 2: the course list drawn by the page itself, the space figures, and the
// installation that runs from it: the copy with its progress dialog, the
// configuration files, the desktop shortcut and the program group.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/device_context.h"
#include "platform/widgets/button.h"
#include "platform/widgets/static_control.h"
#include "platform/window/dialog.h"
#include "setup/install_engine.h"
#include "setup/program_group.h"

namespace platform {
class Font;
}

namespace setup {

class TInstallWin;
class TDia2;
class TProgress;

inline constexpr int kTimerProgramGroup = 5003;
inline constexpr int kTimerCopy = 5004;
inline constexpr int kTimerGroupTimeout = 5005;
inline constexpr int kGroupTimeoutMs = 10000;

// The page's buttons carry the list's keyboard use, since the list itself
// never has the focus.
class TMyButton : public platform::TButton {
 public:
  TMyButton(TDia2* page, int id);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  int GetDialogCode(platform::Message& key) override;

 private:
  void EvKeyDown(int key);
  void EvSetFocus();
  TDia2* Page;
};

class TDia2 : public platform::TDialog {
 public:
  explicit TDia2(TInstallWin* parent);
  ~TDia2() override;
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;

  int ScaleX(double v) const { return static_cast<int16_t>(v * Install().x_scale); }
  int ScaleY(double v) const { return static_cast<int16_t>(v * Install().y_scale); }
  int16_t ListLeft = 0, ListRight = 0, RowHeight = 0, ListTop = 0;
  // What lies below the list (the space figures, the description and its
  // frame) is placed from one formula: v scaled, plus the list's rows, so it
  // moves with the list's real bottom at any scale.
  int BelowList(double v) const { return ScaleY(v) + Rows() * RowHeight; }
  // The list's geometry, the page's height, the buttons and the statics, from
  // XScale and YScale.
  void LayOut();
  // The frame drawn around the description: its top and bottom lines.
  int DescriptionTop() const { return BelowList(98) + 2; }
  int DescriptionBottom() const { return BelowList(140) - 2; }
  double RequiredSpace = 0;

  void ShowSpaceNeeded();
  double GetFreeSpace() const;
  // One copy step, from the progress dialog's timer.
  void CopyNextFile();
  // After a confirmed cancel of the copy.
  void RollBack();
  void StartInstall();
  // The program group's completion notice (the service's callback).
  void CallBack();

  InstallEngine& Engine() { return engine_; }
  TProgress* Progress() const { return progress_; }
  int Rows() const { return Install().units.count; }
  // The check box of row k (0-based).
  platform::Rect BoxRect(int k) const;

 private:
  friend class TMyButton;
  void CmBack();
  void CmCancel();
  void CmOk() {}
  void EvLButtonDown(platform::Point p);
  void EvClose();
  void EvTimer(int id);
  void EvCompletion();
  void DrawBox(platform::DeviceContext& dc, int k);
  void DrawCheckedBox(platform::DeviceContext& dc, int k);
  void DrawRow(platform::DeviceContext& dc, int k, bool current);
  void Finish();
  // The desktop shortcut and the program group, written through write.
  void WriteDesktop(const HostWriter& write);
  void EndRolledBack();
  void ConnectProgramGroup();

  TInstallWin* Backdrop;
  TMyButton* NextButton;
  TMyButton* BackButton;
  TMyButton* CancelButton;
  platform::TStatic* Statics[6];
  std::shared_ptr<const platform::Font> ListFont;
  std::unique_ptr<platform::DeviceContext> Tick;
  InstallEngine engine_;
  TProgress* progress_ = nullptr;
  std::unique_ptr<ProgramGroupService> group_;
  bool connected_ = false;
  std::deque<std::function<void()>> completions_;
  std::string CommandBlock;
};

}  // namespace setup

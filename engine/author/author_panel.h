#pragma once
// TAuthor: the author panel beside the training screen in author mode: the
// current frame, line and mouse position, and the buttons that open the
// variable and matrix dialogs.
#include "platform/window/dialog.h"

class TScrnWindow;

class TAuthor : public platform::TDialog {
 public:
  // Author mode (settings character 6) is on while the panel exists.
  explicit TAuthor(TScrnWindow* parent);
  ~TAuthor() override;
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  // The statics 101 (frame), 104 (line) and 105 (mouse).
  void SetFrameText(std::string_view text1251);
  void SetLineText(std::string_view text1251);
  void SetMouseText(std::string_view text1251);

  TScrnWindow* Screen;

 private:
  void SetStatic(int id, std::string_view text1251);
  void CmTexts();
  void CmStrings();
  void CmNumbers();
  void CmMatrices();
  void RunMatr(bool matrices);
  void RunVar(bool strings);
  void EvDestroy();
  void EvTimer(int id);
};

/*
 * A dialog and the list view inside it together let the user pick one course from a table. The
 * dialog answers for the selection and the popup point by asking its list, and both answers have a
 * fallback while no list exists. Each class keeps its own pointer to the course entries with a
 * count beside it.
 */
#pragma once
// The course chooser that fills the main window: the course icons in a list
// view, the description of the selected course and the owl.
#include <cstdint>
#include <memory>

#include "common/kurs_struct.h"
#include "platform/graphics/geometry.h"
#include "platform/widgets/image_list.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/list_view.h"
#include "platform/window/dialog.h"

class TSovaWel;

class TListKurs : public platform::TListView {
 public:
  TListKurs(platform::Window* parent, const KursStruct* courses, int count);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  int GetSelIndex() const { return GetNextSelected(); }
  bool SetAutoStart(bool on);
  bool ShowDescription();

  platform::TListBox* Description = nullptr;
  int32_t Current = 0;
  platform::Point PopupPoint;
  int32_t CourseCount = 0;
  int32_t Countdown = 0;
  uint8_t AutoStartOn = 0;
  // A plain pointer to const: the entries can be read through it but not changed, and the table
  // has to live as long as it is read here.
  const KursStruct* Courses = nullptr;

 private:
  void EvTimer(int id);
  void EvKeyDown(int key);
  void EvLButtonDblClk(platform::Point p);
  void EvLButtonDown(platform::Point p);
  void EvRButtonDown(platform::Point p);
  void ClearDescription();
  void ShowCountdown();
  void ArmMain(int id);
};

class TCursDialog : public platform::TDialog {
 public:
  TCursDialog(platform::Window* parent, const KursStruct* courses, int count);
  static const platform::ResponseTable Responses;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  void SetupWindow() override;

  // Without a list the answer is -1, so a caller must test the index before using it on Courses.
  int SelectedCourse() const { return List ? List->GetSelIndex() : -1; }
  void SelectCourse(int index);
  void FocusList();
  platform::Point PopupPoint() const { return List ? List->PopupPoint : platform::Point{}; }
  void StopOwl();
  void RestartOwl();
  void StopAutoStart();

  // The unique_ptr frees the image list together with the dialog.
  std::unique_ptr<platform::ImageList> Images;
  TListKurs* List = nullptr;
  TSovaWel* Owl = nullptr;
  platform::TListBox* Description = nullptr;
  const KursStruct* Courses = nullptr;
  int32_t CourseCount = 0;

 private:
  void CmOk();
  void CmCancel();
};

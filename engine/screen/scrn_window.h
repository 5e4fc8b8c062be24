#pragma once
// TScrnWindow: the training screen of one run. It owns the frame table, the
// interpreter's tables and state, the session record and everything the run's
// screen and elements need; the lesson engine and the simulated controls are
// written as its operations.
//
// The class is laid out in sections, one per area; each area adds its members
// and operations in its own section. Construction needs no display: the
// interpreter runs on an object made without a window (parent null), which is
// how the tests drive it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cadr_struct.h"
#include "common/fixed_string.h"
#include "common/save_file.h"
#include "common/start_struct.h"
#include "controls/drag_sprite.h"
#include "controls/edit_area_struct.h"
#include "controls/ie_panel_struct.h"
#include "controls/menu_struct.h"
#include "controls/screen_host.h"
#include "engine/elements/list_struct.h"
#include "engine/elements/moving_structs.h"
#include "engine/elements/rubber_struct.h"
#include "platform/file/file_layer.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/region.h"
#include "platform/window/window.h"

namespace platform {
class TAnimateCtrl;
}

class TAuthor;
class TBitmapMenu;
class TExcelWind;
class TIEButton;
class TMatrWind;
class TPrompt;
class TScrollWind;
class TSovaWind;
class TTaskWind;
class TVMes;

inline constexpr int kKeywordSlots = 100;
inline constexpr int kKeyNameRows = 170;
inline constexpr int kToolTextSize = 204800;
inline constexpr int kToolFileCount = 10;

// Keyword codes that are not slots of the keyword table.
inline constexpr int kCodeBracketLine = 99;
inline constexpr int kCodeIntAssign = 120;  // + slot
inline constexpr int kCodeStrAssign = 320;  // + slot
inline constexpr int kCodeUnknown = -1;

// Statements one entry of the loop may run before it must have reached a wait:
// a script that comes back to itself without waiting is a script error, not a
// frozen classroom.
inline constexpr int32_t kMaxStatementsWithoutWait = 1000000;

// One entry of the tool-file table.
struct ToolFileEntry {
  FixedString<21> Name;
  uint8_t Loaded = 0;
  uint32_t Start = 0;
};

// The line most recently returned by the tool-file line reader.
extern char SitLine[256];

class TScrnWindow : public platform::TWindow, public ScreenHost {
 public:
  TScrnWindow(platform::Window* parent, std::string_view title, const StartStruct& start);
  ~TScrnWindow() override;
  // While on, a screen's frame table and tool text are kept at its end for
  // the next screen, which finds them as fresh ones (the fuzz targets build a
  // screen for every input). Off by default; turning it off frees them.
  static void KeepTablesForReuse(bool on);
  struct KeepCadrs {
    // Frames from the first that a course load may have written: only these
    // need clearing before the table serves again.
    KeepCadrs() : written(0) {}
    int32_t written;
    void operator()(CadrStruct* p) const;
  };
  struct KeepText {
    void operator()(char* p) const;
  };
  TScrnWindow(const TScrnWindow&) = delete;
  TScrnWindow& operator=(const TScrnWindow&) = delete;

  // What the element windows reach of the screen.
  platform::Window* ScreenWindow() override { return this; }
  platform::DeviceContext& BackBufferDC() override { return *BackBuffer; }
  int TextHeight() const override { return BaseTextHeight; }
  void ResumeScript() override { RunScript(); }
  std::unique_ptr<platform::DeviceContext> ResourceBitmap(int id) override;
  void FinishPanelClick(platform::Point at, int button) override;
  bool MessageBoxRect(platform::Rect& box, char& style) const override;
  void InvalidateMessageBox(const platform::Rect& rect) override;
  SaveFile& SessionRecord() override { return *Session; }
  const SaveFile& SessionRecord() const override { return *Session; }
  std::string_view RunSettings() const override { return Settings.view(); }
  void ArmScreenTimer(int id, int period_ms) override { SetTimer(id, period_ms); }
  void KillScreenTimer(int id) override;
  platform::Rect ScreenCursorClip() const override;
  bool ScrollList(int amount) override { return ListScroll(amount); }

  // ---------------------------------------------------------------------------
  // Script tables, course script, frame table
  // ---------------------------------------------------------------------------
  void InitScriptTables();
  bool LoadCourseScript();
  void StartWelcome();
  int ClassifyStatement(const char* text, int longest_prefix, int& pos, bool assignments_allowed);
  const char* UpperText(const char* text);
  const char* LowerText(const char* text);
  const char* KeyComboName(int code, const char* separator);
  void SetKeyState(int code, int pressed);

  std::array<KeyNameStruct, kKeyNameRows> KeyNames;
  std::array<FixedString<12>, kKeywordSlots> Keywords;
  std::array<FixedString<16>, 12> MonthNames;
  std::array<FixedString<16>, 7> WeekdayNames;
  std::unique_ptr<CadrStruct[], KeepCadrs> Cadrs;  // kMaxCadrs frames
  int32_t CadrCount = 0;
  int32_t CurCadr = 0;
  int32_t LineRecordSize = kLineRecordSize;
  FixedString<5> KeyState = "0000";

  // ---------------------------------------------------------------------------
  // Statement loop and control flow
  // ---------------------------------------------------------------------------
  void RunScript();
  int NextLine();
  void FetchStatement();
  bool OpensBlock();
  void SkipBlock();
  bool DoTransition(bool keep_frame);
  bool JumpToFrame();
  void ReturnCadr();
  void BracketStatement(int code);
  [[noreturn]] void ScriptError(std::string_view message);

  // One statement by its code; false when the interpreter stops (a wait, "end").
  bool ExecuteStatement(int code);
  // A statement that stops without a wait (readall with a name, note( and
  // answer( when they grade nothing) returns this: it arms nothing, so the
  // loop reopens input when it is still closed. Every other stop leaves input
  // to what it armed.
  bool StopWithoutWait();
  bool CalledCmd();
  bool ReadAllCmd(int code);
  bool EndCmd();
  bool DelMessageCmd();
  bool PredicateStatement(int code);
  bool GotoCmd();
  bool BracketLine();
  // The line of the current frame, null past its last line.
  const CadrLineStruct* LineAt(int line) const;

  FixedString<310> Statement;
  FixedString<15> Transition;
  int32_t ArgPos = 0;
  int32_t ScratchIndex = 0;
  FixedString<257> ErrorText;
  FixedString<5120> ResultText;
  uint8_t StoppedWithoutWait = 0;
  int32_t StatementsSinceWait = 0;
  int32_t MaxStatementsWithoutWait = kMaxStatementsWithoutWait;  // lowered by the fuzz harness

  // ---------------------------------------------------------------------------
  // Variables and expressions
  // ---------------------------------------------------------------------------
  void StripSpaces(char* text);
  const char* RemoveBlanks(const char* text);
  const char* SubstVars(const char* text);
  const char* ReadToken(const char* text, const char* delimiters, int& pos);
  const char* StrArg(const char* delimiter);
  int IntArg(const char* delimiter);
  // IntArg on any text and read position.
  int IntArgAt(const char* text, int& pos, const char* delimiter);
  int FindVar(const char* name);
  int FindOrAddVar();
  const char* BraceOperands(const char* text, int pos);
  const char* ToPostfix(const char* text);
  int EvalPostfix(const char* text);
  int PopOperand(const char* operand);
  const char* StringExpr(const char* text, int& pos);
  void DeclareInt();
  void DeclareString();
  void StrLenCmd();
  void DelSpaceCmd();
  void CaseCmd(bool upper);
  void SubStrCmd();
  void AssignVariable(int code, const char* expression);
  int IntExpression(const char* expression);
  int NewVarSlot(bool string_kind);

  uint8_t VarKind = 0;

  // ---------------------------------------------------------------------------
  // Conditions, predicates and regions
  // ---------------------------------------------------------------------------
  const char* ParseConditions(const char* text, int pos);
  bool EvalCondition(const char* text, int& pos);
  bool CompareStrings(const char* left, const char* right, const char* op);
  bool CompareInts(int left, int right, const char* op);
  bool TestPredicate(const char* text, int code, int& pos);
  platform::Region GetRegionArg(const char* text, int& pos, const char* delimiters, bool collect);
  platform::Region LoadRegionSection(const char* label);
  platform::Region ReadRegionSection(const char* word, bool collect, platform::FillRule fill);
  int SubStrPos(const char* text, const char* needle);
  // The active keyboard layout, "00000419" or "00000409".
  const char* ActiveLayoutName();

  platform::Rect MovedRect;
  std::vector<platform::Point> RegionPoints;  // bounded by the region line's fields
  int32_t RegionPointCount = 0;

  // ---------------------------------------------------------------------------
  // Random draws
  // ---------------------------------------------------------------------------
  int Random(int lo, int hi);
  const char* SubstRnd(const char* text);
  bool RandomizeCmd();
  bool RandCmd();
  bool LetterDraw(const char* argument);
  // The run-time generator: values 0 to 32767, seeded when the screen is built.
  int Rand();
  uint32_t RandSeed = 1;

  // ---------------------------------------------------------------------------
  // Tool files
  // ---------------------------------------------------------------------------
  bool LoadToolFiles();
  int FindSitSection(const char* kind, char* label);
  const char* ReadSitLine(const char* text, int& pos);
  const char* UnscrambleLine(char* line);
  void UnscrambleCurLine();
  const char* DescField(int n, const char* line);

  std::unique_ptr<char[], KeepText> ToolText;  // kToolTextSize bytes
  std::array<ToolFileEntry, kToolFileCount + 1> ToolFiles;
  int32_t SitPos = 0;
  int32_t SitEnd = 0;  // end of the file whose section is being read
  uint8_t MoreFields = 0;
  char LineBuffer[256] = {};

  // ---------------------------------------------------------------------------
  // Argument checks
  // ---------------------------------------------------------------------------
  bool CheckStatement(int code);
  bool SkipTo(char c);
  bool PictureFileExists(const char* name);

  // ---------------------------------------------------------------------------
  // Run set-up: start record, folders, session record
  // ---------------------------------------------------------------------------
  int32_t BaseTextHeight = 16;
  FixedString<10> Settings;
  FixedString<80> StartMarker;
  FixedString<260> CourseFolder;
  FixedString<260> CourseRootFolder;
  FixedString<260> PictureFolder;
  FixedString<8> PictureExt = ".bmp";
  std::unique_ptr<SaveFile> Session;
  std::unique_ptr<SaveFile> Snapshot;
  uint8_t ErrorReview = 0;
  // Where the shell has the course configured ("S:\...\velan.cfg, строка N",
  // 1251), for the refusals of the course's own files; may be empty.
  std::string ConfigLine;
  platform::Point PictureOrigin;
  FixedString<15> ScratchName;
  bool AuthorMode() const { return Settings[6] == '1'; }

  // ---------------------------------------------------------------------------
  // Input routing and waits
  // ---------------------------------------------------------------------------
  void CountStep(int16_t input_state);
  // A new step: no key, no typed character, no click point or kind yet.
  void ClearStepInput();
  void WriteAnswerLine();
  void CloseEditField();
  // False when the input field's description drops blanks from "text".
  bool TextKeepsBlanks();

  uint8_t InputBlocked = 1;
  uint8_t AnswerPending = 1;
  uint8_t NoEditField = 1;
  int32_t PendingElements = 0;
  int32_t DblClickTimer = 0;
  int32_t ReopenTimer = 0;
  int32_t WaitTimer = 0;
  platform::Point ClickPoint{0, 0};  // (0, 0) as the screen starts: the start line of the answer log shows it
  uint8_t ClickKind = 0;
  uint8_t RightClick = 0;
  int32_t ClickCount = 0;
  int32_t LastKey = 0;
  uint8_t DblClickOn = 0;
  uint8_t TrplClickOn = 0;
  uint8_t MoveFirstTick = 0;
  platform::Point EntryPoint{-1, -1};  // ClickPoint as the interpreter was entered
  FixedString<9> KeyboardLayout = "00000419";

  // ---------------------------------------------------------------------------
  // Screen: window, timers, matrix slots, overlays, end of a run
  // ---------------------------------------------------------------------------
  void Paint(platform::DeviceContext& dc, bool erase, const platform::Rect& rect) override;
  void GetWindowClass(platform::WindowClass& wc) const override;
  const char* GetClassName() const override { return "TScrnWindow"; }
  void SetupWindow() override;
  const platform::ResponseTable& GetResponseTable() const override { return Responses; }
  static const platform::ResponseTable Responses;

  static constexpr int kScreenWidth = 800;   // the picture of every frame
  static constexpr int kScreenHeight = 600;
  // The record's script name holds "_" + the name + ".tps" in 14 characters.
  static constexpr size_t kMaxCourseFolderName = 10;

  // Start-up and the display.
  void StartUp();
  bool SetDisplayMode();
  bool CheckMatrixFolder();
  void CreateMessageWindow();
  void CreateSova();
  void PlaceSova(char code);
  void CreateElementWindows();
  void SetKeyboardLights();
  void ShowMainFrame();
  void ShowTaskBar();
  void HideTaskBar();
  void FocusWatch();
  void HideOwnPopups();
  void ShowOwnPopups();

  // Timers. The screen's own calls keep the list of what is armed, which the
  // interpreter's tests read.
  void SetTimer(int id, int period_ms);
  void KillTimer(int id);
  void ArmTimer(int id, int period_ms) { SetTimer(id, period_ms); }
  struct ArmedTimer {
    int id;
    int period_ms;
  };
  std::vector<ArmedTimer> ArmedTimers;
  void EvTimer(int id);
  void ActOnOwlAnswer();
  void FocusBackToScreen();
  void FocusBackAfterDialog();

  // Matrix slots and composition.
  std::unique_ptr<platform::DeviceContext> LoadMatrixFile(std::string_view file);
  std::unique_ptr<platform::DeviceContext> ReadPicture(std::string_view file, bool* unreadable,
                                                       std::string* reason = nullptr);
  bool LoadFrameMatrix(const char* file, int x, int y);
  bool AddMatrix(std::string_view file, int x, int y);
  void RemoveMatrixByName();
  int TopMatrixLevel() const;
  int SlotOfLevel(int level) const;
  int FindMatrixSlot(std::string_view name, int x, int y) const;
  void RedrawRect(const platform::Rect& rect, bool draw);
  void RedrawMatrix(int slot);
  void RedrawAll();
  // The back buffer under the message box, the task( box, the author panel
  // and the task list composed again (while the screen is switched off).
  void RepaintOverlays();
  void ComposeMatrices(platform::DeviceContext& target);
  void RenumberLevels();
  static void SortInts(int* list, int count, bool ascending);

  // Overlay statements.
  void WriteMatrix();
  void AddButton(std::string_view name, int x, int y);
  bool RemoveText(std::string_view label, int x, int y);
  void DeleteMatrix(int slot);
  void MoveTextsDown(int slot);

  // Button overlays, hot regions, captions.
  bool PressButtonOverlay(int x, int y);
  bool ReleaseButtonOverlay();
  void UpdateRegionCursor(int x, int y, bool busy);
  bool TestCaption(int slot, uint32_t colour);
  void DimCaption(int slot);
  void ShowProgramCursor(int id);
  // The resume: every used slot's picture read again (in level order) and
  // drawn; false when one cannot be read. And a hot region's shape again.
  bool RestoreSlotPictures();
  void RestoreHotRegion(int index, const platform::Region& region);

  // End of a run.
  bool EndRun(bool save);
  void DumpMatrixList();
  void InterruptRun();
  void InterruptAttestation();
  // Whether temp.$$$ may take the live record: only one a resume can rebuild.
  // A review's is an attestation's wrong answer, and before the start-up has
  // put the run's frame up the record names none.
  bool KeepsRecord() const { return ErrorReview != 1 && FrameUp == 1; }

  // Operations of later areas that the screen's timers and the end of a run
  // reach; minimal until those areas are built.
  void BlinkMarker();
  void OpenAuthorPanel();
  void CloseAuthorPanel();

  struct SlotPicture {
    std::unique_ptr<platform::DeviceContext> dc;
    platform::Rect picture;  // (0, 0, width, drawn height)
  };
  struct AreaBackground {
    std::unique_ptr<platform::DeviceContext> dc;
    int32_t width = 0;
    int32_t height = 0;
  };

  std::array<SlotPicture, kMatrixSlots> SlotDCs;
  std::array<AreaBackground, 40> AreaBackgrounds;
  std::unique_ptr<platform::DeviceContext> BackBuffer;  // 800 x 600
  std::array<platform::Region, 110> Regions;            // 0-9 hint regions, 10-109 hot regions
  std::array<TBitmapMenu*, 10> MenuWindows{};           // child objects of the screen window
  TTaskWind* TaskWindow = nullptr;
  TVMes* RestoreWindow = nullptr;
  TSovaWind* Sova = nullptr;
  TAuthor* Author = nullptr;
  TMatrWind* MessageWindow = nullptr;  // child objects of the screen window
  TMatrWind* MarkerWindow = nullptr;
  platform::Window* EditField = nullptr;
  std::unique_ptr<ListStruct> List;
  std::string ErrorsFile;  // errors.mst made anew by this attestation; empty when none
  platform::Rect CursorClip;
  platform::Rect OwlRect;
  platform::Point WorkPoint;
  int32_t LoadedWidth = 0;
  int32_t LoadedHeight = 0;
  int32_t LastLoadedSlot = -1;
  int32_t ActiveSlot = -1;
  int32_t PressedOverlay = -1;
  int32_t CursorId = INT32_MAX;  // no animated cursor
  int32_t HintTimer = 0;
  int32_t HintIndex = -1;
  int32_t SaverTimeout = 0;
  uint8_t CaptionDimming = 1;
  uint8_t CursorShown = 1;
  uint8_t Inactive = 0;
  std::vector<platform::Window*> HiddenPopups;  // hidden with the screen while it is given up
  uint8_t TrayWindow = 0;   // the host has a task bar the screen can hide
  uint8_t StartButton = 0;
  uint8_t RunEnded = 0;
  uint8_t RecordSaved = 0;  // the end of the run wrote its record into temp.$$$
  uint8_t FrameUp = 0;  // the start-up has the run's frame: a new one's or the record's
  bool CourseNameTooLong = false;
  // The end of a run that cannot start: as a script error ends it, the
  // session closed by the shell's way out.
  [[noreturn]] void EndRunAndExit(int code);

 private:
  void ConstructScreen(const StartStruct& start);
  void DestroyScreen();
  int FirstFreeSlot() const;
  bool PlaceNewSlot(std::string_view file, int x, int y, std::string_view name, std::string_view stored_file,
                    uint32_t caption_colour);
  void CopySlotPart(int slot, const platform::Rect& area, platform::DeviceContext& target);
  void RestoreActiveCaption(int removed);
  void InvalidateMessageOverlap(const platform::Rect& rect);
  void ShowRegionCursor(int kind);
  void OnKeyDown(int vk);
  void OnSysKeyDown(int vk);

 public:

  // ---------------------------------------------------------------------------
  // Elements: message and task boxes, author panel
  // ---------------------------------------------------------------------------
  bool StartMessage();
  void DelMessage();
  void ShowAuthorInfo(int what);

  uint8_t MessageShown = 0;
  uint8_t TaskBoxShown = 0;

  // The text lines of the section being read (from SitPos on, up to the line
  // end_line or "<stop>") into MessageLines, variables substituted, at most
  // twelve of 127 characters; the message box and the task( box are drawn
  // from them. Returns the count, also kept in MessageLineCount.
  int ReadMessageLines(std::string_view end_line);
  std::array<FixedString<128>, 12> MessageLines;
  int32_t MessageLineCount = 0;

  // The message box: its rectangle on the picture and, while it grows, the
  // part of it shown (the panel at first).
  struct MessageGeometry {
    platform::Rect Box;
    platform::Rect Panel;
  };
  struct MessageLayout {
    platform::Rect Box;    // on the picture
    platform::Rect Panel;  // in the box
    int LineHeight = 0;
    std::string Title;
  };
  // The box of n message lines in the font of dc, for the style and the
  // first corner recorded.
  MessageLayout LayOutMessageBox(const platform::DeviceContext& dc, int n) const;
  void DrawMessageBox(platform::DeviceContext& dc, int n);
  void DrawTextTransparent(platform::DeviceContext& dc, int x, int y, std::string_view text);
  void ComposeMessagePart(const platform::Rect& r);
  MessageGeometry MessageState;

  // Hint regions: prompt( and delprompt(, the mouse test and the hint window.
  void ShowRegionPrompt();
  void CloseHintWindow();
  TPrompt* HintWindow = nullptr;

  // ---------------------------------------------------------------------------
  // Attestation and the error review
  // ---------------------------------------------------------------------------
  // The indicator bar of n cells at the bottom-left corner, the questions
  // answered so far filled in; it replaces a bar shown before.
  void ShowAttestBar(uint8_t n);
  void DrawIndicatorCell(platform::DeviceContext& dc, int bitmap, int x, int y, int width);
  bool AttestBarShown() const;
  // The bar window moved to SaveFile.AttestBarRect.
  void PlaceAttestBar();
  // Question q's cell of the bar, when one is shown, drawn with the bitmap.
  void DrawAnswerCell(int q, int bitmap);
  void CloseAttestBar();
  void WriteErrorRecord();
  static std::string ErrorsConsequence();
  void GradeAttestation();
  char ReadGradingLevel();
  // The mark of a score (percent) at lv.ini level '1' to '3'; 1 at any other.
  static int AttestationMark(char level, int percent);
  void WriteExamen(int percent);
  void ShowErrorCounter();
  void ShowReviewedMenuPath();
  void ShowReviewedListChoice();
  // In an error review: the author panel to the corner of the screen where it
  // covers least of the marker and the element the answer chose.
  void PlaceAuthorPanelAside();

  TMatrWind* AttestWindow = nullptr;  // a child object of the screen window
  uint8_t MarkerShown = 0;

  // ---------------------------------------------------------------------------
  // Text and drawing helpers (the pure drawing lives in common/draw_helpers.h
  // for the element windows too)
  // ---------------------------------------------------------------------------
  void MakeFont(platform::DeviceContext& dc, std::string_view face, int size, bool bold, bool italic,
                bool underline) override;
  void Draw3DFrame(platform::DeviceContext& dc, int left, int top, int right, int bottom);
  void MirrorBitmap(platform::DeviceContext& dc, bool horizontal, int width, int height);
  void FreeMemDC(std::unique_ptr<platform::DeviceContext>& dc);

  // ---------------------------------------------------------------------------
  // Task box and task list
  // ---------------------------------------------------------------------------
  void DrawTask(int x, int y);
  void ShowTaskText(std::string_view label, const char* title);
  void ClearTaskList();
  void CloseTaskBox();
  void RelayoutTasks();

  platform::Window* TaskBoxWindow = nullptr;

  // ---------------------------------------------------------------------------
  // Text blocks
  // ---------------------------------------------------------------------------
  void SetText(std::string_view label, int area, bool redraw);
  void SaveAreaBackground(int slot, int area);

  // ---------------------------------------------------------------------------
  // Statements of the later areas, reached by the loop under these names
  // ---------------------------------------------------------------------------
  bool ReadTextCmd();
  bool KeyboardCmd();
  bool AnimateCmd();
  bool WriteCmd();
  bool RestoreCmd();
  bool RubberCmd();
  bool MovingCmd();
  bool KeySysCmd();
  bool PlayCmd();
  bool StopCmd();
  bool CursorCmd();
  bool SetTimerCmd();
  bool GetTimerCmd();
  bool GetSysTimeCmd();
  bool NoteCmd();
  bool AttestCmd();
  bool AnswerCmd();
  bool MoveCmd();
  bool TaskCmd();
  bool PromptCmd();
  bool DelPromptCmd();
  bool RestoreAllCmd();
  bool SetTextCmd();
  bool ButtonCmd();
  bool PanelCmd();
  bool ListCmd();
  bool ScreenCmd();
  bool TestWinCmd();
  bool AddTaskCmd();
  bool SetCursorCmd();
  bool DisableCmd();
  bool QTaskCmd();
  bool SetPosCmd();
  bool GetPosCmd();
  bool IEPanelCmd();
  bool DeleteCmd();
  bool OptionCmd();
  bool TableCmd();

  // ---------------------------------------------------------------------------
  // Input routing, element states, answer log, save and resume
  // ---------------------------------------------------------------------------
  // Answer log: opened by the start-up (fresh: emptied; else appended to).
  bool OpenAnswerLog(bool fresh);
  std::string AnswerLogPath() const;
  void CloseAnswerLog();
  // The saved run: the live record into temp.$$$, replacing the record of the
  // same student or appended; sole: the file is made anew with this record only
  // (the owl's save of an attestation). False when nothing could be written.
  bool SaveRunRecord(bool sole = false);
  void ReportUnsavedRun();
  std::string TempFilePath() const;
  // Reads the record named by StartMarker into the session record and checks
  // it; a missing or damaged record, or an attestation offered as a training
  // run, is reported and sets ResumeRefused (the start-up then ends the run).
  bool ReadSavedRecord();
  // The fault of a saved record (its bytes and their decoding), or null when
  // the run can be rebuilt from it.
  const char* CheckSavedRecord(const uint8_t* bytes, const SaveFile& s) const;
  // The notice of a damaged record naming its fault; the run is not rebuilt.
  void RefuseDamagedRecord(const char* fault);
  int FindCadrByName(std::string_view name) const;
  bool RegionSectionExists(const char* name);
  bool LoadSavedState();
  void RestoreFrameState();

  uint8_t ResumeRefused = 0;
  FixedString<256> ResumeFault;  // the notice of a refused record
  FixedString<16> ResumeFaultTitle;

  std::unique_ptr<platform::file::File> AnswerLog;

  // Sound and the search animation.
  void PlayWave(const char* name);
  void StopWave();
  std::string AnimationPath() const;
  // The control at (x, y), 200 x 200, playing the clip once; false when the
  // clip cannot be opened.
  bool StartAnimation(int x, int y);

  // Input routing: the screen's mouse and key handlers (points in screen
  // coordinates; a key handler's true means the message is kept from the
  // default handling) and the dispatch to the active element by InputState.
  void EvMouseMove(platform::Point p);
  void EvLButtonDown(platform::Point p);
  void EvLButtonDblClk(platform::Point p);
  void EvLButtonUp(platform::Point p);
  void EvRButtonDown(platform::Point p);
  bool EvKeyDown(int vk);
  void EvKeyUp(int vk);
  bool EvSysKeyDown(int vk);
  void EvSysKeyUp(int vk);
  void EvChar(char c);
  // The caret of the selectable text exists while the screen has the focus.
  // Timer 601: the click or key is complete.
  void DblClickTimerTick();
  bool InputMouseDown(int x, int y);
  bool InputMouseMove(int x, int y);
  bool InputMouseUp(int x, int y);
  bool InputChar(int vk);
  bool InputKeyUp(int vk);
  void InputRightDown(int x, int y);
  int DoubleClickTime() const;
  void RegionCursorAt(platform::Point p);
  platform::Point PicturePoint(platform::Point screen) const;
  void AppendKeyName(int vk);
  // After a stop without a wait: it armed nothing to reopen input and would
  // leave the run deaf, so input is reopened as timer 602 does.
  void ReopenStalledInput();

  // Element states: the pump of timer 64 and the finishers.
  int ApplyPendingElements();
  void EndInput(int x, int y);
  bool StoreSelection(int state);
  void EndEditInput();
  int CurrentStepId() const;
  // The button table.
  int TableCellAt(int x, int y) const;
  platform::Rect TableBlockRect(int cell) const;
  void TableMouseMove(int x, int y);
  void EndButtonTable();
  void LoadButtonTable();
  void BuildButtonTable();
  void DrawTableCaption(std::string_view text);
  void CopyTableBlock(int cell, const platform::DeviceContext& from);
  // Invalidates a rectangle of the 800x600 picture on the screen window.
  void InvalidatePictureRect(const platform::Rect& rect);

  uint8_t SkipKeyUp = 0;
  uint8_t FocusAfterKeyUp = 0;  // the skipped release hands the focus on (FocusBackAfterDialog)
  uint8_t SkipButtonUp = 0;
  platform::Point MousePoint;
  platform::Point PressPoint;
  uint8_t Dragging = 0;
  uint8_t RubberActive = 0;
  uint8_t TextSelecting = 0;
  uint8_t CaretShown = 0;
  int32_t TextClickTimer = 0;  // non-zero while timer 55 is armed
  static constexpr int kTableCells = 1024;
  std::unique_ptr<platform::Rect[]> CharCells{new platform::Rect[kTableCells]};
  int32_t CellCount = 0;
  int32_t TableRows = 0;
  int32_t TableColumns = 0;
  int32_t TableCell = -1;
  platform::Rect TableCaption;  // the caption bar, relative to the table picture
  FixedString<64> TableCaptionText;  // the caption it shows
  // The table picture plain (SelectedCellDC) and with every cell filled
  // (NormalCellDC): the element pictures of the selectable text below.
  // The back buffer's drawing objects while the caption's are selected.
  std::shared_ptr<const platform::Font> TableSavedFont;
  uint32_t TableSavedBack = 0;
  uint32_t TableSavedText = 0;
  uint8_t TableObjectsSaved = 0;

  uint8_t SoundOpen = 0;
  FixedString<260> AnimationFile;  // search.avi; empty: the program folder's
  // The control of the last animate(; a child window, so the screen owns it.
  platform::TAnimateCtrl* Animation = nullptr;

  // ---------------------------------------------------------------------------
  // Browser-style panels
  // ---------------------------------------------------------------------------
  void SetOption();
  void MakePanelWindows();
  int PanelNamed(std::string_view name) const;
  void IEPanelCommand();
  void ModifyIEPanel(int panel);
  void DrawPanelText(int panel, int button, std::string_view text);
  void LoadIEPanelMenu(int panel);
  void FindIEButtons(int panel);
  void SetPanelText(int panel, int button);
  void DestroyIEPanel(int panel);
  void CloseIEPanel(int panel);
  void DrawIEPanels(platform::DeviceContext& dc, const platform::Rect& rect);
  void ShowSimWindows(int panel, bool show);
  // Around an element that draws over the screen: every panel window hidden,
  // then shown again for the panels in use and visible.
  void ShowSimWindows(bool show);
  void RestorePanels();
  std::array<std::unique_ptr<TIEPanelStruct>, 7> PanelStructs;
  std::array<TIEButton*, 7> PanelWindows{};  // child objects of the screen window

  // ---------------------------------------------------------------------------
  // Range selection: cell grids found in the picture, and the selectable text
  // ---------------------------------------------------------------------------
  void SetupRubber(const char* name);
  // Cell grids: the scans of a grey grid (on the composed picture) and of a
  // colour grid (on the back buffer), the press, drag and end of a range.
  platform::Point GridCorner(const platform::DeviceContext& pic, int x, int y);
  bool NextColumnEdge(const platform::DeviceContext& pic);
  bool NextRowEdge(const platform::DeviceContext& pic);
  platform::Point ScanBoxCorner(int x, int y, int dx, int dy);
  bool NextColumnEdgeOf(uint32_t colour);
  bool NextRowEdgeOf(uint32_t colour);
  bool RubberStart(int x, int y);
  void RubberDrag(int x, int y);
  void EndRubber(int x, int y);
  // The range window's rectangle, and the number of the cell under a point.
  platform::Rect RubberWindowRect() const;
  int RubberCellAt(int x, int y) const;

  static constexpr int kCellEdges = 256;
  std::unique_ptr<RubberStruct> Rubber;
  std::array<int32_t, kCellEdges> CellEdges{};  // column starts, then row starts
  int32_t FirstRowEdge = 0;
  int32_t EdgeCount = 0;  // index of the last entry written
  platform::Rect ColumnHeaderStrip;
  platform::Rect RowHeaderStrip;
  TExcelWind* ExcelWindow = nullptr;  // a child object of the screen window
  // The range drag moves from LastDragPoint, shared with the drag objects below.

  // The selectable text.
  void SetupWordRubber();
  void MarkCells(int first, int last, bool select);
  int TextCellAt(int x, int y) const;
  int TextLineAt(int x, int y) const;
  static bool IsWordChar(char c);
  uint8_t TextPress(int x, int y);
  uint8_t TextMouseMove(int x, int y);
  bool TextKey(int vk);
  void EndTextSelection();
  // The press of the routing, the double click and timer 55.
  void TextButtonDown(int x, int y);
  void TextDoubleClick();
  void TextClickTick();
  // The caret of the text, as tall as a line, created and shown or destroyed.
  void ShowTextCaret();
  void DestroyTextCaret();
  void EvSetFocus(platform::Window* other);
  void EvKillFocus(platform::Window* other);

  static constexpr int kTextSize = 5120;
  static constexpr int kTextLines = 9;  // LineStarts holds one entry more
  std::unique_ptr<WordRubberStruct> TextRubber;
  FixedString<kTextSize> TextChars;  // one character per cell, lines ended by "\n"
  std::array<uint8_t, kTableCells> CellSelected{};
  std::array<int32_t, kTextLines + 1> LineStarts{};
  std::unique_ptr<platform::DeviceContext> NormalCellDC;
  std::unique_ptr<platform::DeviceContext> SelectedCellDC;
  int32_t Caret = 0;
  int32_t Anchor = 0;
  platform::Point CaretPixel;
  platform::Point TextPressPoint;
  int32_t TextMode = 1;  // 1 characters, 2 words, 3 lines

  // ---------------------------------------------------------------------------
  // Menus: descriptions, level windows, navigation
  // ---------------------------------------------------------------------------
  // The next line of the tool-file section being read, unscrambled into LineBuffer.
  const char* NextSitLine();
  bool ReadMenuCmd();
  bool DeactMenuCmd();
  bool ActMenuCmd();
  // list( with a label beginning with '^': the picture list menu.
  bool ListMenuCmd();
  bool LoadMenu(const char* label);
  void LoadPictureMenu();
  void LoadPictureMenuNode(SubMenuBitmapStruct& parent, int item, int depth);
  void LoadOfficeMenu();
  void LoadOfficeMenuNode(SubMenuBitmapStruct& node, int depth);
  bool LoadListMenu(const char* label);
  void FreeMenuTree();
  void OpenMenu(int preselect);
  void MenuMouseMove(int x, int y);
  bool MenuKey(int vk);
  void CloseMenus(int x, int y);
  void HighlightMenuItem(int level, int item, bool restore);
  void MenuItemHover(int level, int item);
  void OpenSubMenu(int level, int item);
  void CloseMenusTo(int level);
  int MenuLevelAt(int x, int y) const;
  // Timers 62 (a waiting submenu opens) and 63 (levels below the pointer close).
  void MenuOpenTimer();
  void MenuCloseTimer();

  std::unique_ptr<MenuBitmapStruct> Menu;
  int32_t MenuLevel = 0;
  std::array<uint8_t, kMenuMaxLevels> MenuLevelShown{};
  std::array<int32_t, kMenuMaxLevels> MenuPending{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int32_t, kMenuMaxLevels> MenuCloseTarget{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::unique_ptr<platform::DeviceContext> MenuIconStrip;
  // The task list's picture in its place while a menu is open.
  TMatrWind* MenuTaskStandIn = nullptr;  // a child object of the screen window
  void StandInForTaskWindow();
  void RemoveTaskStandIn();

 private:
  int MenuChildCount(int field, int depth);
  std::unique_ptr<platform::DeviceContext> LoadMenuPicture(std::string_view name);
  TBitmapMenu& MenuWindow(int level);
  SubMenuBitmapStruct* MenuItemOf(int level, int item);
  void CancelMenuTimers(int level);
  void CloseMenuLevel(int level);
  void RestoreMenuPath(int level);
  bool MenuStop(int level, int item);
  int NextMenuStop(int level, int from, int step);
  void MenuSelect(int level, int item);
  void OpenSubMenuAt(int level, int select);
  void MoveBarSelection(int step, bool open);

 public:
  // ---------------------------------------------------------------------------
  // Text areas and the input field
  // ---------------------------------------------------------------------------
  void LoadTextArea(bool keep_text);
  // The red, green and blue fields of the section line from field on, red in
  // the low byte (as descriptions give colours).
  uint32_t DescColour(int field);
  EditKeyStruct EditKeyOf(const char* text);
  FixedString<128>& FieldText() override;
  void FieldCreated() override;
  void FieldLastKey(int vk) override;
  void FieldModifiers(const char* state) override;
  void FieldBlocksInput() override;
  void FieldSkipKeyUp(bool skip) override;
  void FieldSkipButtonUp(bool skip) override;
  void FieldEnded() override;
  bool FieldInterruptKey(int vk) override;

  EditAreaStruct EditArea;
  // The modifiers the field passed with its ending key.
  FixedString<5> KeyModifiers = "0000";

  // ---------------------------------------------------------------------------
  // Element operations that the routing and the pump call: the message box,
  // the hint regions and the input field
  // ---------------------------------------------------------------------------
  void LoadMessage();
  // One 4-pixel step of the opening message box; true once it is whole.
  bool GrowMessageBox();
  void TrackRegions(int x, int y);
  // The input field on EditArea; true when it asks for triple clicks.
  bool CreateEditField();

  // ---------------------------------------------------------------------------
  // Lists and their scroll bar
  // ---------------------------------------------------------------------------
  bool LoadList(const char* label);
  void CreateListWindows();
  void CreatePictureList();
  bool ListMouseDown(int x, int y);
  void ListLasso(int x, int y);
  bool ListKey(int vk);
  void ListSelect(int index);
  bool ListScroll(int amount);
  void ListRepeatTick();
  void SyncListThumb();
  void ClearListSelection(bool redraw);
  void UnselectListItem(int index);
  void DrawLassoFrame(const platform::Rect& old, const platform::Rect& now);
  void EndList(int x, int y);
  void DrawDottedFrame(platform::DeviceContext& dc, const platform::Rect& r);
  void FillCheckered(platform::DeviceContext& dc, const platform::Rect& r, uint32_t a, uint32_t b);
  // What the routing and the finishers ask of the active list.
  bool ListLassoActive() const;
  void ListLassoEnd();
  bool ListEndsOnChoice() const;
  bool ListMultiSelect() const;
  // The indexes of the selected items in item order; the list's Completion.
  void ListSelection(std::vector<int>& items) const;
  const char* ListCompletion() const;
  void ListSelectFirstSelected();
  int ListCurrentItem();
  // "menu" := the selection, "-1" for none.
  void StoreListSelection();

  TMatrWind* ListWindow = nullptr;  // child objects of the screen window
  TMatrWind* SelWindow = nullptr;
  TScrollWind* ListScrollBar = nullptr;
  std::unique_ptr<platform::DeviceContext> HighlightDC;
  platform::Rect ListView;  // the body's visible part: top = the scroll offset
  int32_t ThumbPos = 0;
  uint8_t Lassoing = 0;
  platform::Point LassoAnchor;
  platform::Rect LassoRect;

  // ---------------------------------------------------------------------------
  // Drag objects and flying pictures
  // ---------------------------------------------------------------------------
  bool LoadMoving(const char* label);
  void StartMoving();
  bool MovingGrab(int x, int y);
  // A pointer move while the object is held: its axis applied, one step.
  void MovingDrag(int x, int y);
  // One drag step from old to the point (also a flight's tick): the new rectangle.
  platform::Rect MovingDrag(const platform::Rect& old, int x, int y, bool masked);
  platform::Rect StripRect(const platform::Rect& old, const platform::Rect& now, bool horizontal);
  void MovingDrop(int x, int y);
  void StartMove(const char* name);
  void StartCursorMove(int x1, int y1, int x2, int y2, int step);
  void PrepareMove();
  void MoveStep();
  void InvalidateScreen();
  // The real pointer shown (true) or hidden for a demonstration.
  void SetCursorMode(bool on);

  std::unique_ptr<MovingStruct> Moving;
  std::unique_ptr<MoveStruct> Move;
  // One set of fields for the drag, the flight and the range drag (one of them
  // at a time):
  // the object's rectangle, the point the next step moves from, its pictures.
  int32_t DragSlot = -1;  // the matrix slot of the object, -1 none
  platform::Rect ObjRect;
  platform::Point LastDragPoint;
  DragSprite Sprite;
  FlightPath Flight;

 private:
  bool RunOneStatement();
  void CreateListWindow();
  void CreateSelectionWindow(const platform::Rect& r);
  int ListWidth() const;
  void CopyListCell(int cell, platform::DeviceContext& target, int x, int y);
  int SavedCellSlot() const;
  void KeepWindowLook(platform::Window* w);
  platform::Rect ListItemOnScreen(int i) const;
  platform::Point ListHighlightOrigin(int i) const;
  void PaintListItem(int i, bool selected);
  void SetListItemSelected(int i, bool selected);
  void MoveSelectionWindow();
  void BeginFlight();
  void CopyShownScreen();
};

// The running training screen, set by the shell.
extern TScrnWindow* CurScrnWindow;
// 1 when the program runs as the network edition; set by the shell at start-up.
extern uint8_t NetworkEdition;
// The last attestation, handed to the shell: questions, right answers, mark.
extern int32_t AttTasksTotal;
extern int32_t AttTasksDone;
extern int32_t AttMark;
// Wrong answers of the running attestation.
extern int32_t ErrorCount;

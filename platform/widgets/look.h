#pragma once
// The grey 3-D look of the controls: colours and the edges they are drawn with.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

namespace platform {

class Font;

namespace look {
inline constexpr uint32_t kFace = 0xC0C0C0;       // buttons, dialogs
inline constexpr uint32_t kShadow = 0x808080;
inline constexpr uint32_t kHighlight = 0xFFFFFF;
inline constexpr uint32_t kDarkShadow = 0x000000;
inline constexpr uint32_t kWindow = 0xFFFFFF;     // edit and list backgrounds
inline constexpr uint32_t kText = 0x000000;
inline constexpr uint32_t kGrayText = 0x808080;
inline constexpr uint32_t kSelection = 0x000080;  // selected items and text
inline constexpr uint32_t kSelectionText = 0xFFFFFF;
}  // namespace look

// Outer white/black, inner light/grey: a raised button; pressed swaps them.
void DrawButtonEdge(DeviceContext& dc, const Rect& r, bool pressed);
// The sunken two-line edge of edits, lists and the list view.
void DrawSunkenEdge(DeviceContext& dc, const Rect& r);
// A grey line with a white one below and right of it: etched frames and group boxes.
void DrawEtchedRect(DeviceContext& dc, const Rect& r);
void DrawFocusRect(DeviceContext& dc, const Rect& r);

// The dialog font: "MS Sans Serif" 8, shared.
std::shared_ptr<const Font> DialogFont();
// Text with an "&" mnemonic: the marked letter underlined, "&&" a single "&".
// Returns the width drawn; align: 0 left, 1 centre, 2 right of rect.
int DrawMnemonicText(DeviceContext& dc, const Rect& rect, std::string_view text1251, int align, bool vcenter,
                     bool disabled = false);
// Width of a mnemonic text without the "&" marks.
int MnemonicTextWidth(const DeviceContext& dc, std::string_view text1251);
// The letter marked by "&", lower-cased 1251, or 0.
unsigned char MnemonicOf(std::string_view text1251);
unsigned char LowerCase1251(unsigned char c);

}  // namespace platform

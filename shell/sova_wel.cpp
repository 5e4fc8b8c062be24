/*
 * Animates the owl from two off-screen pictures: FramePicture keeps the plain owl, ShownPicture
 * carries the bulge drawn over it, and Paint only copies from ShownPicture. Timer 54 fires once to
 * reset the state; timer 115 then alternates between long rests and a sweep that moves one pixel a
 * tick. BuildProfile has to run before Step, which reads its slice widths.
 */
#include "shell/sova_wel.h"

#include "platform/system/crt_random.h"
#include "platform/widgets/resource_pictures.h"
#include "platform/widgets/widgets.h"

namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr int kOwlBitmap = 12;
constexpr float kProfileFactors[11] = {1.2f, 1.0f, 0.8f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.8f, 1.0f, 1.2f};

}  // namespace

const platform::ResponseTable TSovaWel::Responses{&platform::TWindow::Responses,
                                                  {
                                                      platform::On<&TSovaWel::EvTimer>(platform::MessageId::Timer),
                                                  }};

TSovaWel::TSovaWel(platform::Window* parent) : TWindow(parent) {
  std::optional<platform::Surface> owl;
  if (const platform::ResourceModule* res = platform::InstalledResources())
    owl = platform::LoadBitmapResource(*res, kOwlBitmap);
  const int bw = owl ? owl->width : 40, bh = owl ? owl->height : 40;
  W = 3 * bw / 2 - 10;
  H = 3 * bh / 2 - 10;
  FramePicture = std::make_unique<platform::DeviceContext>(W, H, kLightGrey);
  if (owl) FramePicture->Blit(W / 8, H / 8, owl->width, owl->height, *owl, 0, 0);
  ShownPicture = std::make_unique<platform::DeviceContext>(W, H, kLightGrey);
  ShownPicture->Blit(0, 0, W, H, *FramePicture, 0, 0);
  attributes.style = platform::style::kChild | platform::style::kVisible | platform::style::kDisabled;
  attributes.x = 10;
  attributes.y = 10;
  attributes.width = W;
  attributes.height = H - H / 8;
}

int TSovaWel::Random(int lo, int hi) {
  // Draws again until the remainder reaches lo: Random(1, 3) takes Rand() % 4 and rejects 0. With
  // hi below lo the loop could not end.
  int v = 0;
  while (v < lo || v > hi) v = platform::system::Rand() % (hi + 1);
  return v;
}

void TSovaWel::SetupWindow() {
  TWindow::SetupWindow();
  SetTimer(54, 1);
}

void TSovaWel::Paint(platform::DeviceContext& dc, bool, const platform::Rect& rect) {
  dc.Blit(rect.left, rect.top, rect.Width(), rect.Height(), *ShownPicture, rect.left, rect.top);
}

void TSovaWel::BuildProfile() {
  const int n = 11 * Factor;
  // Factor is at most 3, so 33 entries hold every slice.
  int raw[33];
  int sum = 0;
  for (int k = 0; k < n; ++k) {
    raw[k] = static_cast<int>(kProfileFactors[k % 11] * Speed);
    sum += raw[k];
  }
  ProfileTotal = 0;
  float carry = 0;
  for (int k = 0; k < n; ++k) {
    // Scales the widths to add up to about Speed * n, the width of picture that Step reads, so the
    // bulge's far edge meets the still picture. carry passes on the cut fraction: at Speed 5 and
    // Factor 1 the first slice is 4.4, cut to 4, and the second 3.67 + 0.4, cut to 4.
    float v = sum > 0 ? static_cast<float>(raw[k]) * Speed * static_cast<float>(n) / static_cast<float>(sum) : 0;
    int width = static_cast<int>(v + carry);
    carry = v + carry - static_cast<float>(width);
    Profile[k] = width;
    ProfileTotal += width;
  }
  Profile[0] = static_cast<int>(Speed);
}

void TSovaWel::Step() {
  const int speed = static_cast<int>(Speed);
  const int n = 11 * Factor;
  const int half = n / 2;
  // Restores the strip the bulge has just moved off.
  ShownPicture->Blit(Position - speed, 0, speed, H, *FramePicture, Position - speed, 0);
  int sx = Position, dx = Position;
  for (int i = 0; i < n; ++i) {
    const int width = Profile[i];
    if (dx >= W / 8 && width > 0) {
      // Rises by one a slice to the middle, then falls: 11 slices give 0 up to 5 and back to 0.
      const int lift = i <= half ? i : 2 * half - i;
      ShownPicture->StretchBlit({dx, -lift, dx + width, H - lift}, *FramePicture, {sx, lift, sx + speed, H});
      ShownPicture->FillRect({dx, H - lift, dx + width, H}, kLightGrey);
    }
    sx += speed;
    dx += width;
  }
  Invalidate(false);
}

void TSovaWel::EvTimer(int id) {
  if (id == 54) {
    KillTimer(54);
    Animating = 0;
    Factor = 1;
    Speed = 1.0f;
    Position = -ProfileTotal;
    SetTimer(115, Random(15, 30) * 2000);
    ShownPicture->Blit(0, 0, W, H, *FramePicture, 0, 0);
    Invalidate(false);
  } else if (id == 115 && !Animating) {
    // The same timer serves rest and sweep, told apart by Animating; it is set anew to change its
    // interval.
    KillTimer(115);
    Animating = 1;
    Position = -ProfileTotal;
    Factor = Random(1, 3);
    Speed = static_cast<float>(Random(1, 5));
    BuildProfile();
    SetTimer(115, 0);
  } else if (id == 115) {
    ++Position;
    Step();
    if (Position >= W) {
      KillTimer(115);
      SetTimer(115, Random(5, 15) * 2000);
      Animating = 0;
    }
  }
}

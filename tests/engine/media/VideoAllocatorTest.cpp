/*
 * Checks how CAllocator sizes, allocates and presents video surfaces, using the shared
 * VideoFixture for the device and the video object. Pow2Backend stands in for a device that
 * accepts only power-of-two textures, and FakeNotify stands in for the renderer that receives
 * allocation requests. AllocatorTest::Make pairs each allocator with a fresh FakeNotify, which
 * records every request's flags and can fail the first few. Each test then runs InitializeDevice,
 * followed by GetSurface and PresentImage where frames are drawn. The draws the device records are
 * read back as quad vertices to check positions.
 */
#include <vector>

#include "engine/media/CAllocator.h"
#include "platform/gfx/headless/HeadlessBackend.h"
#include "tests/engine/media/VideoTestSupport.h"

namespace {

using videotest::VideoFixture;

// A backend whose device takes only power-of-two textures.
class Pow2Backend : public plat::HeadlessBackend {
 public:
  // Reports default caps with the Pow2 texture bit added, so only that rule differs from the plain
  // headless device.
  plat::DeviceCaps Caps() const override {
    plat::DeviceCaps caps;
    caps.textureCaps |= plat::TextureCaps::Pow2;
    return caps;
  }
};

// The renderer's side: counts allocations and fails the first ones on request.
class FakeNotify : public plat::VideoAllocatorNotify {
 public:
  explicit FakeNotify(int failures) : failures_(failures) {}
  plat::MediaResult AllocateSurfaceHelper(plat::VideoAllocationInfo& info, std::uint32_t* buffers,
                                          std::shared_ptr<plat::Surface>* surfaces) override {
    // The flags are recorded before the failure check, so failed attempts are counted too; tests
    // use this to count retries.
    flags.push_back(info.flags);
    // Post-decrement: with failures 1, the first call sees 1 > 0 and fails, leaving 0, and every
    // later call succeeds.
    if (failures_-- > 0) return plat::kMediaFail;
    // Fills one standalone surface per requested buffer at the size the allocator asked for, which
    // may already be raised to a power of two.
    for (std::uint32_t i = 0; i < *buffers; ++i) {
      surfaces[i] =
          plat::Surface::CreateStandalone(info.width, info.height, plat::Format::A8R8G8B8, 0, plat::Pool::Default);
    }
    return plat::kMediaOk;
  }
  plat::MediaResult SetD3DDevice(std::shared_ptr<plat::Device>) override { return plat::kMediaOk; }
  plat::MediaResult ChangeD3DDevice(std::shared_ptr<plat::Device>) override { return plat::kMediaOk; }
  std::vector<std::uint32_t> flags;

 private:
  int failures_;
};

class AllocatorTest : public VideoFixture {
 protected:
  // The result starts as kMediaFail, so the expectation below proves the constructor wrote
  // success. Each call replaces notify_, so flags always belong to the latest allocator.
  std::shared_ptr<CAllocator> Make(std::shared_ptr<plat::Device> device, int failures = 0) {
    plat::MediaResult result = plat::kMediaFail;
    auto allocator = std::make_shared<CAllocator>(&result, nullptr, std::move(device));
    EXPECT_EQ(result, plat::kMediaOk);
    notify_ = std::make_shared<FakeNotify>(failures);
    EXPECT_EQ(allocator->AdviseNotify(notify_), plat::kMediaOk);
    return allocator;
  }
  // An allocator that took a 64 by 32 video into one buffer; null when it
  // refused it.
  std::shared_ptr<CAllocator> MakeForSmallVideo() {
    // Uses the fixture's shared device, which has no power-of-two rule, so the 64 by 32 size is
    // kept as given.
    auto allocator = Make(manager_->GetSharedDevice());
    plat::VideoAllocationInfo info;
    info.width = 64;
    info.height = 32;
    std::uint32_t one = 1;
    return allocator->InitializeDevice(0, &info, &one) == plat::kMediaOk ? allocator : nullptr;
  }
  std::shared_ptr<FakeNotify> notify_;
};

TEST_F(AllocatorTest, PowerOfTwoDeviceRaisesTheSurfaceAndKeepsTheNativeSize) {
  plat::DeviceParams params;
  params.backend = plat::BackendChoice::Headless;
  auto device = std::make_shared<plat::Device>(params, std::make_unique<Pow2Backend>());
  auto allocator = Make(device);
  plat::VideoAllocationInfo info;
  info.width = 320;
  info.height = 240;
  std::uint32_t buffers = 1;
  // On the Pow2 device each side is raised to the next power of two: 320 becomes 512 and 240
  // becomes 256.
  ASSERT_EQ(allocator->InitializeDevice(ZOdevuvVideo::kUserId, &info, &buffers), plat::kMediaOk);
  EXPECT_EQ(info.width, 512);
  EXPECT_EQ(info.height, 256);
  // The extents are the used fraction of the padded texture: 320/512 = 0.625 across and 240/256 =
  // 0.9375 down.
  EXPECT_FLOAT_EQ(allocator->GetUExtent(), 320.0f / 512.0f);
  EXPECT_FLOAT_EQ(allocator->GetVExtent(), 240.0f / 256.0f);
  int32_t w = 0, h = 0;
  // The video reports the padded size as its video size, and the size before padding as its native
  // size.
  video_->GetVideoSize(&w, &h);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 256);
  video_->GetNativeSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  ASSERT_EQ(notify_->flags.size(), 1u);
  // Only one request is made, and it asks for a texture surface.
  EXPECT_TRUE(notify_->flags[0] & plat::VideoAllocFlag::TextureSurface);
}

TEST_F(AllocatorTest, WithoutThePowerOfTwoRuleTheSizeStaysAndExtentsAreWhole) {
  auto allocator = Make(manager_->GetSharedDevice());
  plat::VideoAllocationInfo info;
  info.width = 320;
  info.height = 240;
  std::uint32_t buffers = 1;
  ASSERT_EQ(allocator->InitializeDevice(0, &info, &buffers), plat::kMediaOk);
  EXPECT_EQ(info.width, 320);
  // With no padding the whole texture is used, so both extents are 1.
  EXPECT_FLOAT_EQ(allocator->GetUExtent(), 1.0f);
  EXPECT_FLOAT_EQ(allocator->GetVExtent(), 1.0f);
}

TEST_F(AllocatorTest, FailedTextureAllocationRetriesOffscreenWithAPrivateTextureForYuvOnly) {
  // Each case pairs a surface format with whether a private texture is expected after the
  // fallback.
  struct Case {
    plat::Format format;
    bool privateTexture;
  };
  const Case cases[] = {{plat::Format(plat::MakeFourCC('Y', 'V', '1', '2')), true}, {plat::Format::X8R8G8B8, false}};
  for (const Case& c : cases) {
    // One forced failure makes the first request, for a texture surface, fail, so a second request
    // follows.
    auto allocator = Make(manager_->GetSharedDevice(), 1);
    plat::VideoAllocationInfo info;
    info.width = 64;
    info.height = 32;
    info.format = c.format;
    std::uint32_t buffers = 1;
    EXPECT_EQ(allocator->InitializeDevice(0, &info, &buffers), plat::kMediaOk);
    // Flags are indexed from a fresh notify_ on each pass, so 2 means exactly one retry.
    ASSERT_EQ(notify_->flags.size(), 2u);
    EXPECT_TRUE(notify_->flags[1] & plat::VideoAllocFlag::OffscreenSurface);
    EXPECT_FALSE(notify_->flags[1] & plat::VideoAllocFlag::TextureSurface);
    // Only the YUV FourCC case ends up with a private texture; the RGB case gets an offscreen
    // surface alone.
    EXPECT_EQ(allocator->GetPrivateTexture() != nullptr, c.privateTexture);
  }
}

TEST_F(AllocatorTest, RenderTargetAllocationFailureIsReported) {
  auto allocator = Make(manager_->GetSharedDevice(), 1);
  plat::VideoAllocationInfo info;
  info.width = 64;
  info.height = 32;
  // A 3D render target request takes no offscreen fallback: one attempt is made and its failure is
  // returned.
  info.flags = plat::VideoAllocFlag::RenderTarget3D;
  std::uint32_t buffers = 1;
  EXPECT_EQ(allocator->InitializeDevice(0, &info, &buffers), plat::kMediaFail);
  EXPECT_EQ(notify_->flags.size(), 1u);
}

TEST_F(AllocatorTest, BadRequestsAreRefusedWithoutTouchingTheSurfaceList) {
  auto allocator = Make(manager_->GetSharedDevice());
  plat::VideoAllocationInfo info;
  info.width = 64;
  info.height = 32;
  std::uint32_t none = 0, one = 1;
  // A null buffer count and a count of zero are refused before any allocation happens.
  EXPECT_EQ(allocator->InitializeDevice(0, &info, nullptr), plat::kMediaPointer);
  EXPECT_EQ(allocator->InitializeDevice(0, &info, &none), plat::kMediaInvalidArg);
  ASSERT_EQ(allocator->InitializeDevice(0, &info, &one), plat::kMediaOk);
  std::shared_ptr<plat::Surface> surface;
  EXPECT_EQ(allocator->GetSurface(0, 0, 0, nullptr), plat::kMediaPointer);
  // With one buffer, only index 0 is valid; the bound is index < count.
  EXPECT_EQ(allocator->GetSurface(0, 1, 0, &surface), plat::kMediaFail) << "index equal to the length";
  EXPECT_EQ(allocator->GetSurface(0, 0, 0, &surface), plat::kMediaOk);
  EXPECT_NE(surface, nullptr);
  plat::VideoPresentationInfo empty;
  // Recording is enabled and then cleared, so only draws made from this point on are counted.
  Device().Record().Enable(true);
  Device().Record().Clear();
  // A presentation info with no surface is refused like a null pointer, and neither call draws
  // anything.
  EXPECT_EQ(allocator->PresentImage(0, &empty), plat::kMediaPointer);
  EXPECT_EQ(allocator->PresentImage(0, nullptr), plat::kMediaPointer);
  EXPECT_EQ(Device().Record().Draws().size(), 0u);
}

TEST_F(AllocatorTest, OverlayIsDrawnOverEveryFrameAtTheTopLeftCorner) {
  auto allocator = MakeForSmallVideo();
  ASSERT_NE(allocator, nullptr);
  ZOdevuvTexture overlay;
  ASSERT_TRUE(overlay.CreateBlank(16, 8, false));
  video_->overlay = &overlay;
  // Every corner of a drawn quad is shifted by half a pixel, so the video's left edge at x = 100
  // shows as 99.5.
  video_->SetDestRect(100, 100, 64, 32);
  plat::VideoPresentationInfo frame;
  ASSERT_EQ(allocator->GetSurface(0, 0, 0, &frame.surface), plat::kMediaOk);
  Device().Record().Enable(true);
  Device().Record().Clear();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(allocator->PresentImage(0, &frame), plat::kMediaOk);
  const auto draws = Device().Record().Draws();
  // Two presents with two draws each: the video quad, then the overlay quad.
  ASSERT_EQ(draws.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(draws[2 * i].Read<ZOdevuvTexture::QuadVertex>(0, 0).x, 99.5f) << "the video first";
    // The overlay is pinned to the screen's top-left corner rather than the destination rectangle,
    // so its x is 0 - 0.5.
    EXPECT_FLOAT_EQ(draws[2 * i + 1].Read<ZOdevuvTexture::QuadVertex>(0, 0).x, -0.5f) << "then the overlay";
  }
  // The fixture's video points at the local overlay, so the pointer is reset before the overlay
  // goes out of scope.
  video_->overlay = nullptr;
}

// With a frame target, each frame fills the target texture at its own size,
// and the screen shows the target at the destination rectangle; without one
// the frame goes to the screen at once.
TEST_F(AllocatorTest, AFrameTargetTakesTheWholeFrameAndIsShownAtTheDestinationRectangle) {
  auto allocator = MakeForSmallVideo();
  ASSERT_NE(allocator, nullptr);
  ZOdevuvTexture target;
  ASSERT_TRUE(target.CreateBlank(64, 32, true));
  // Level 0 of the target and the current screen surface are kept for comparison with the render
  // target bound at each draw.
  const std::shared_ptr<plat::Surface> targetLevel = target.GetTexture()->GetSurfaceLevel(0);
  const std::shared_ptr<plat::Surface> screen = Device().GetRenderTarget(0);
  video_->frameTarget = &target;
  video_->SetDestRect(200, 150, 64, 32);
  plat::VideoPresentationInfo frame;
  ASSERT_EQ(allocator->GetSurface(0, 0, 0, &frame.surface), plat::kMediaOk);
  Device().Record().Enable(true);
  Device().Record().Clear();
  ASSERT_EQ(allocator->PresentImage(0, &frame), plat::kMediaOk);
  // The target is detached after the first present, so the second present below exercises the
  // direct path.
  video_->frameTarget = nullptr;

  struct Drawn {
    const plat::Resource* into;
    plat::DrawRecord draw;
  };
  std::vector<Drawn> drawn;
  const plat::Resource* current = nullptr;
  // Each draw is paired with the most recent render target bind before it, giving the surface that
  // draw went into.
  for (const plat::RecordEvent& event : Device().Record().Events()) {
    if (event.kind == plat::EventKind::RenderTarget) current = event.Get<plat::BindEvent>()->resource.get();
    if (event.kind == plat::EventKind::Draw) drawn.push_back({current, *event.Get<plat::DrawRecord>()});
  }
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].into, targetLevel.get()) << "the frame goes into the target first";
  EXPECT_FLOAT_EQ(drawn[0].draw.Read<ZOdevuvTexture::QuadVertex>(0, 0).x, -0.5f);
  // Vertex 2 is the opposite corner: the 64 by 32 target spans -0.5 to 63.5 across and -0.5 to
  // 31.5 down.
  EXPECT_FLOAT_EQ(drawn[0].draw.Read<ZOdevuvTexture::QuadVertex>(2, 0).x, 63.5f) << "filling its width";
  EXPECT_FLOAT_EQ(drawn[0].draw.Read<ZOdevuvTexture::QuadVertex>(2, 0).y, 31.5f) << "and its height";
  EXPECT_EQ(drawn[1].into, screen.get()) << "then the screen shows the target";
  ASSERT_FALSE(drawn[1].draw.textures.empty());
  EXPECT_EQ(drawn[1].draw.textures[0], target.GetTexture());
  // The second draw samples the target texture at the destination rectangle: 200 - 0.5 and 150 -
  // 0.5.
  EXPECT_FLOAT_EQ(drawn[1].draw.Read<ZOdevuvTexture::QuadVertex>(0, 0).x, 199.5f);
  EXPECT_FLOAT_EQ(drawn[1].draw.Read<ZOdevuvTexture::QuadVertex>(0, 0).y, 149.5f);
  // The screen is bound again after drawing into the target, so later rendering is unaffected.
  EXPECT_EQ(Device().GetRenderTarget(0), screen) << "the screen stays the render target";

  Device().Record().Clear();
  ASSERT_EQ(allocator->PresentImage(0, &frame), plat::kMediaOk);
  const auto direct = Device().Record().Draws();
  ASSERT_EQ(direct.size(), 1u);
  EXPECT_FLOAT_EQ(direct[0].Read<ZOdevuvTexture::QuadVertex>(0, 0).x, 199.5f) << "no target: straight to the screen";
}

}  // namespace

/*
 * Stands in for a window system without a screen or an input device. Each window draws into a
 * private surface and records what is done to it in a WindowState that the backend owns, so the
 * record can still be read after the window is gone. Events come from a queue, and a wait that
 * finds none moves the time on instead of sleeping. Current hands every caller the one shared
 * instance.
 */
#include "platform/backend/headless/Headless.h"

#include <cstring>
#include <stdexcept>

#include "platform/backend/headless/HeadlessAudio.h"

namespace backend {
namespace headless {

std::uint32_t WindowState::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  std::uint32_t pixel;
  // Four bytes a pixel: x 3, y 2 in a window 10 wide is pixel 23, at byte 92.
  std::memcpy(&pixel, &pixels[static_cast<std::size_t>(y * width + x) * 4], 4);
  return pixel & 0xFFFFFF;
}

class HeadlessWindow : public Window {
 public:
  explicit HeadlessWindow(WindowState& state) : state_(state) {}
  ~HeadlessWindow() override { state_.destroyed = true; }

  std::uint32_t Id() const override { return state_.id; }
  void SetCaption(const std::string& utf8) override { state_.caption = utf8; }
  void SetBounds(int left, int top, int width, int height) override {
    state_.left = left;
    state_.top = top;
    // A plain move keeps what was drawn; a new size starts from a surface of zeros.
    if (width == state_.width && height == state_.height) return;
    state_.width = width;
    state_.height = height;
    surface_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  }
  void SetIcon(const std::uint32_t* argb, int width, int height) override {
    state_.icon.assign(argb, argb + width * height);
    state_.iconWidth = width;
    state_.iconHeight = height;
  }
  void Show() override { state_.shown = true; }
  Point ClientOrigin() override { return {state_.left, state_.top}; }
  PixelBuffer Surface() override {
    return {surface_.data(), state_.width, state_.height, state_.width * 4};
  }
  void Present() override {
    state_.pixels = surface_;
    ++state_.presents;
  }

 private:
  WindowState& state_;
  std::vector<std::uint8_t> surface_;
};

HeadlessBackend::HeadlessBackend() : audio_(CreateHeadlessAudio()) {}
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<Window> HeadlessBackend::CreateWindow(const WindowParams& params) {
  auto state = std::make_unique<WindowState>();
  // Ids start at 1, so 0 never names a window.
  state->id = static_cast<std::uint32_t>(windows_.size() + 1);
  state->caption = params.caption;
  state->text = params.text;
  state->role = params.role;
  state->owner = params.owner;
  state->scalePer96 = params.scalePer96;
  // A tooltip's place is relative to its owner: an owner at 100, 50 and an offset of 10, 20 give
  // 110, 70.
  Point origin;
  if (params.role == WindowRole::Tooltip)
    if (const WindowState* owner = FindWindow(params.owner)) origin = {owner->left, owner->top};
  auto window = std::make_unique<HeadlessWindow>(*state);
  window->SetBounds(origin.x + params.left, origin.y + params.top, params.width, params.height);
  windows_.push_back(std::move(state));
  return window;
}

std::unique_ptr<Cursor> HeadlessBackend::CreateCursor(const CursorShape& shape) {
  if (refuseCursors) return nullptr;
  return std::make_unique<HeadlessCursor>(shape);
}

std::optional<Event> HeadlessBackend::WaitEvent(int timeoutMs) {
  // onIdle gets a chance to queue input, hence the second look at the queue.
  if (queue_.empty() && onIdle) onIdle();
  if (queue_.empty()) {
    // With the queue still empty nothing could end such a wait, so it raises an error rather than
    // hang.
    if (timeoutMs < 0)
      throw std::logic_error("headless backend: a wait without limit with no input queued");
    now_ += static_cast<std::uint64_t>(timeoutMs);
    return std::nullopt;
  }
  Event event = queue_.front();
  queue_.pop_front();
  return event;
}

const WindowState* HeadlessBackend::FindWindow(std::uint32_t id) const {
  for (const auto& window : windows_)
    if (window->id == id) return window.get();
  return nullptr;
}

// Searches from the newest; destroyed windows count too, as their states stay in the list.
const WindowState* HeadlessBackend::LastWindow(WindowRole role) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->role == role) return it->get();
  return nullptr;
}

void HeadlessBackend::Reset() {
  queue_.clear();
  onIdle = nullptr;
  now_ = 0;
  screen = {1024, 768};
  desktopScale = 96;
  applicationName.clear();
  captureWindow = 0;
  AudioDevice().Reset();
}

HeadlessBackend& Instance() {
  static HeadlessBackend instance;
  return instance;
}

}  // namespace headless

Backend& Current() {
  return headless::Instance();
}

}  // namespace backend

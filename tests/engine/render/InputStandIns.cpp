// Weak stand-ins for the input feeding calls the SDL platform makes, so this test binary links while the
// input module only has its frame step. The input module's own definitions replace these at link time.
#include "engine/input/Input.h"

namespace engine {

__attribute__((weak)) void Input::SetScreenSize(int widthPixels, int heightPixels) {
    m_screenWidth = widthPixels;
    m_screenHeight = heightPixels;
}
__attribute__((weak)) void Input::FeedPointer(PointerEventType, int, Vector2) {}
__attribute__((weak)) void Input::FeedKey(Key, bool) {}
__attribute__((weak)) void Input::FeedAnalogAxes(float, float) {}
__attribute__((weak)) void Input::FeedBack() {}
__attribute__((weak)) void Input::FeedText(std::string_view) {}
__attribute__((weak)) void Input::ReleaseAll() {}

} // namespace engine

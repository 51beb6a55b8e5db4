// The interface tests drive text fields through TextInputField::ProcessInput and never read keys, but
// TextInputField::Update calls Input::GetKeyDown. Until the input module defines its key queries this
// weak definition lets the test binary link; the real, strong definition replaces it as soon as it exists.
#include "engine/input/Input.h"

namespace engine {

__attribute__((weak)) bool Input::GetKeyDown(Key) const {
    return false;
}

} // namespace engine

// Implemented by components that hold a selection (text input fields): called when the EventSystem's
// selected object changes away from this object, for example when the pointer goes down elsewhere.
#pragma once

namespace engine {

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine

#pragma once

/// A component that holds callbacks of the scripts. A view tells its bound components to let go when it is destroyed.
class XIEvent {
public:
    virtual void ClearEvent() = 0;

protected:
    ~XIEvent() = default;
};

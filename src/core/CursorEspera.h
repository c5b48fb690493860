#pragma once
// Shows the hourglass mouse pointer while it lives (when the program has a
// pointer at all); the standard error box puts the normal one back.

namespace brv {

class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool puesto_ = false;
};

} // namespace brv

#pragma once

// The hourglass cursor over the whole application for the life of the object, or until
// restore(). Without a GUI application (a console test) it does nothing.
class WaitCursor {
public:
    enum class Show {
        Later,  // when the event loop next runs
        Now,    // processes the pending events first, so that the cursor shows at once
    };
    explicit WaitCursor(Show when = Show::Later);
    ~WaitCursor();
    // Ends the hourglass early; the destructor then does nothing.
    void restore();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

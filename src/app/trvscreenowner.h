#pragma once

class TOVApp;

// What a screen may ask of the object that owns the screens (the application):
// which screen is current. A screen reaches the application only through this.
class TRVScreenOwner {
public:
    virtual TOVApp* GetScreen() const = 0;

    // The screen owner behind a screen's owner, or 0 when the owner is none.
    static TRVScreenOwner* Of(TOVApp* owner);

protected:
    ~TRVScreenOwner() = default;
};

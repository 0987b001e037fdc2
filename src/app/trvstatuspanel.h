#pragma once

class TRVGameData;

// The status panel the user calls up over the lobby and the table: a background,
// two bar graphs for the popup's levels and the local date and time, drawn into the
// game data's popup layer. No state of its own: the popup, the "ExtraInfo.RPK"
// pictures, fonts 5 and 6 and the canvas are the game data's. Every operation does
// nothing without a popup; without the pictures or a layer the popup still runs,
// with nothing drawn into its layer.
class TRVStatusPanel {
public:
    explicit TRVStatusPanel(TRVGameData& data) : gameData(data) {}
    TRVStatusPanel(const TRVStatusPanel&) = delete;
    TRVStatusPanel& operator=(const TRVStatusPanel&) = delete;

    // Draws the panel and starts the popup. 0.
    int Show();
    void Hide();
    // Runs the popup and redraws the panel while it is waiting, fading or shown, so
    // the clock goes on. 0.
    int Update();
    // Composes the popup onto the canvas.
    void Draw();

private:
    void DrawLayout();

    TRVGameData& gameData;
};

#pragma once
#include "trvform.h"

class TRVGameData;
class TRVPlayUI;

// The shape of every form of the play screen: the module's form with the two owner
// links that the play screen's CreateForm sets (plain pointers, no reference held;
// the play screen and its game data outlive the engine that holds the form).
class TRVPlayForm : public TRVForm {
public:
    void SetOwners(TRVPlayUI* screen, TRVGameData* data)
    {
        play = screen;
        gameData = data;
    }
    TRVPlayUI* GetPlay() const { return play; }

protected:
    using TRVForm::TRVForm;
    ~TRVPlayForm() override = default;

    TRVPlayUI* play = nullptr;
    TRVGameData* gameData = nullptr;
};

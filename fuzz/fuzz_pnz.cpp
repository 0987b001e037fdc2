// ".PNZ" UI packages: every frame of an accepted package is built into a form,
// shown, drawn, and driven by keys and the pen. Fonts come from FUZZ_FONT_DIR.
#include "qevpnxengine.h"
#include "qevucform.h"
#include "tovcanvas.h"
#include "tovuicodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QEVPNXEngine* engine = QEVPNXEngine::Create();
    engine->ResetEngine(nullptr, 500, 3);
    TOVCanvas* canvas = TOVCanvas::Create();
    engine->SetCanvas(canvas);
    // This gives up the reference from Create, so the code below draws only through the engine.
    canvas->Release();
    if (engine->LoadPackageFromBytes(data, size, TOVString(FUZZ_FONT_DIR)) == 0) {
        for (int i = 0; i < engine->GetFrameCount(); ++i) {
            QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(i), 0);
            // A frame that yields no form is passed over, and the remaining frames are still
            // tried.
            if (!form) continue;
            form->ShowForm(0, 0);
            form->Release();
        }
        engine->GetString(0);
        engine->GetString(1);
        engine->Render();
        const uint32_t keys[] = {UIKEY_DOWN, UIKEY_RIGHT, UIKEY_SELECT, UIKEY_UP, UIKEY_LEFT, UIKEY_SOFT1};
        for (uint32_t key : keys) {
            // The keys build on each other: each meets the focus and state left by the one before,
            // with an update and a redraw between them.
            engine->HandleMsg(UIMSG_KEYDOWN, key, 0);
            engine->HandleMsg(UIMSG_RAWKEYDOWN, 'a', 0);
            engine->Update();
            engine->Render();
        }
        // The two pen coordinates share one word, 120 in the high half and 40 in the low. The move
        // then shifts them by 30 and 20, with the pen still down.
        engine->HandleMsg(UIMSG_PENDOWN, (120u << 16) | 40u, 0);
        engine->HandleMsg(UIMSG_PENMOVE, (150u << 16) | 60u, 0);
        // As a signed 32-bit number this is -120.
        engine->HandleMsg(UIMSG_SCROLL, 0xFFFFFF88u, 0);
        engine->Update();
        engine->Render();
    }
    engine->Release();
    return 0;
}

#pragma once
#include <cstdint>

#include "tovpoint.h"

class QEVPNXEngine;
class QEVUCForm;
class QEVUCNode;

// The engine's input routing (QEVPNXEngine::HandleMsg): the topmost form's OnMsg
// first, then the library's own handling of keys, typed units, the pen and the wheel.
class QEVPNXInput {
public:
    static int Dispatch(QEVPNXEngine* engine, uint32_t msg, uint32_t param, uint32_t extra);

    // The topmost form that is opening or shown and takes input, or 0.
    static QEVUCForm* TopForm(QEVPNXEngine* engine);

private:
    static int Handle(QEVPNXEngine* engine, QEVUCForm* form, uint32_t msg, uint32_t param);
    static int Key(QEVPNXEngine* engine, QEVUCForm* form, uint32_t key);
    // A key for the focused node; 0 when the node had no use for it.
    static int FocusedKey(QEVPNXEngine* engine, QEVUCNode* node, uint32_t key);
    static int Typed(QEVPNXEngine* engine, QEVUCForm* form, uint32_t unit);
    static int Pen(QEVPNXEngine* engine, QEVUCForm* form, const TOVPoint& at, bool down);
    // The topmost visible node under the point that reacts to the pen, or 0.
    static QEVUCNode* Hit(QEVUCNode* node, const TOVPoint& at);
};

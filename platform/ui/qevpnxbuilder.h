#pragma once

class QEVPNXEngine;
class QEVPNXFrame;
class QEVUCForm;
class QEVUCNode;
struct QEVPNXNodeDesc;

// Builds forms from frames: the form from the engine's observer (or a plain one), its
// node tree from the frame's node descriptions, then OnCreate and the first focus.
class QEVPNXBuilder {
public:
    // The built form with one reference for the caller, or 0.
    static QEVUCForm* Build(QEVPNXEngine* engine, QEVPNXFrame* frame);

private:
    static QEVUCNode* NewNode(QEVPNXEngine* engine, int kind);
    // Gives a node what its description says.
    static void Apply(QEVPNXEngine* engine, const QEVPNXFrame* frame, QEVUCNode* node, const QEVPNXNodeDesc& d);
};

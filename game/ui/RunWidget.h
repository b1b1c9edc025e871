#pragma once
// CRunWidget: a number label that counts frame by frame from its current value to
// a target (the reward popup's coin count). Subscribed to the frame listener, it
// moves the current value by the step each update and shows it with thousands
// separators ("1,234"); when it reaches the target it scales the label back to
// its rest scale over 0.1 s, unsubscribes and calls the finish callback.
// CRunText shows the value in a text widget (Text or TextBMFont).
//
// The user sets the label, the values and the step, then subscribes the widget:
//     GetClientGlobal()->GetFrameListener()->SubEngineCallBack(&run);
// The step is taken towards the target whatever its sign, so a wrong sign cannot
// count away for ever; a step of 0 goes to the target at once.
//
// Owns nothing: the label belongs to its window (the widget keeps a plain
// pointer, so the owner clears it or unsubscribes before freeing the label).
// Main thread only. The callbacks run inside OnEngineCallBack; they may
// unsubscribe or change the widget.
#include <functional>
#include <string>

#include "game/core/IEngineHandler.h"

namespace engine {
class Node;
}

class CRunWidget : public IEngineHandler {
public:
    CRunWidget() = default;
    ~CRunWidget() override;

    void OnEngineCallBack(float dt) override;
    // Shows the current value with separators through SetView.
    void UpdataView();
    virtual void SetView(std::string text) = 0;

    // "1,234,567" for 1234567; a minus sign stays in front ("-1,234").
    static std::string FormatNumber(int value);

    void SetLabel(engine::Node* label) { m_pLabel = label; }
    engine::Node* GetLabel() const { return m_pLabel; }
    void SetCurrent(int value) { m_nCurrent = value; }
    int GetCurrent() const { return m_nCurrent; }
    void SetTarget(int value) { m_nTarget = value; }
    int GetTarget() const { return m_nTarget; }
    void SetStep(int step) { m_nStep = step; }
    int GetStep() const { return m_nStep; }
    void SetRestScale(float scale) { m_fRestScale = scale; }
    float GetRestScale() const { return m_fRestScale; }
    void SetStepCallback(std::function<void(int)> callback) { m_stepCallback = std::move(callback); }
    void SetFinishCallback(std::function<void()> callback) { m_finishCallback = std::move(callback); }

protected:
    engine::Node* m_pLabel = nullptr;
    int m_nCurrent = 0;
    int m_nTarget = 0;
    int m_nStep = 1;
    std::function<void(int)> m_stepCallback;
    std::function<void()> m_finishCallback;
    float m_fRestScale = 1.f;
};

class CRunText : public CRunWidget {
public:
    // Sets the string of the label when it is a Text or a TextBMFont.
    void SetView(std::string text) override;
};

// A message box as the real one: it runs the message loop while it is open,
// so that whatever arrives meanwhile is handled inside it. It counts how
// deep boxes open inside each other (and stops pumping past a few, so that
// a runaway nesting shows as a count rather than a crash).
#pragma once

#include "platform/base/TestServices.h"
#include "platform/msg/WndBase.h"

#include <algorithm>
#include <functional>

class PumpingBoxes : public ScriptedMessageBoxPresenter
{
public:
    int Show(HWND owner, const CString& text, const CString& caption, UINT type) override
    {
        ++depth;
        deepest = std::max(deepest, depth);
        if (depth < 5) {
            PumpMessagesUntil([] { return false; }, 30);
            // What the test does while the first box waits for OK.
            if (depth == 1 && whileOpen) {
                const std::function<void()> act = whileOpen;
                act();
            }
        }
        const int answer = ScriptedMessageBoxPresenter::Show(owner, text, caption, type);
        --depth;
        return answer;
    }
    int depth = 0;
    int deepest = 0;
    std::function<void()> whileOpen;
};

#pragma once
// A dialog service for tests: records every question and answers from a script,
// so nothing ever waits for a person.
#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/Services.h"

namespace testsupport {

class FakeDialogs final : public tk::DialogService {
public:
    FakeDialogs() : previous_(tk::SetDialogs(this)) {}
    ~FakeDialogs() override { tk::SetDialogs(previous_); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    struct Input {
        std::string prompt, title, initial;
    };

    // Scripted answers, used in order; when none is left: OK, cancel, nothing.
    std::deque<tk::MessageResult> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<std::string> menuChoices;  // caption of the item to choose; "" for none

    std::vector<std::string> messages;
    std::vector<Input> inputs;
    std::vector<std::vector<std::string>> menus;  // captions of each menu shown

    tk::MessageResult MessageBox(HWND, const std::string& text, tk::MessageButtons) override {
        messages.push_back(text);
        if (messageAnswers.empty()) return tk::MessageResult::Ok;
        const tk::MessageResult r = messageAnswers.front();
        messageAnswers.pop_front();
        return r;
    }
    std::optional<std::string> InputBox(HWND, const std::string& prompt, const std::string& title,
                                        const std::string& initial) override {
        inputs.push_back({prompt, title, initial});
        if (inputAnswers.empty()) return std::nullopt;
        std::optional<std::string> r = inputAnswers.front();
        inputAnswers.pop_front();
        return r;
    }
    std::string AskFile(HWND, const tk::FileDialogRequest&) override { return {}; }
    tk::DialogFont AskFont(HWND, const tk::DialogFont& initial) override {
        tk::DialogFont f = initial;
        f.size = 0;
        return f;
    }
    UINT TrackPopup(HWND, HMENU menu, POINT) override {
        std::vector<std::string> captions;
        const int n = ::GetMenuItemCount(menu);
        std::string wanted;
        if (!menuChoices.empty()) {
            wanted = menuChoices.front();
            menuChoices.pop_front();
        }
        UINT chosen = 0;
        for (int i = 0; i < n; ++i) {
            wchar_t buf[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), buf, 256, MF_BYPOSITION);
            captions.push_back(base::Narrow(buf));
            if (!wanted.empty() && captions.back() == wanted) chosen = ::GetMenuItemID(menu, i);
        }
        menus.push_back(captions);
        return chosen;
    }

private:
    tk::DialogService* previous_;
};

}  // namespace testsupport

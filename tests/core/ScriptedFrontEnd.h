#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/TallyFrontEnd.h"
#include "workbook/text/Utf8.h"

namespace quillmere::test {

// Answers the questions from a script and records, in order, everything the
// commands asked of the window:
//   "message <text>", "ask <buttons> <text>", "busy", "idle", "layout".
class ScriptedFrontEnd : public TallyFrontEnd {
public:
    std::deque<QuestionAnswer> Answers;
    std::vector<std::string> Events;
    bool Busy = false;

    void ShowMessage(const Text& text) override {
        Events.push_back("message " + workbook::Utf8FromUtf16(text));
    }

    QuestionAnswer Ask(const Text& text, QuestionButtons buttons) override {
        static const char* const names[] = {"ok", "ok-cancel", "yes-no"};
        Events.push_back(std::string("ask ") + names[static_cast<int>(buttons)] + " " +
                         workbook::Utf8FromUtf16(text));
        if (buttons == QuestionButtons::Ok) return QuestionAnswer::Ok;
        if (Answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << workbook::Utf8FromUtf16(text);
            return buttons == QuestionButtons::YesNo ? QuestionAnswer::No : QuestionAnswer::Cancel;
        }
        const QuestionAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    void ShowBusy() override {
        EXPECT_FALSE(Busy) << "busy label shown twice";
        Busy = true;
        Events.push_back("busy");
    }
    void HideBusy() override {
        EXPECT_TRUE(Busy) << "busy label hidden while not shown";
        Busy = false;
        Events.push_back("idle");
    }
    void LayoutGrids() override { Events.push_back("layout"); }

    // The events since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Events);
        return taken;
    }
};

}  // namespace quillmere::test

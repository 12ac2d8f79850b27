#pragma once

#include "core/messages/ForwardingFrontEnd.h"

namespace quillmere::ui {

// The window's own front end, but for the question whether to add to the
// merged data or start over: once Adding is set, files taken in together
// are added up without asking, as the answer Yes does.
class AddingFrontEnd : public ForwardingFrontEnd {
public:
    AddingFrontEnd(TallyFrontEnd& window, bool adding) : ForwardingFrontEnd(window), Adding(adding) {}

    bool Adding;

    bool AskAddToMerged() override { return Adding || ForwardingFrontEnd::AskAddToMerged(); }
};

}  // namespace quillmere::ui

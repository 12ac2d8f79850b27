#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "TallyCommand.h"

namespace quillmere::test {

// What one run of the tally command gave: its exit status and both streams.
struct TallyRun {
    int Status;
    std::string Out;
    std::string Err;
};

// The tally command with args, in the default text locale.
inline TallyRun Tally(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunTallyWithLocale(args, {}, Language::Japanese, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace quillmere::test

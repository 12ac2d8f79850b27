#pragma once

namespace quillmere {

// How far the user's work has come. Callers test it by sign only.
enum DataStateValue : int {
    NoRoster = -1,
    RosterLoaded = 0,
    ResponsesMerged = 1,
};

}  // namespace quillmere

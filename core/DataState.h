#pragma once

namespace quillmere {

// How far the user's work has come. The values were once stored as the
// numbers -1 (NoRoster), 0 (RosterLoaded) and 1 (ResponsesMerged), tested by
// sign; callers now compare the named values.
enum class DataState {
    NoRoster,
    RosterLoaded,
    ResponsesMerged,
};

}  // namespace quillmere

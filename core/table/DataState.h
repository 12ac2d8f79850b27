#pragma once

namespace quillmere {

// How far the user's work has come. As numbers the states are -1
// (NoRoster), 0 (RosterLoaded) and 1 (ResponsesMerged), so that "below 0"
// and "above 0" meant the first and the last; here they compare by name.
enum class DataState {
    NoRoster,
    RosterLoaded,
    ResponsesMerged,
};

}  // namespace quillmere

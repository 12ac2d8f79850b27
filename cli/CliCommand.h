#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// One subcommand of quillmere-cli. Run gets the arguments after the
// subcommand's name and answers the exit status: 2 for a usage error, after
// writing the reason and the usage line to err.
struct CliCommand {
    std::string_view Name;
    std::string_view Usage;  // the synopsis, "quillmere-cli NAME ..."
    int (*Run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// The exit status of a usage error, for every subcommand.
inline constexpr int kUsageError = 2;

}  // namespace quillmere

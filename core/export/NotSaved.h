#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "core/messages/Language.h"
#include "platform/WriteFailure.h"

namespace quillmere {

// A file the program could not write. The message (NotSavedText) names the
// file once, by its full path (path made absolute), and says why in the user's language, so that
// whoever shows it adds no name of its own.
class NotSaved : public std::runtime_error {
public:
    NotSaved(const std::filesystem::path& path, platform::WriteFailure failure, std::string_view detail,
             Language language);
};

}  // namespace quillmere

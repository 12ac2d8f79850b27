#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/table/TallyTable.h"

namespace quillmere {

// Mail programs cut a mailto URL somewhere past 2,000 characters, and with
// it the addresses at its end.
inline constexpr std::size_t kMaxMailtoLength = 1900;

// mailto: URLs of new messages with the addresses in their BCC
// ("mailto:?bcc=a@example.jp,b@example.jp"), in order, each address in one
// of them: as few URLs as fit, each at most maxLength characters long (an
// address too long for that alone gets a URL of its own). Each address is
// UTF-8 and percent-encoded but for letters, digits, "-", ".", "_", "~" and
// "@": "+" becomes %2B (which a mail program might read as a space), "&" %26
// (which would begin another header), "," %2C (which separates addresses).
// No URL for no addresses.
std::vector<std::string> MailtoDrafts(const TextList& addresses, std::size_t maxLength = kMaxMailtoLength);

}  // namespace quillmere

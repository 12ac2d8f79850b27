#pragma once

#include <QString>
#include <string_view>

#include "core/table/TallyTable.h"

namespace quillmere::ui {

// A tally text as a QString: both are UTF-16, so the code units go over
// unchanged, lone surrogates included.
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quillmere::ui

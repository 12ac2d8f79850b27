/*
 * Builds the record labels used in messages: RecordName maps a type to a short name, and Describe
 * joins the hexadecimal type, that name and the stream offset. Next uses Describe when a record
 * declares more bytes than the stream holds.
 */
#include "BiffRecordIterator.h"

#include <cstdio>

#include "BiffRecordIds.h"

namespace quillmere::workbook {

namespace biff {

// The results are string literals, so the pointer stays valid and is never null. Types without a
// case, such as kBof2, get the empty string.
const char* RecordName(std::uint16_t id) {
    switch (id) {
        case kFormula:
            return "FORMULA";
        case kEof:
            return "EOF";
        case kDateMode:
            return "DATEMODE";
        case kFilePass:
            return "FILEPASS";
        case kContinue:
            return "CONTINUE";
        case kWindow1:
            return "WINDOW1";
        case kCodePage:
            return "CODEPAGE";
        case kBoundSheet:
            return "BOUNDSHEET";
        case kMulRk:
            return "MULRK";
        case kMulBlank:
            return "MULBLANK";
        case kRString:
            return "RSTRING";
        case kXf:
            return "XF";
        case kSst:
            return "SST";
        case kLabelSst:
            return "LABELSST";
        case kBlank:
            return "BLANK";
        case kNumber:
            return "NUMBER";
        case kLabel:
            return "LABEL";
        case kBoolErr:
            return "BOOLERR";
        case kString:
            return "STRING";
        case kRk:
            return "RK";
        case kFormat:
            return "FORMAT";
        case kBof:
            return "BOF";
        default:
            return "";
    }
}

}  // namespace biff

std::string BiffRecordIterator::Describe(std::uint16_t id, std::size_t offset) {
    // Ample room: a 16-bit id needs at most "0x", four digits and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "0x%04X", id);
    std::string out = text;
    const char* name = biff::RecordName(id);
    // An unnamed type gets no empty brackets: 0x0009 at 0 reads "0x0009 at offset 0".
    if (*name) out += std::string(" (") + name + ")";
    return out + " at offset " + std::to_string(offset);
}

}  // namespace quillmere::workbook

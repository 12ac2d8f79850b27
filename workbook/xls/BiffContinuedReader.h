#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "BiffRecordIds.h"
#include "BiffRecordIterator.h"

namespace quillmere::workbook {

// Reads the data of one record and of the CONTINUE records that follow it as
// one sequence of fields (MS-XLS 2.1.4, 2.4.58). Strings follow the rule of
// MS-XLS 2.5.293: when the characters of a string run on into a CONTINUE
// record, that record starts with a new flag byte saying whether the rest is
// compressed.
//
// Every read answers false when the record and its CONTINUE records hold too
// few bytes; the reader then stays at the end. CONTINUE records are taken from
// the iterator only as they are needed.
class BiffContinuedReader {
public:
    BiffContinuedReader(const BiffRecord& record, BiffRecordIterator& records)
        : records_(records), data_(record.Data), dataOffset_(record.Offset + 4) {}

    bool U8(std::uint8_t& value);
    bool U16(std::uint16_t& value);
    bool U32(std::uint32_t& value);
    bool Skip(std::size_t count);

    // Appends count characters, compressed (one byte each, the low byte of a
    // UTF-16 unit) unless highByte, re-reading the flag at every CONTINUE.
    bool Chars(std::size_t count, bool highByte, std::u16string& out);

    // XLUnicodeString (MS-XLS 2.5.294) with a 16-bit length, or with an 8-bit
    // length (ShortXLUnicodeString, 2.5.240) when shortLength. This and
    // RichExtendedString make a surrogate without its partner U+FFFD.
    bool UnicodeString(std::u16string& out, bool shortLength = false);
    // XLUnicodeRichExtendedString (MS-XLS 2.5.293): the text; formatting runs
    // and phonetic data are skipped, also where they cross a CONTINUE.
    bool RichExtendedString(std::u16string& out);

    // True when bytes remain here or a CONTINUE record follows.
    bool HasMore() const { return position_ < data_.size() || records_.PeekId() == biff::kContinue; }
    // Stream offset of the next byte, for messages.
    std::size_t Offset() const { return dataOffset_ + position_; }

private:
    // Moves to the next CONTINUE record; false when none follows.
    bool NextFragment();
    // Copies the next count bytes to out, running on into CONTINUE records.
    bool Take(std::uint8_t* out, std::size_t count);

    BiffRecordIterator& records_;
    std::span<const std::uint8_t> data_;
    std::size_t dataOffset_;
    std::size_t position_ = 0;
};

}  // namespace quillmere::workbook

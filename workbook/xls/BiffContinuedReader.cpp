/*
 * Presents a record and its CONTINUE records as one run of bytes. The reads consume data_ from
 * position_, and NextFragment swaps in the next record's data once the current bytes are used up.
 * Characters do not go through Take, because a CONTINUE reached inside a string begins with a flag
 * byte that must not be read as text. The iterator is shared with the caller, so the CONTINUE
 * records consumed here are already behind it when the caller reads on.
 */
#include "BiffContinuedReader.h"

#include <algorithm>
#include <cstring>

#include "BiffRecordIds.h"
#include "LittleEndian.h"
#include "unicode/Utf16.h"

namespace quillmere::workbook {

bool BiffContinuedReader::NextFragment() {
    // Peeking first leaves a record of another type in the iterator for whoever reads next.
    if (records_.PeekId() != biff::kContinue) return false;
    BiffRecord next;
    std::string ignored;
    if (!records_.Next(next, ignored)) return false;
    data_ = next.Data;
    // The 4 skips the record header, so that Offset() points at data bytes.
    dataOffset_ = next.Offset + 4;
    position_ = 0;
    return true;
}

bool BiffContinuedReader::U8(std::uint8_t& value) {
    // A loop, since a CONTINUE record may itself hold no data.
    while (position_ >= data_.size())
        if (!NextFragment()) return false;
    value = data_[position_++];
    return true;
}

bool BiffContinuedReader::Take(std::uint8_t* out, std::size_t count) {
    if (position_ + count <= data_.size()) {  // the common case: no boundary inside
        std::memcpy(out, data_.data() + position_, count);
        position_ += count;
        return true;
    }
    // A field may be split: with one byte left here, a 32-bit value takes that byte and three from
    // the next record.
    for (std::size_t i = 0; i < count; ++i)
        if (!U8(out[i])) return false;
    return true;
}

bool BiffContinuedReader::U16(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (!Take(bytes, sizeof bytes)) return false;
    value = ReadU16(bytes);
    return true;
}

bool BiffContinuedReader::U32(std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (!Take(bytes, sizeof bytes)) return false;
    value = ReadU32(bytes);
    return true;
}

bool BiffContinuedReader::Skip(std::size_t count) {
    while (count > 0) {
        while (position_ >= data_.size())
            if (!NextFragment()) return false;
        const std::size_t n = std::min(count, data_.size() - position_);
        position_ += n;
        count -= n;
    }
    return true;
}

bool BiffContinuedReader::Chars(std::size_t count, bool highByte, std::u16string& out) {
    out.reserve(out.size() + count);
    while (count > 0) {
        if (position_ >= data_.size()) {
            // The string runs on: the CONTINUE record starts with its own flag byte.
            if (!NextFragment() || data_.empty()) return false;
            // The width can change in mid-string: ten characters may come as four single bytes
            // here and six 16-bit units in the next record.
            highByte = (data_[0] & 0x01) != 0;
            position_ = 1;
            continue;
        }
        const std::size_t width = highByte ? 2 : 1;
        // Counts whole characters only: five bytes left at width 2 give n = 2.
        const std::size_t n = std::min(count, (data_.size() - position_) / width);
        if (n == 0) return false;  // half a UTF-16 unit before a record boundary
        const std::uint8_t* p = data_.data() + position_;
        const std::size_t start = out.size();
        out.resize(start + n);
        char16_t* dest = out.data() + start;
        if (highByte) {
            for (std::size_t i = 0; i < n; ++i) dest[i] = ReadU16(p + 2 * i);
        } else {
            for (std::size_t i = 0; i < n; ++i) dest[i] = p[i];  // Latin-1: the high byte is zero
        }
        position_ += n * width;
        count -= n;
    }
    return true;
}

bool BiffContinuedReader::UnicodeString(std::u16string& out, bool shortLength) {
    std::uint16_t count = 0;
    if (shortLength) {
        std::uint8_t c;
        if (!U8(c)) return false;
        count = c;
    } else if (!U16(count)) {
        return false;
    }
    std::uint8_t flags;
    if (!U8(flags)) return false;
    out.clear();
    if (!Chars(count, (flags & 0x01) != 0, out)) return false;
    // Done once the fragments are joined, so a surrogate pair split between two records is seen
    // whole and kept.
    ReplaceUnpairedSurrogates(out);
    return true;
}

bool BiffContinuedReader::RichExtendedString(std::u16string& out) {
    std::uint16_t count, runs = 0;
    std::uint8_t flags;
    std::uint32_t phoneticBytes = 0;
    if (!U16(count) || !U8(flags)) return false;
    // The optional fields must be read in this order, before the characters. One whose flag is
    // clear stays 0, which makes its Skip at the end do nothing.
    if ((flags & 0x08) && !U16(runs)) return false;           // fRichSt: cRun
    if ((flags & 0x04) && !U32(phoneticBytes)) return false;  // fExtSt: cbExtRst
    out.clear();
    if (!Chars(count, (flags & 0x01) != 0, out)) return false;
    ReplaceUnpairedSurrogates(out);
    // Formatting runs (4 bytes each) and ExtRst are not part of the text.
    return Skip(4u * runs) && Skip(phoneticBytes);
}

}  // namespace quillmere::workbook

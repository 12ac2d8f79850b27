#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "LittleEndian.h"

namespace quillmere::workbook {

// One BIFF record: its type, where its header starts in the stream, and its
// data (the bytes after the 4-byte header).
struct BiffRecord {
    std::uint16_t Id = 0;
    std::size_t Offset = 0;
    std::span<const std::uint8_t> Data;
};

// Walks the records of a BIFF stream (MS-XLS 2.1.4) from an offset, checking
// that every record fits in the stream. The stream's bytes must outlive it.
class BiffRecordIterator {
public:
    explicit BiffRecordIterator(std::span<const std::uint8_t> stream, std::size_t offset = 0)
        : stream_(stream), offset_(offset) {}

    // Reads the next record. False at the end of the stream with error empty,
    // or false with error set when a record runs past the end.
    bool Next(BiffRecord& record, std::string& error) {
        if (offset_ + 4 > stream_.size()) {
            if (offset_ < stream_.size()) {
                error = "record header at offset " + std::to_string(offset_) +
                        " cut off by the end of the stream";
                offset_ = stream_.size();
            }
            return false;
        }
        const std::uint8_t* p = stream_.data() + offset_;
        const std::size_t size = ReadU16(p + 2);
        if (offset_ + 4 + size > stream_.size()) {
            error = "record " + Describe(ReadU16(p), offset_) + " declares " + std::to_string(size) +
                    " bytes, past the end of the stream";
            offset_ = stream_.size();
            return false;
        }
        record.Id = ReadU16(p);
        record.Offset = offset_;
        record.Data = stream_.subspan(offset_ + 4, size);
        offset_ += 4 + size;
        return true;
    }

    // The type of the record that Next would read, or -1 at the end.
    int PeekId() const {
        if (offset_ + 4 > stream_.size()) return -1;
        return ReadU16(stream_.data() + offset_);
    }

    std::size_t Offset() const { return offset_; }

    // "0x00FC (SST) at offset 1234", for messages.
    static std::string Describe(std::uint16_t id, std::size_t offset);

private:
    std::span<const std::uint8_t> stream_;
    std::size_t offset_;
};

}  // namespace quillmere::workbook

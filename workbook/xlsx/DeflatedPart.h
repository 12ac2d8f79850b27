#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct zip_file;

namespace quillmere::workbook {

// The inflated bytes of a part stored with deflate (method 8, the only one
// spreadsheet programs write), inflated here from the part's compressed
// bytes with ISA-L's inflater, which takes a third of zlib's time. Checked
// as libzip checks what it inflates, and refused in libzip's words: data
// that is not deflate when it is met, a stream cut short or a CRC that
// differs from what the archive's directory declares at the end.
class DeflatedPart {
public:
    // Whether this build has the inflater; without it every part goes
    // through libzip.
    static bool Available();

    // compressed: the part opened for its compressed bytes
    // (ZIP_FL_COMPRESSED), owned by the caller and read through to its end.
    // crc as the directory declares it; hasCrc false when it does not.
    // input: room for the compressed bytes read at a time, inputSize bytes.
    DeflatedPart(zip_file* compressed, bool hasCrc, std::uint32_t crc, char* input, std::size_t inputSize);
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;

    // Like zip_fread: the bytes written to out, at most size; 0 once the
    // part has ended whole; -1 when it is damaged, Error() then saying how.
    std::int64_t Read(char* out, std::size_t size);
    const std::string& Error() const { return error_; }

private:
    struct State;

    std::int64_t Fail(int zipErrorCode, int detail);

    std::unique_ptr<State> state_;
    zip_file* compressed_;
    bool hasCrc_;
    std::uint32_t crc_;
    char* input_;
    std::size_t inputSize_;
    bool inputEnded_ = false;
    bool finished_ = false;
    std::string error_;
};

}  // namespace quillmere::workbook

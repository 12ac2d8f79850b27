#include "DeflatedPart.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

#if QUILLMERE_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace quillmere::workbook {

namespace {

// libzip's words for its error code and the system's or zlib's code.
std::string ZipErrorText(int code, int detail) {
    zip_error_t e;
    zip_error_init(&e);
    zip_error_set(&e, code, detail);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

}  // namespace

#if QUILLMERE_HAVE_ISAL

struct DeflatedPart::State {
    inflate_state Inflate;
};

bool DeflatedPart::Available() { return true; }

DeflatedPart::DeflatedPart(zip_file* compressed, bool hasCrc, std::uint32_t crc, char* input,
                           std::size_t inputSize)
    : state_(std::make_unique<State>()),
      compressed_(compressed),
      hasCrc_(hasCrc),
      crc_(crc),
      input_(input),
      inputSize_(std::min<std::size_t>(inputSize, std::numeric_limits<std::uint32_t>::max())) {
    isal_inflate_init(&state_->Inflate);
    // Raw deflate, as a zip entry holds it, with the CRC-32 of what comes out.
    state_->Inflate.crc_flag = ISAL_GZIP_NO_HDR;
}

std::int64_t DeflatedPart::Read(char* out, std::size_t size) {
    if (!error_.empty()) return -1;
    if (finished_) {
        // As libzip does at the end (of the stream, or of the compressed
        // bytes when they end first): every byte has been handed over, and
        // the read that would say so fails instead. The size is not checked.
        if (hasCrc_ && state_->Inflate.crc != crc_) return Fail(ZIP_ER_CRC, 0);
        return 0;
    }
    if (size == 0) return 0;
    inflate_state& s = state_->Inflate;
    const auto room =
        static_cast<std::uint32_t>(std::min<std::size_t>(size, std::numeric_limits<std::uint32_t>::max()));
    s.next_out = reinterpret_cast<std::uint8_t*>(out);
    s.avail_out = room;
    for (;;) {
        if (s.avail_in == 0 && !inputEnded_) {
            const zip_int64_t got = zip_fread(compressed_, input_, inputSize_);
            if (got < 0) {
                error_ = zip_file_strerror(compressed_);
                return -1;
            }
            inputEnded_ = got == 0;
            s.next_in = reinterpret_cast<std::uint8_t*>(input_);
            s.avail_in = static_cast<std::uint32_t>(got);
        }
        // Not deflate: zlib would say so, and libzip passes its words on.
        if (isal_inflate(&s) < 0) return Fail(ZIP_ER_ZLIB, Z_DATA_ERROR);
        const std::uint32_t written = room - s.avail_out;
        // No output though there was room, and no input left: the
        // compressed bytes end before the stream does.
        finished_ = s.block_state == ISAL_BLOCK_FINISH || (written == 0 && inputEnded_ && s.avail_in == 0);
        if (written > 0) return written;
        if (finished_) return Read(out, size);
    }
}

#else

struct DeflatedPart::State {};

bool DeflatedPart::Available() { return false; }

DeflatedPart::DeflatedPart(zip_file* compressed, bool hasCrc, std::uint32_t crc, char* input,
                           std::size_t inputSize)
    : compressed_(compressed), hasCrc_(hasCrc), crc_(crc), input_(input), inputSize_(inputSize) {}

std::int64_t DeflatedPart::Read(char*, std::size_t) { return Fail(ZIP_ER_COMPNOTSUPP, 0); }

#endif

DeflatedPart::~DeflatedPart() = default;

std::int64_t DeflatedPart::Fail(int zipErrorCode, int detail) {
    if (error_.empty()) error_ = ZipErrorText(zipErrorCode, detail);
    return -1;
}

}  // namespace quillmere::workbook

// libFuzzer target for the .xls reader: the compound file, the workbook
// globals and every sheet's records, from bytes in memory, with the promises
// every reader keeps (FuzzChecks). The first byte chooses a memory budget
// small enough to be reached or the real one; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "workbook/xls/XlsSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmere;
    if (size == 0) return 0;
    const std::size_t memoryLimit =
        (data[0] & 1) ? std::size_t{64} << 10 : workbook::MemoryBudget::kDefaultLimit;
    std::string error;
    auto source = workbook::OpenXlsSourceFromMemory(std::vector<std::uint8_t>(data + 1, data + size),
                                                    "fuzz.xls", error, memoryLimit);
    // BIFF8 sheets stop at row 65,536 and column IV.
    fuzz::CheckWorkbook(source.get(), error, {65536, 256});
    return 0;
}

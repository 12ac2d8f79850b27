#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/export/ZipPackageWriter.h"
#include "fixtures/FileBytes.h"
#include "fixtures/ZipArchiveFile.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// A part handed out in the pieces given, announcing the size it is told.
class PiecesPart final : public StreamedPart {
public:
    PiecesPart(std::vector<std::string> pieces, std::uint64_t size)
        : pieces_(std::move(pieces)), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    void Restart() override { next_ = 0; }
    bool Next(std::string& out) override {
        if (next_ == pieces_.size()) return false;
        out += pieces_[next_++];
        return true;
    }

private:
    std::vector<std::string> pieces_;
    std::uint64_t size_;
    std::size_t next_ = 0;
};

// Pieces of any size, empty ones and some larger than libzip's reads among
// them, arrive whole and in order. A part whose pieces do not come to the
// size it announced fails the archive rather than leave headers that were
// written for another size.
TEST(ZipPackageWriter, StreamedPartsArriveWholeOrFailTheArchive) {
    const test::FreshFolder folder("quillmere-zip-");
    const std::vector<std::string> pieces = {
        "<a>", "", std::string(100'000, 'x'), "<b/>", std::string(3, 'y'), "</a>"};
    std::string whole;
    for (const std::string& piece : pieces) whole += piece;
    const struct {
        long long SizeError;
        bool Written;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SizeError);
        const fs::path file = folder.Path() / ("out" + std::to_string(c.SizeError) + ".zip");
        PiecesPart part(pieces, whole.size() + c.SizeError);
        ZipPackageWriter zip(file);
        ASSERT_TRUE(zip.AddText("first.xml", "<first/>"));
        ASSERT_TRUE(zip.AddStreamed("dir/part.xml", part));
        EXPECT_EQ(zip.Close(), c.Written);
        EXPECT_EQ(zip.Error().empty(), c.Written) << zip.Error();
        EXPECT_EQ(fs::exists(file), c.Written);
        if (!c.Written) continue;
        test::ZipEntries entries;
        ASSERT_TRUE(test::EditZipEntries(file.string(), "", [&entries](std::string& content) {
            entries.emplace_back("", content);
            return false;
        }));
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].second, "<first/>");
        EXPECT_EQ(entries[1].second, whole);
    }
}

}  // namespace
}  // namespace quillmere

#include "SharedStrings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "ParsePart.h"
#include "PlainMarkup.h"
#include "XlsxLimits.h"
#include "XlsxText.h"
#include "XmlHandler.h"
#include "ZipArchive.h"

namespace quillmere::workbook {

namespace {

class SharedStringsHandler : public XmlHandler {
public:
    static constexpr int kItemDepth = 2;  // si, t

    SharedStringsHandler(StringTable& strings, MemoryBudget& budget, std::uint64_t partSize)
        : strings_(strings), budget_(budget), partSize_(partSize) {
        MarkupDepth = kItemDepth;
    }

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        if (SameName(name, "sst")) {
            MakeRoom(attributes.Get("uniqueCount"));
        } else if (SameName(name, "si")) {
            StartItem();
        } else if (SameName(name, "rPh")) {
            ++phonetic_;
        } else if (SameName(name, "t") && inItem_ && phonetic_ == 0) {
            inText_ = true;
        }
    }

    void EndElement(std::string_view name) override {
        if (SameName(name, "t")) {
            inText_ = false;
        } else if (SameName(name, "rPh")) {
            if (phonetic_ > 0) --phonetic_;
        } else if (SameName(name, "si") && inItem_) {
            EndItem(text_);
        }
    }

    void Text(std::string_view text) override {
        if (!inText_) return;
        if (!budget_.MakeRoom(text_, text.size())) return Fail(budget_.Refusal());
        text_.append(text);
        if (text_.size() > kMaxTextUnits) Fail("shared string beyond the reader's text bound");
    }

    // The plain items at the start of markup, read as their events would
    // be: the start tag, the text, the end tag, each failing in its place.
    std::size_t TakeMarkup(std::string_view markup) override {
        std::size_t taken = 0;
        PlainItem item;
        while (ReadPlainItem(markup.substr(taken), item)) {
            StartItem();
            std::string_view text = item.Text;
            // A text the reused buffer has room for is read where it
            // stands: the copy would neither take nor be refused memory.
            if (text.size() > text_.capacity()) {
                MarkupAt = item.TextAt;
                inText_ = true;
                Text(text);
                inText_ = false;
                text = text_;
            }
            MarkupAt = item.EndAt;
            if (!Failed()) EndItem(text);
            MarkupAt = nullptr;
            if (Failed()) break;
            taken += item.Length;
        }
        return taken;
    }

private:
    void StartItem() {
        inItem_ = true;
        MarkupDepth = 0;
        phonetic_ = 0;
        text_.clear();
    }

    // text: the item's text, as read.
    void EndItem(std::string_view text) {
        inItem_ = false;
        MarkupDepth = kItemDepth;
        if (strings_.size() >= kMaxSharedStrings) {
            Fail("more than " + std::to_string(kMaxSharedStrings) + " shared strings");
            return;
        }
        // Decoded straight into the table, no string of its own.
        if (!strings_.MakeRoom(text.size(), budget_)) return Fail(budget_.Refusal());
        AppendXstringText(text, strings_.Pending());
        strings_.EndText();
        if (strings_.Units() > kMaxTextUnits) Fail("shared strings beyond the reader's text bound");
    }

    // Room for the whole table before the first text, instead of growing
    // (and copying) it step by step. A byte of the part never makes more
    // than one unit of text, and an item takes at least five bytes ("<si/>").
    // The declared count and size are only hints: the room is bounded by
    // what the part could hold and by a part of the budget, and a table
    // larger than that grows as before.
    void MakeRoom(std::string_view uniqueCount) {
        std::uint64_t texts = 0;
        const auto [end, ec] =
            std::from_chars(uniqueCount.data(), uniqueCount.data() + uniqueCount.size(), texts);
        if (ec != std::errc() || end != uniqueCount.data() + uniqueCount.size()) texts = 0;
        const std::uint64_t affordable = budget_.Left() / 4;
        const std::uint64_t units =
            std::min({partSize_, affordable / sizeof(char16_t), std::uint64_t{kMaxTextUnits}});
        texts = std::min(
            {texts, partSize_ / 5, affordable / 4 / sizeof(std::size_t), std::uint64_t{kMaxSharedStrings}});
        strings_.Reserve(static_cast<std::size_t>(texts), static_cast<std::size_t>(units), budget_);
    }

    StringTable& strings_;
    MemoryBudget& budget_;
    std::uint64_t partSize_;  // as the archive declares it
    std::string text_;
    int phonetic_ = 0;
    bool inItem_ = false;
    bool inText_ = false;
};

}  // namespace

bool ReadSharedStrings(const ZipArchive& archive, const std::string& partName, StringTable& strings,
                       std::string& error, MemoryBudget& budget, XmlReader reader) {
    strings.clear();
    SharedStringsHandler handler(strings, budget, archive.DeclaredSize(partName));
    if (!ParsePart(archive, partName, handler, error, reader)) return false;
    // Kept as long as the workbook is open: room reserved beyond the texts
    // goes back, to the system and to the budget.
    const std::size_t held = strings.Capacity();
    strings.ShrinkToFit();
    budget.Give(held - std::min(held, strings.Capacity()));
    return true;
}

}  // namespace quillmere::workbook

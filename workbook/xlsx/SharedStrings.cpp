#include "SharedStrings.h"

#include "ParsePart.h"
#include "XlsxLimits.h"
#include "XlsxText.h"
#include "XmlHandler.h"

namespace quillmere::workbook {

namespace {

class SharedStringsHandler : public XmlHandler {
public:
    SharedStringsHandler(StringTable& strings, MemoryBudget& budget) : strings_(strings), budget_(budget) {}

    void StartElement(std::string_view name, const XmlAttributes&) override {
        if (SameName(name, "si")) {
            inItem_ = true;
            phonetic_ = 0;
            text_.clear();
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
            inItem_ = false;
            if (strings_.size() >= kMaxSharedStrings) {
                Fail("more than " + std::to_string(kMaxSharedStrings) + " shared strings");
                return;
            }
            // Decoded straight into the table, no string of its own.
            if (!strings_.MakeRoom(text_.size(), budget_)) return Fail(budget_.Refusal());
            AppendXstringText(text_, strings_.Pending());
            strings_.EndText();
            if (strings_.Units() > kMaxTextUnits) Fail("shared strings beyond the reader's text bound");
        }
    }

    void Text(std::string_view text) override {
        if (!inText_) return;
        if (!budget_.MakeRoom(text_, text.size())) return Fail(budget_.Refusal());
        text_.append(text);
        if (text_.size() > kMaxTextUnits) Fail("shared string beyond the reader's text bound");
    }

private:
    StringTable& strings_;
    MemoryBudget& budget_;
    std::string text_;
    int phonetic_ = 0;
    bool inItem_ = false;
    bool inText_ = false;
};

}  // namespace

bool ReadSharedStrings(const ZipArchive& archive, const std::string& partName, StringTable& strings,
                       std::string& error, MemoryBudget& budget) {
    strings.clear();
    SharedStringsHandler handler(strings, budget);
    if (!ParsePart(archive, partName, handler, error, XmlReader::Scanner)) return false;
    strings.ShrinkToFit();  // kept as long as the workbook is open
    return true;
}

}  // namespace quillmere::workbook

/*
 * Turns the styles part into a table with one number kind per xf of cellXfs, in document order, so
 * that a cell's style index finds its kind directly. ReadStyles feeds the part to StylesHandler,
 * which gathers format codes and format ids separately as elements arrive. Finish joins the two
 * once the parse has succeeded.
 */
#include "Styles.h"

#include <charconv>
#include <unordered_map>

#include "ParsePart.h"
#include "XlsxLimits.h"
#include "XmlHandler.h"
#include "unicode/Utf8.h"
#include "workbook/sheet/NumberFormat.h"

namespace quillmere::workbook {

namespace {

// The whole text must be one decimal number: "14" gives 14, while "14a", an empty text or a number
// too large for int gives -1.
int FormatId(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

class StylesHandler : public XmlHandler {
public:
    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "numFmts") {
            inFormats_ = true;
        } else if (name == "cellXfs") {
            // xf also stands in cellStyleXfs; taking those entries too would shift the style
            // indexes.
            inCellStyles_ = true;
        } else if (name == "numFmt" && inFormats_) {
            if (customKinds_.size() >= kMaxNumberFormats) return Fail("too many number formats");
            std::u16string code;
            AppendUtf16FromUtf8(attributes.Get("formatCode"), code);
            customKinds_[FormatId(attributes.Get("numFmtId"))] = ClassifyFormatCode(code);
        } else if (name == "xf" && inCellStyles_) {
            if (cellFormatIds_.size() >= kMaxNumberFormats) return Fail("too many cell styles");
            bool found = false;
            const std::string_view id = attributes.Get("numFmtId", &found);
            // An xf without numFmtId still takes its place, with format 0; skipping it would shift
            // the styles after it.
            cellFormatIds_.push_back(found ? FormatId(id) : 0);
        }
    }

    void EndElement(std::string_view name) override {
        if (name == "numFmts") inFormats_ = false;
        if (name == "cellXfs") inCellStyles_ = false;
    }

    // A custom code given for an id wins over the built-in meaning of it:
    // writers spell out the locale-dependent built-ins (27-36, 50-58) too.
    void Finish(Styles& styles) const {
        std::vector<FormatKind>& kinds = styles.Kinds();
        kinds.clear();
        kinds.reserve(cellFormatIds_.size());
        for (int id : cellFormatIds_) {
            const auto custom = customKinds_.find(id);
            kinds.push_back(custom != customKinds_.end() ? custom->second : ClassifyBuiltinFormat(id));
        }
    }

private:
    std::unordered_map<int, FormatKind> customKinds_;
    std::vector<int> cellFormatIds_;
    bool inFormats_ = false;
    bool inCellStyles_ = false;
};

}  // namespace

bool ReadStyles(const ZipArchive& archive, const std::string& partName, Styles& styles, std::string& error) {
    StylesHandler handler;
    if (!ParsePart(archive, partName, handler, error)) return false;
    // Reached only after a complete parse, so a failed one leaves the caller's table as it was.
    handler.Finish(styles);
    return true;
}

}  // namespace quillmere::workbook

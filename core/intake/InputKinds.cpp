/*
 * Keeps one constant table of the ways a file can come in and looks it up by role or by stored
 * name. Extensions come from workbook::kFileExtensions, and Takes decides for each whether a kind
 * admits it, so the name check, the dialog filters and the refusal text agree. AcceptFileName
 * alone talks to the front end.
 */
#include "InputKinds.h"

#include "unicode/Utf8.h"

namespace quillmere {

namespace {

using workbook::FileKind;

// Values follow the field order of InputKind, so the two booleans are TakesText and
// TextAsLikelyAsWorkbooks. InputKindOf falls back to the first entry, so moving the roster from
// there changes that fallback.
constexpr InputKind kInputKinds[] = {
    {WorkbookRole::Roster, true, false, u"", "roster"},
    // Excel saves a forms export's answers on the sheet "Form1"; without it,
    // the active sheet would be merged.
    {WorkbookRole::Responses, false, false, u"Form1", "responses"},
    {WorkbookRole::AnyLayoutResponses, true, true, u"", "anyLayoutResponses"},
    {WorkbookRole::Session, true, false, u"", "session"},
};

bool Takes(const InputKind& kind, FileKind fileKind) {
    return fileKind == FileKind::Workbook || kind.TakesText;
}

FileFilter FilterOf(const InputKind& kind, bool workbooks, bool text) {
    FileFilter filter;
    if (workbooks) filter.Label = "Excel";
    if (text) filter.Label += workbooks ? ", CSV" : "CSV";
    for (const workbook::FileExtension& known : workbook::kFileExtensions) {
        const bool wanted = known.Kind == FileKind::Workbook ? workbooks : text;
        // A text extension must also pass Takes, so asking for text on a kind without TakesText
        // adds none.
        if (wanted && Takes(kind, known.Kind)) filter.Extensions.push_back(known.Extension);
    }
    return filter;
}

}  // namespace

const InputKind& InputKindOf(WorkbookRole role) {
    for (const InputKind& kind : kInputKinds)
        if (kind.Role == role) return kind;
    return kInputKinds[0];
}

const InputKind* InputKindStoredAs(std::string_view name) {
    for (const InputKind& kind : kInputKinds)
        if (kind.StoredName == name) return &kind;
    return nullptr;
}

bool TakesFileName(const InputKind& kind, const std::filesystem::path& path) {
    const workbook::FileExtension* known = workbook::FindFileExtension(path);
    return known && Takes(kind, known->Kind);
}

std::string TakenExtensionsText(const InputKind& kind, std::string_view separator,
                                std::string_view lastSeparator) {
    std::vector<std::string_view> taken;
    for (const workbook::FileExtension& known : workbook::kFileExtensions)
        if (Takes(kind, known.Kind)) taken.push_back(known.Extension);
    std::string text;
    for (size_t i = 0; i < taken.size(); ++i) {
        // With three extensions, i = 1 puts separator before the second and i = 2 puts
        // lastSeparator before the third; a single extension gets neither.
        if (i > 0) text += i + 1 == taken.size() ? lastSeparator : separator;
        text += taken[i];
    }
    return text;
}

std::vector<FileFilter> FileFiltersOf(const InputKind& kind) {
    if (!kind.TakesText) return {FilterOf(kind, true, false)};
    std::vector<FileFilter> filters;
    // The combined choice has to be pushed first, since the dialog starts on the first filter;
    // without it the dialog starts on workbooks alone.
    if (kind.TextAsLikelyAsWorkbooks) filters.push_back(FilterOf(kind, true, true));
    filters.push_back(FilterOf(kind, true, false));
    filters.push_back(FilterOf(kind, false, true));
    return filters;
}

bool AcceptFileName(const std::filesystem::path& path, const InputKind& kind, TallyFrontEnd& frontEnd) {
    if (TakesFileName(kind, path)) return true;
    frontEnd.ShowMessage(MessageText(Message::ChooseWorkbook, frontEnd.MessageLanguage()));
    return false;
}

Text RefusedNameText(const InputKind& kind, Language language) {
    return UnsupportedExtensionText(Utf16FromUtf8(TakenExtensionsText(kind)), language);
}

}  // namespace quillmere

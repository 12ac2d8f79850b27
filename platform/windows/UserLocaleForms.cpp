#include <windows.h>

#include "LocaleFormsOf.h"

namespace quillmere::platform {

namespace {

std::u16string Info(const wchar_t* localeName, LCTYPE type) {
    const int size = GetLocaleInfoEx(localeName, type, nullptr, 0);  // with the closing null
    if (size <= 1) return {};
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    if (GetLocaleInfoEx(localeName, type, text.data(), size) != size) return {};
    text.resize(static_cast<std::size_t>(size - 1));
    return std::u16string(text.begin(), text.end());  // wchar_t is UTF-16 on Windows
}

}  // namespace

LocaleForms LocaleFormsOf(const wchar_t* localeName) {
    LocaleForms forms;
    forms.DecimalSeparator = Info(localeName, LOCALE_SDECIMAL);
    forms.ShortDate = Info(localeName, LOCALE_SSHORTDATE);
    forms.LongTime = Info(localeName, LOCALE_STIMEFORMAT);  // the time with seconds
    forms.AmDesignator = Info(localeName, LOCALE_S1159);
    forms.PmDesignator = Info(localeName, LOCALE_S2359);
    return forms;
}

std::optional<LocaleForms> UserLocaleForms() { return LocaleFormsOf(LOCALE_NAME_USER_DEFAULT); }

}  // namespace quillmere::platform

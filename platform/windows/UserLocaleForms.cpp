#include <windows.h>

#include "LocaleFormsOf.h"

namespace quillmere::platform {

namespace {

// Sets form to the locale's answer for type; an empty or missing answer
// leaves it as it is.
void SetFromInfo(std::u16string& form, const wchar_t* localeName, LCTYPE type) {
    const int size = GetLocaleInfoEx(localeName, type, nullptr, 0);  // with the closing null
    if (size <= 1) return;
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    if (GetLocaleInfoEx(localeName, type, text.data(), size) != size) return;
    text.resize(static_cast<std::size_t>(size - 1));
    form.assign(text.begin(), text.end());  // wchar_t is UTF-16 on Windows
}

}  // namespace

LocaleForms LocaleFormsOf(const wchar_t* localeName) {
    LocaleForms forms;
    SetFromInfo(forms.DecimalSeparator, localeName, LOCALE_SDECIMAL);
    SetFromInfo(forms.ShortDate, localeName, LOCALE_SSHORTDATE);
    SetFromInfo(forms.LongTime, localeName, LOCALE_STIMEFORMAT);  // the time with seconds
    SetFromInfo(forms.AmDesignator, localeName, LOCALE_S1159);
    SetFromInfo(forms.PmDesignator, localeName, LOCALE_S2359);
    return forms;
}

std::optional<LocaleForms> UserLocaleForms() { return LocaleFormsOf(LOCALE_NAME_USER_DEFAULT); }

}  // namespace quillmere::platform

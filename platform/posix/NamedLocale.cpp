/*
 * Reads a named locale's forms through a temporary locale object, so the locale the program itself
 * runs under is never switched. Each query loads just the category it needs, copies the strings
 * out and then frees the object.
 */
#include "platform/NamedLocale.h"

#include <langinfo.h>
#include <locale.h>

namespace quillmere::platform {

namespace {

// A locale of the C library for one category mask, freed on the way out.
class ScopedLocale {
public:
    // newlocale answers a null locale_t for a name the system lacks; the bool operator reports
    // that, and it must be checked before Info.
    ScopedLocale(int mask, const std::string& name) : locale_(newlocale(mask, name.c_str(), locale_t{})) {}
    ~ScopedLocale() {
        if (locale_) freelocale(locale_);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    explicit operator bool() const { return locale_ != locale_t{}; }
    // Copied into a string because the C library's pointer may not outlive freelocale.
    std::string Info(nl_item item) const { return nl_langinfo_l(item, locale_); }

private:
    locale_t locale_;
};

}  // namespace

std::optional<std::string> RadixOfLocale(const std::string& numericLocale) {
    const ScopedLocale locale(LC_NUMERIC_MASK, numericLocale);
    if (!locale) return std::nullopt;
    return locale.Info(RADIXCHAR);
}

std::optional<TimeFormats> TimeFormatsOfLocale(const std::string& timeLocale) {
    const ScopedLocale locale(LC_TIME_MASK, timeLocale);
    if (!locale) return std::nullopt;
    return TimeFormats{locale.Info(D_FMT), locale.Info(T_FMT), locale.Info(T_FMT_AMPM), locale.Info(AM_STR),
                       locale.Info(PM_STR)};
}

}  // namespace quillmere::platform

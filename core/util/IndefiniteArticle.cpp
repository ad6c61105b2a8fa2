/*
 * Picks "a" or "an" from how the start of the value sounds. Leading brackets, spaces and dollar
 * signs are skipped; then a digit leads to a test of the number's first spoken group, and other
 * text to a test of its first letters.
 */
#include "core/util/IndefiniteArticle.h"

#include "core/util/TextUtils.h"

#include <string>

namespace {

bool isDecimalDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

CString indefiniteArticleFor(const CString& value)
{
    const std::string text(value.data(), static_cast<size_t>(value.GetLength()));
    size_t at = 0;
    while (at < text.size() && (text[at] == '[' || text[at] == ' ' || text[at] == '$'))
        ++at;
    if (at < text.size() && isDecimalDigit(text[at])) {
        // Only the first word counts, and it is said for the leading group of thousands:
        // 18,500 and 18500 are "eighteen thousand ...", 185,000 is "one hundred ...".
        std::string digits;
        for (size_t i = at; i < text.size() && (isDecimalDigit(text[i]) || text[i] == ','); ++i) {
            if (text[i] != ',')
                digits += text[i];
        }
        // The group holds one to three digits: 18500 has five, (5 - 1) % 3 + 1 = 2, so "18" gives
        // "an"; 185000 gives "185" and "a".
        const std::string leading = digits.substr(0, (digits.size() - 1) % 3 + 1);
        const bool vowelSound = leading[0] == '8' || leading == "11" || leading == "18";
        return CString(vowelSound ? "an" : "a");
    }
    const CString rest(text.c_str() + at);
    const auto opensWith = [&](const char* start) { return hasPrefix(rest, CString(start), false); };
    // "one" and "once" start with a w sound, so they are taken out of the words with o.
    const bool vowelLetter
        = opensWith("a") || opensWith("e") || opensWith("i") || (opensWith("o") && !opensWith("one") && !opensWith("once"));
    return CString(vowelLetter ? "an" : "a");
}

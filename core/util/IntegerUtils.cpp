/*
 * Whole-number arithmetic and the spelling of numbers in English words. The arithmetic works in 64
 * bits where an int could overflow, and several functions return a marker value when the result
 * does not fit. For words, numberToWords splits the text at the decimal point, has wholeWords
 * spell each side and takes the name of the last decimal place from placeValueWord.
 */
#include "core/util/IntegerUtils.h"

#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"

#include <QtCore/QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

namespace {

const char* const kOnes[] = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" };
const char* const kTeens[]
    = { "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen" };
// Indexed by the tens digit. The first two entries stay empty because leading zeros are stripped
// and 10 to 19 come from kTeens.
const char* const kTens[] = { "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety" };
const char* const kScales[] = { "thousand", "million", "billion", "trillion", "zillion" };
// The index is the power of ten, so entry 2 is "hundred"; placeValueWord derives the decimal
// places from the same entries.
const char* const kPlaces[] = { "one", "ten", "hundred", "thousand", "ten thousand", "hundred thousand", "million",
    "ten million", "hundred million", "billion", "ten billion", "hundred billion", "trillion", "ten trillion",
    "hundred trillion" };

// Words of a whole number given as digits; anything else is dropped first.
std::string wholeWords(const std::string& text)
{
    std::string digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9')
            digits += ch;
    }
    // Text without digits and text of zeros alone both end here as "zero".
    const size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return "zero";
    digits.erase(0, firstNonZero);

    if (digits.size() == 1)
        return kOnes[digits[0] - '0'];
    if (digits.size() == 2) {
        const int tens = digits[0] - '0';
        const int ones = digits[1] - '0';
        if (tens == 1)
            return kTeens[ones];
        if (ones == 0)
            return kTens[tens];
        return std::string(kTens[tens]) + "-" + kOnes[ones];
    }
    if (digits.size() == 3) {
        std::string words = std::string(kOnes[digits[0] - '0']) + " hundred";
        // The recursive call strips the zero inside: "305" passes on "05", which becomes "five".
        if (digits.compare(1, 2, "00") != 0) {
            words += ' ';
            words += wholeWords(digits.substr(1));
        }
        return words;
    }

    // Pads on the left to full groups of three: "12345" becomes "012345", read as "012" and "345".
    digits.insert(0, (3 - digits.size() % 3) % 3, '0');
    const size_t groups = digits.size() / 3;
    std::string words;
    // Groups are taken from the right, so each new part goes in front of the words so far. An
    // all-zero group adds neither words nor a scale: 1000005 gives "one million, five".
    for (size_t g = 1; g <= groups; ++g) {
        const std::string group = digits.substr(digits.size() - 3 * g, 3);
        if (group == "000")
            continue;
        std::string part = wholeWords(group);
        if (g >= 2)
            part += std::string(" ") + (g - 2 < std::size(kScales) ? kScales[g - 2] : "TOO BIG");
        words = words.empty() ? part : part + ", " + words;
    }
    return words;
}

} // namespace

int gcd(int a, int b)
{
    if (a == 0 || b == 0)
        return 1;
    // Widened before taking the absolute value, since that of INT_MIN does not fit an int.
    qint64 x = qAbs<qint64>(a);
    qint64 y = qAbs<qint64>(b);
    while (y != 0) {
        const qint64 t = x % y;
        x = y;
        y = t;
    }
    return x > INT_MAX ? (1 << 30) : static_cast<int>(x);
}

int lcm(int a, int b)
{
    if (a == 0 || b == 0)
        return 0;
    const qint64 g = gcd(a, b);
    // Dividing b first keeps the product within 64 bits: for 4 and 6, g is 2 and the result 4 * 3
    // = 12.
    const qint64 m = qAbs<qint64>(static_cast<qint64>(a) * (static_cast<qint64>(b) / g));
    return m > INT_MAX ? -1 : static_cast<int>(m);
}

bool isPrime(int n)
{
    // Bits of the primes below 30.
    constexpr quint32 kSmallPrimes = 545925292u;
    // Must precede the divisions below, which would reject 3 to 23 as multiples of themselves. The
    // range test also keeps the shift below 32. 1 is not in the mask; it passes the divisions and
    // returns true at the 840 test.
    if (n >= 0 && n <= 29 && ((kSmallPrimes >> n) & 1u))
        return true;
    if (n % 2 == 0)
        return false;
    for (int p : { 3, 5, 7, 11, 13, 17, 19, 23 }) {
        if (n % p == 0)
            return false;
    }
    // Every composite up to 840 has a factor below 29.
    if (n <= 840)
        return true;
    const int limit = toInt32(std::sqrt(static_cast<double>(n)));
    // Starts at 29 because smaller prime factors are already ruled out; 841 = 29 * 29 is the first
    // composite that gets this far.
    for (int i = 29; i <= limit; i += 2) {
        if (n % i == 0)
            return false;
    }
    return true;
}

int nextPrime(int n)
{
    // Keeps the search from starting at 1, which isPrime accepts.
    if (n < 2)
        return 2;
    if (n == 2)
        return 3;
    if (n == 3)
        return 5;
    if (n == 5)
        return 7;
    // Tries odd candidates only. The 64-bit counter lets the step past INT_MAX end the loop
    // instead of overflowing.
    for (qint64 c = (n % 2 == 0) ? qint64(n) + 1 : qint64(n) + 2; c <= INT_MAX; c += 2) {
        if (isPrime(static_cast<int>(c)))
            return static_cast<int>(c);
    }
    return -1;
}

int binomial(int n, int k)
{
    if (n <= 0 || k < 0 || k > n)
        return 0;
    if (k == 0 || k == n)
        return 1;
    // C(n, k) equals C(n, n - k), so the smaller of the two needs fewer steps.
    const int m = std::min(k, n - k);
    qint64 r = n;
    for (int i = 2; i <= m; ++i) {
        const qint64 t = r * (n - i + 1);
        // Tested before the division, so 50000 over 2 gives 0: the product 2499950000 is too large
        // although its half would fit.
        if (t > INT_MAX)
            return 0;
        // The division is exact, because r becomes C(n, i) after each step: for 5 over 2, 5 * 4 /
        // 2 = 10.
        r = t / i;
    }
    return static_cast<int>(r);
}

int permutations(int n, int k)
{
    if (n <= 0 || k < 0 || k > n)
        return 0;
    if (k == 0)
        return 1;
    qint64 r = n;
    for (int i = 1; i < k; ++i) {
        r *= n - i;
        // Checked after each factor, so r is within int range before the next multiplication and
        // cannot overflow 64 bits.
        if (r > INT_MAX)
            return 0;
    }
    return static_cast<int>(r);
}

unsigned powMod(unsigned base, unsigned exponent, unsigned modulus)
{
    if (modulus == 0)
        return 0;
    quint64 b = base % modulus;
    if (b < 2)
        return static_cast<unsigned>(b);
    quint64 result = 1;
    // Squares b once per exponent bit and multiplies it in where the bit is set. For 3^5 mod 7, b
    // runs 3, 2, 4 and the result is 3 * 4 % 7 = 5.
    while (exponent != 0) {
        if (exponent & 1u)
            result = result * b % modulus;
        b = b * b % modulus;
        exponent >>= 1;
    }
    return static_cast<unsigned>(result);
}

int rotateRight32(int value, unsigned shift)
{
    const quint32 v = static_cast<quint32>(value);
    const unsigned s = shift & 31u;
    // Without this exit the left shift below would be by 32, which is undefined for a 32-bit
    // value.
    if (s == 0)
        return value;
    return static_cast<int>((v >> s) | (v << (32 - s)));
}

CString placeValueWord(int exponent, bool plural)
{
    // Widened so that negating INT_MIN is defined.
    const qint64 e = exponent;
    std::string word;
    if (e < 0) {
        const qint64 positive = -e;
        word = positive <= 14 ? kPlaces[positive] : "Error 644p";
        for (char& ch : word) {
            if (ch == ' ')
                ch = '-';
        }
        word += "th";
    } else if (e <= 14) {
        word = kPlaces[e];
    } else {
        return CString("Error 644p");
    }
    if (plural)
        word += 's';
    return CString(word.c_str());
}

CString numberToWords(const CString& text)
{
    const std::string s(text.data(), static_cast<size_t>(text.GetLength()));
    const size_t point = s.find('.');
    if (point == std::string::npos) {
        std::string whole;
        for (char ch : s) {
            if (ch != ',' && ch != ' ')
                whole += ch;
        }
        return CString(wholeWords(whole).c_str());
    }

    const std::string fraction = s.substr(point + 1);
    const std::string fractionWords = wholeWords(fraction);
    // The count of fraction digits names the place, trailing zeros included: "12.75" has two,
    // hence "hundredths", and "0.50" reads "fifty hundredths".
    CString place = placeValueWord(-static_cast<int>(std::min<size_t>(fraction.size(), INT_MAX)), true);
    // Drops the plural s, so "0.01" reads "one hundredth".
    if (fractionWords == "one")
        place = place.Left(place.GetLength() - 1);
    std::string result;
    if (point == 0 || s[0] == '0')
        result = fractionWords + " " + place.data();
    else
        result = wholeWords(s.substr(0, point)) + " and " + fractionWords + " " + place.data();
    return CString(result.c_str());
}

CString integerTextMaybeWords(int n, int percent)
{
    const std::string digits = std::to_string(n);
    CString text(digits.c_str());
    // With percent 25, a remainder of 24 gives words and 25 gives digits.
    if (zvRand() % 100 < percent)
        return numberToWords(text);
    return text;
}

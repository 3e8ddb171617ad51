#pragma once
// Numbers live as field text in the user's notation. These routines turn such
// text into numbers, into the locale-free form of design files, and numbers
// back into text with the program's decimal separator.

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <string_view>

class Platform;

// A text as one byte a character, "?" for those beyond Latin-1, ending in a 0
// byte: number texts are checked and read with the C library's routines,
// which stay fast even on the longest text a field or a file may hold.
class Latin1Text {
  public:
    explicit Latin1Text(QStringView text);
    Latin1Text(const Latin1Text&) = delete;
    Latin1Text& operator=(const Latin1Text&) = delete;

    std::string_view view() const { return {data_, size_}; }
    const char* data() const { return data_; }
    char* data() { return data_; }

  private:
    char small_[512];
    std::unique_ptr<char[]> large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

// The user's decimal separator: the locale setting, then the system's legacy
// locale file, then "." with a warning.
QString FindDecimalSeparator(Platform& platform);

// Any text to a number; never fails on bad text. An overflow is reported
// through the platform (when given) and gives 0.
double nfnCleanDecimalString(const QString& text, Platform* platform = nullptr);

// Every character equal to the separator becomes ".".
QString sfnFullStopDecimalString(const QString& text, const QString& separator);

// Leading whole number with "." as the point, the way spoke counts are read.
double LeadingNumber(QStringView text);

// True when text is a plain number in the user's notation (optional sign,
// digits, at most one separator).
bool IsNumericText(const QString& text, const QString& separator);

// Plain conversion: up to 15 significant digits, no trailing zeros, no exponent.
QString FormatPlain(double value, const QString& separator);
// The same for single-precision values: up to 7 significant digits.
QString FormatSingle(float value, const QString& separator);
// Fixed patterns: "0", "0.0" ... "0.0000000", and "#" for optional decimals
// ("0.#" keeps its point when the value is whole: "3.").
QString FormatPattern(double value, const QString& pattern, const QString& separator);
// The same with a "+" before a value that shows above zero ("+5.0"); zero and below as they are.
QString FormatSignedPattern(double value, const QString& pattern, const QString& separator);

// Rounds to the nearest whole number, halves to even.
long long RoundHalfEven(double value);

// The number conversions bound to the program's separator and platform.
class NumberText {
  public:
    NumberText() = default;
    NumberText(QString separator, Platform* platform) : sep_(std::move(separator)), platform_(platform) {}

    const QString& separator() const { return sep_; }
    double clean(const QString& text) const { return nfnCleanDecimalString(text, platform_); }
    QString fullStop(const QString& text) const { return sfnFullStopDecimalString(text, sep_); }
    bool isNumeric(const QString& text) const { return IsNumericText(text, sep_); }
    // A number in the user's own notation, read in that notation; nothing for
    // empty or other text (only pasted text gets that far).
    std::optional<double> userNumber(const QString& text) const;
    QString plain(double value) const { return FormatPlain(value, sep_); }
    QString single(float value) const { return FormatSingle(value, sep_); }
    QString pattern(double value, const QString& pattern) const {
        return FormatPattern(value, pattern, sep_);
    }
    QString signedPattern(double value, const QString& pattern) const {
        return FormatSignedPattern(value, pattern, sep_);
    }

  private:
    QString sep_ = QStringLiteral(".");
    Platform* platform_ = nullptr;
};

// The errors that end an operation and reach the program's standard error handler.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// A failed open, read, write or close, or a count in a league file that is not a number.
// The code is the one of the message table (2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 100 "Read beyond end of file",
// 101 "Disk full", 106 "Invalid numeric input"); any other code reads "I/O error <code>".
class InOutError : public std::runtime_error {
public:
    explicit InOutError(int code);
    // Maps an operating-system error number onto the table. Numbers with no entry of their own
    // keep their value and read "I/O error <errno>".
    static InOutError FromErrno(int err);
    static std::string MessageFor(int code);
    int code() const { return code_; }

protected:
    InOutError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

private:
    int code_;
};

// A file far larger than any file of ours, refused before it is read. It is refused as access
// is (code 5), but says why: "File too large: over 64 MB".
class FileTooLargeError : public InOutError {
public:
    explicit FileTooLargeError(long long limitBytes);
};

inline constexpr int kInvalidNumericInput = 106;

// A score character that is not a decimal digit: "'x' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A league file that promises more than a league can hold. The program words the message.
class LeagueLimitError : public std::runtime_error {
public:
    enum class Kind { TooManyPlayers, TooManyGames };
    LeagueLimitError(Kind kind, long long count);
    Kind kind() const { return kind_; }
    long long count() const { return count_; }

private:
    Kind kind_;
    long long count_;
};

// The standard error handler's rule: a full stop is added when the message's last byte sorts
// after the full stop (letters and digits do).
std::string WithFullStop(std::string message);

}  // namespace velmora

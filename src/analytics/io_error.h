#pragma once

#include <stdexcept>
#include <string>

namespace analytics {

/// What kind of file problem an IoError is; the tracker logs some kinds and also reports others.
enum class IoErrorKind { AccessDenied, DirectoryNotFound, FileNotFound, Other };

/// A failed file operation on the event folder. The message names the file and the reason,
/// never the file's content.
class IoError : public std::runtime_error {
public:
    IoError(IoErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    IoErrorKind Kind() const { return kind_; }

private:
    IoErrorKind kind_;
};

}  // namespace analytics

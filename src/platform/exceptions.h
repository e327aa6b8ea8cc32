#pragma once
// Exception classes of the platform layer. Every error the system raises derives from Exception,
// which carries the message text the user sees.

#include <stdexcept>
#include <string>

namespace tarvane {

// Base of every error raised by the system; the message is shown to the user as it stands.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& AMessage) : std::runtime_error(AMessage) {}
    std::string Message() const { return what(); }
};

// A value could not be converted to the requested type.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An argument was missing or out of its allowed range.
class EArgumentError : public Exception {
public:
    using Exception::Exception;
};

// An index into a list lay outside the list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An object could not be assigned from another of an unsuitable class.
class EAssignError : public Exception {
public:
    using Exception::Exception;
};

// A key was added to a dictionary that already holds it.
class EDuplicateKeyError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, created, read, written or replaced.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

} // namespace tarvane

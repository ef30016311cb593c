#pragma once

#include <exception>
#include <string>

#include "vortadsp/String.h"

namespace vortadsp {

/// The library's only exception type. Its report goes to the system log
/// (vortadsp::ConsoleLog) as soon as it is constructed, before it is thrown and
/// whether or not anybody catches it. A failure while reporting ends the process.
class Exception : public std::exception {
public:
    /// The message is `cause.what()`.
    Exception(const std::exception &cause, const char *sourceFile, unsigned long line,
              bool withLocation, bool exitAfterReport);
    Exception(const String &message, const char *sourceFile, unsigned long line, bool withLocation,
              bool exitAfterReport);
    ~Exception() override;

    /// Writes the report; with `exitAfterReport` the process then ends with status 1.
    void handleIt(bool withLocation, bool exitAfterReport);

    const char *what() const noexcept override;

private:
    void Initialise(const std::string &message, const char *sourceFile, unsigned long line,
                    bool withLocation, bool exitAfterReport) noexcept;

    std::string m_fileName; // last component of the source path only
    std::string m_message;
    unsigned long m_line = 0;
};

/// An exception whose cause is not known; its message is "unknown exception".
class UnknownException : public Exception {
public:
    UnknownException(const char *sourceFile, unsigned long line, bool withLocation,
                     bool exitAfterReport);
    ~UnknownException() override;
};

} // namespace vortadsp

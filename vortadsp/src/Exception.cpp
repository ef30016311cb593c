/*
 * Both Exception constructors go through Initialise, which stores the file name, message and line
 * before handleIt formats them for ConsoleLog; handleIt reads those fields, so the order matters.
 * UnknownException only supplies a fixed message. With exitAfterReport set the constructor does
 * not return, so a throw using it never takes place.
 */
#include "vortadsp/Exception.h"

#include <cstdlib>
#include <sstream>

#include "vortadsp/ConsoleLog.h"
#include "vortadsp/File.h"

#include "Platform.h"

namespace vortadsp {

Exception::Exception(const std::exception &cause, const char *sourceFile, unsigned long line,
                     bool withLocation, bool exitAfterReport) {
    // The text is copied, so the cause need not outlive this object.
    Initialise(cause.what(), sourceFile, line, withLocation, exitAfterReport);
}

Exception::Exception(const String &message, const char *sourceFile, unsigned long line,
                     bool withLocation, bool exitAfterReport) {
    Initialise(message.C_Str(), sourceFile, line, withLocation, exitAfterReport);
}

Exception::~Exception() = default;

void Exception::Initialise(const std::string &message, const char *sourceFile, unsigned long line,
                           bool withLocation, bool exitAfterReport) noexcept {
    // Reporting may not fail silently: whatever goes wrong while the report is
    // being made ends the process instead of losing the report.
    try {
        // String must not be built from null, so a null path counts as empty.
        const String sourcePath(sourceFile != nullptr ? sourceFile : "");
        m_fileName = sourcePath.IsEmpty() ? std::string() : File(sourcePath).GetFileName().Str();
        m_message = message;
        m_line = line;
        handleIt(withLocation, exitAfterReport);
    } catch (...) {
        static const char kLastWords[] = "vortadsp: an exception could not be reported\n";
        // The text sits in static storage and is passed without its terminating NUL.
        platform::WriteToStandardError(kLastWords, sizeof(kLastWords) - 1);
        std::exit(EXIT_FAILURE);
    }
}

// A further call after construction writes the same stored report again as a new entry.
void Exception::handleIt(bool withLocation, bool exitAfterReport) {
    std::ostringstream report;
    if (withLocation) {
        report << "Exception occured in : " << m_fileName << " at line " << m_line << " : " << '\n'
               << "  " << m_message << '\n'
               << '\n';
    } else {
        report << "Exception occured : " << m_message << '\n' << '\n';
    }
    ConsoleLog::Print(report);

    if (exitAfterReport) {
        // std::exit runs static destructors but does not unwind the stack, so local objects of the
        // callers are not destroyed.
        std::exit(EXIT_FAILURE);
    }
}

const char *Exception::what() const noexcept {
    // The pointer is valid only while this object lives.
    return m_message.c_str();
}

UnknownException::UnknownException(const char *sourceFile, unsigned long line, bool withLocation,
                                   bool exitAfterReport)
    : Exception(String("unknown exception"), sourceFile, line, withLocation, exitAfterReport) {}

UnknownException::~UnknownException() = default;

} // namespace vortadsp

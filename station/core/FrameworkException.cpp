#include "station/core/FrameworkException.h"

const char* CArchiveException::what() const noexcept
{
    switch (m_cause) {
    case None: return "No error occurred.";
    case ReadOnly: return "Tried to write to an archive opened for loading.";
    case EndOfFile: return "Reached end of file while reading an object.";
    case WriteOnly: return "Tried to read from an archive opened for storing.";
    case BadIndex: return "Invalid file format.";
    case BadClass: return "Tried to read an object into an object of the wrong type.";
    case BadSchema: return "Tried to read an object with a different version of the class.";
    case Generic: break;
    }
    return "An unknown archive error occurred.";
}

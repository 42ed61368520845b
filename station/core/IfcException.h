#pragma once

// The station library's exception family. Exceptions are thrown by value and caught
// by reference; every one carries its user-facing message text.
//
//   CIfcException                 empty message
//   +- CIfcSimpleException        m_strMessage
//   |  +- CIfcMemoryException     "Out of memory."
//   |  +- CIfcStreamException     "Stream read error." / "Stream write error."
//   |  +- CIfcRegistryException   registry messages
//   +- CIfcFileException          m_strFileName, m_nCause (0-14), m_nOsError

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <exception>

namespace ifc {

class CIfcException : public std::exception {
public:
    CIfcException() = default;
    ~CIfcException() override = default;

    // The message text of the actual exception.
    virtual QString GetMessageText() const { return {}; }

    // Copies the message into a caller buffer of nSize characters, truncated to fit and
    // always terminated; false when there is no buffer or its size is 0. The help
    // context, when asked for, is 0.
    bool GetErrorMessage(char16_t* pszBuffer, unsigned int nSize, unsigned int* pnHelpContext = nullptr) const;

    const char* what() const noexcept override;

private:
    mutable QByteArray m_abyWhat;
};

class CIfcSimpleException : public CIfcException {
public:
    explicit CIfcSimpleException(QString strMessage) : m_strMessage(std::move(strMessage)) {}
    QString GetMessageText() const override { return m_strMessage; }

    QString m_strMessage;
};

class CIfcMemoryException : public CIfcSimpleException {
public:
    CIfcMemoryException() : CIfcSimpleException(QStringLiteral("Out of memory.")) {}
};

class CIfcStreamException : public CIfcSimpleException {
public:
    using CIfcSimpleException::CIfcSimpleException;
};

class CIfcRegistryException : public CIfcSimpleException {
public:
    using CIfcSimpleException::CIfcSimpleException;
};

class CIfcFileException : public CIfcException {
public:
    CIfcFileException() = default;
    CIfcFileException(QString strFileName, int nCause, int nOsError)
        : m_strFileName(std::move(strFileName)), m_nCause(nCause), m_nOsError(nOsError) {}

    // The message of the cause with the file name filled in; empty outside 0 to 14.
    QString GetMessageText() const override;

    QString m_strFileName;
    int m_nCause = 0;
    int m_nOsError = 0;
};

// Maps a Windows system error number to the cause of a file exception.
int OsErrorToCause(int nOsError);

// Builders that throw; none returns.
[[noreturn]] void ThrowSimpleException(const QString& strText);
// Format with one integer, e.g. "List index out of bounds (%d)."
[[noreturn]] void ThrowSimpleExceptionFmt(const char* pszFormat, int nValue);
[[noreturn]] void ThrowRegistryException(const QString& strText);
// Format with one text, e.g. "Invalid data type for \"%s\"."; without a text the format
// itself is the message.
[[noreturn]] void ThrowRegistryExceptionFmt(const char* pszFormat, const QString* pstrText = nullptr);
[[noreturn]] void ThrowMemoryException();
[[noreturn]] void ThrowStreamException(const QString& strText);

}  // namespace ifc

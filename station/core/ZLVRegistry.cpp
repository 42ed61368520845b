#include "station/core/ZLVRegistry.h"

#include "station/core/IfcException.h"
#include "station/core/Strings.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace ifc {
namespace {

RegistryValueType ValueTypeOf(uint32_t nType)
{
    switch (nType) {
    case platform::RegType::Sz: return RegistryValueType::String;
    case platform::RegType::ExpandSz: return RegistryValueType::ExpandString;
    case platform::RegType::Binary: return RegistryValueType::Binary;
    case platform::RegType::DWord: return RegistryValueType::Integer;
    default: return RegistryValueType::Unknown;
    }
}

}  // namespace

CZLVRegistry::CZLVRegistry(platform::RegistryRoot hRootKey, uint32_t samAccess, bool bReadOnly)
    : m_hRootKey(hRootKey), m_bReadOnly(bReadOnly), m_samAccess(samAccess)
{
}

CZLVRegistry::~CZLVRegistry()
{
    CloseKey();
}

bool CZLVRegistry::OpenKey(const QString& strKeyPath, bool bCreate)
{
    QString strPath = strKeyPath;
    bool bAbsolute = false;
    if (strPath.startsWith(QLatin1Char('\\'))) {
        strPath.remove(0, 1);
        bAbsolute = true;
    }
    const bool bRelative = m_hKey && !bAbsolute;

    auto pKey = std::make_unique<platform::CRegistryKey>();
    uint32_t nError = 0;
    if (bCreate && !strPath.isEmpty())
        nError = bRelative ? pKey->Create(*m_hKey, strPath, m_samAccess) : pKey->Create(m_hRootKey, strPath, m_samAccess);
    else
        nError = bRelative ? pKey->Open(*m_hKey, strPath, m_samAccess) : pKey->Open(m_hRootKey, strPath, m_samAccess);
    if (nError != 0)
        return false;

    QString strNewPath = strPath;
    if (bRelative && !strPath.isEmpty())
        strNewPath = m_strKeyPath + QLatin1Char('\\') + strPath;
    else if (bRelative)
        strNewPath = m_strKeyPath;
    CloseKey();
    m_hKey = std::move(pKey);
    m_strKeyPath = strNewPath;
    return true;
}

void CZLVRegistry::CloseKey()
{
    if (!m_hKey)
        return;
    if (!m_bReadOnly)
        m_hKey->Flush();
    m_hKey.reset();
    m_strKeyPath.clear();
}

bool CZLVRegistry::GetValueInfo(const QString& strName, RegistryValueType& eType, uint32_t& nSize)
{
    if (!m_hKey)
        return false;
    uint32_t nType = 0;
    uint32_t nBytes = 0;
    if (m_hKey->QueryValue(strName, &nType, nullptr, &nBytes) != 0)
        return false;
    eType = ValueTypeOf(nType);
    nSize = nBytes;
    return true;
}

bool CZLVRegistry::ValueExists(const QString& strName)
{
    RegistryValueType eType = RegistryValueType::Unknown;
    uint32_t nSize = 0;
    return GetValueInfo(strName, eType, nSize);
}

uint32_t CZLVRegistry::ReadValue(const QString& strName, void* pBuffer, uint32_t nBufferSize, RegistryValueType& eType)
{
    uint32_t nType = 0;
    QByteArray abyData;
    if (!m_hKey || m_hKey->QueryValue(strName, &nType, &abyData) != 0 ||
        (pBuffer && static_cast<uint32_t>(abyData.size()) > nBufferSize))
        ThrowRegistryExceptionFmt("Failed to get data for \"%s\".", &strName);
    if (pBuffer && !abyData.isEmpty())
        std::memcpy(pBuffer, abyData.constData(), static_cast<size_t>(abyData.size()));
    eType = ValueTypeOf(nType);
    return static_cast<uint32_t>(abyData.size());
}

QString CZLVRegistry::ReadString(const QString& strName)
{
    RegistryValueType eType = RegistryValueType::Unknown;
    uint32_t nSize = 0;
    if (!GetValueInfo(strName, eType, nSize) || nSize == 0)
        return {};
    // The byte size serves as the capacity in characters.
    std::vector<char16_t> achText(nSize, u'\0');
    const uint32_t nRead =
        ReadValue(strName, achText.data(), static_cast<uint32_t>(achText.size() * sizeof(char16_t)), eType);
    if (eType != RegistryValueType::String && eType != RegistryValueType::ExpandString)
        ThrowRegistryExceptionFmt("Invalid data type for \"%s\".", &strName);
    const size_t nChars = nRead / sizeof(char16_t);
    size_t nLength = 0;
    // The data is UTF-16LE.
    for (size_t i = 0; i < nChars; ++i)
        achText[i] = qFromLittleEndian(achText[i]);
    while (nLength < nChars && achText[nLength] != u'\0')
        ++nLength;
    return QString::fromUtf16(achText.data(), static_cast<qsizetype>(nLength));
}

void CZLVRegistry::GetSubKeyNames(CStrings& list)
{
    list.Clear();
    QStringList astrNames;
    if (!m_hKey || m_hKey->EnumKeys(astrNames) != 0)
        return;
    for (const QString& strName : astrNames)
        list.Add(strName);
}

}  // namespace ifc

#include "rig/connect/ConnectNewLogic.h"

#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/connect/ConnectSettings.h"
#include "rig/connect/SerialPortEnum.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// A device node of characters (a serial port or a pseudo-terminal) at the path, links
// followed; a plain file, a folder or a path that is gone is none.
bool IsCharacterDevice(const QString& strPath)
{
    if (!strPath.startsWith(QLatin1Char('/')))
        return false;
    struct stat st {};
    return ::stat(QFile::encodeName(strPath).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

const RadioCompanyRow kCompanies[] = {
    {15, 1, u"Alinco", {}},
    {14, 1, u"DZ Company", {}},
    {2, 1, u"Elecraft", {}},
    {1, 1, u"ICOM", {u"PCR-1000"}},
    {9, 1, u"FlexRadio", {}},
    {3, 1, u"Kenwood", {}},
    {12, 1, u"Microtelecom", {}},
    {8, 1, u"JRC", {}},
    {13, 1, u"SDR-RADIO", {}},
    {5, 1, u"Ten-Tec", {}},
    {4, 1, u"Yaesu", {u"FT-991A", u"FT-991", u"FT-891", u"FTDX-9000", u"FT-2000", u"FT-950", u"FT-450", u"FTDX-5000",
                       u"FTDX-3000", u"FTDX-1200", u"FTDX-101D-MP", u"FTDX-10"}},
    {7, 0, u"General", {}},
    {6, 1, u"\u00AE Dem-o-Matic \u00AE", {}},
};

struct SCivRow {
    const char16_t* pszModel;
    uint8_t nAddress;
};

const SCivRow kCivAddresses[] = {
    {u"TT-OMNI VI", 0x04},   {u"IC-735", 0x04},       {u"IC-275", 0x10},       {u"IC-375", 0x12},
    {u"IC-475", 0x14},       {u"IC-575", 0x16},       {u"IC-1275", 0x18},      {u"R71", 0x1A},
    {u"IC-751A", 0x1C},      {u"IC-751A (Piexx)", 0x1C}, {u"IC-761", 0x1E},    {u"IC-271", 0x20},
    {u"IC-471", 0x22},       {u"IC-1271", 0x24},      {u"IC-781", 0x26},       {u"IC-725", 0x28},
    {u"IC-R9000", 0x2A},     {u"IC-7100", 0x88},      {u"IC-765", 0x2C},       {u"IC-970H", 0x2E},
    {u"IC-726", 0x30},       {u"IC-R72", 0x32},       {u"IC-R7000", 0x08},     {u"IC-728", 0x38},
    {u"IC-729", 0x3A},       {u"IC-737", 0x3C},       {u"IC-707", 0x3E},       {u"IC-736", 0x40},
    {u"IC-820", 0x42},       {u"IC-738", 0x44},       {u"IC-775DSP", 0x46},    {u"IC-706", 0x48},
    {u"IC-R8500", 0x4A},     {u"IC-821H", 0x4C},      {u"IC-706MkII", 0x4E},   {u"IC-756", 0x50},
    {u"IC-R10", 0x52},       {u"IC-746", 0x56},       {u"IC-706MkIIG", 0x58},  {u"IC-R75", 0x5A},
    {u"IC-756Pro", 0x5C},    {u"IC-718", 0x5E},       {u"IC-910H", 0x60},      {u"IC-78", 0x62},
    {u"IC-756ProII", 0x64},  {u"IC-746Pro", 0x66},    {u"IC-7400", 0x66},      {u"IC-703", 0x68},
    {u"IC-7800", 0x6A},      {u"IC-7800-V2", 0x6A},   {u"IC-R20", 0x6C},       {u"IC-756ProIII", 0x6E},
    {u"IC-7000", 0x70},      {u"IC-R9500", 0x72},     {u"IC-7700", 0x74},      {u"IC-7700-V2", 0x74},
    {u"IC-7200", 0x76},      {u"Perseus", 0xE1},      {u"IC-7600", 0x7A},      {u"IC-7600-V2", 0x7A},
    {u"IC-9100", 0x7C},      {u"IC-7410", 0x80},      {u"ID-31-AE", 0x84},     {u"ID-51-AE", 0x86},
    {u"ID-5100", 0x8C},      {u"IC-7850", 0x8E},      {u"IC-7851", 0x8E},      {u"IC-7300", 0x94},
    {u"IC-2730", 0x90},      {u"IC-7610", 0x98},      {u"IC-9700", 0xA2},      {u"IC-705", 0xA4},
};
static_assert(std::size(kCivAddresses) == 72);

bool In(const QString& str, std::initializer_list<const char*> lst)
{
    for (const char* psz : lst) {
        if (str == QLatin1String(psz))
            return true;
    }
    return false;
}

QStringList Speeds(std::initializer_list<const char*> lst)
{
    QStringList astr;
    for (const char* psz : lst)
        astr << QString::fromLatin1(psz);
    return astr;
}

}  // namespace

const RadioCompanyRow* RadioCompanyTable(int& nRows)
{
    nRows = static_cast<int>(std::size(kCompanies));
    return kCompanies;
}

QString CompanyOfFamily(int nFamily)
{
    for (const RadioCompanyRow& row : kCompanies) {
        if (row.nShown && row.nFamily == nFamily)
            return QString::fromUtf16(row.pszCompany);
    }
    return QString();
}

QString CompanyOfRadio(const QString& strRadio)
{
    QString strCompany = CompanyOfFamily(GetRadioFamily(strRadio));
    for (const RadioCompanyRow& row : kCompanies) {
        for (const char16_t* pszExtra : row.apszExtraModels) {
            if (pszExtra && strRadio == QString::fromUtf16(pszExtra))
                strCompany = QString::fromUtf16(row.pszCompany);
        }
    }
    return strCompany;
}

QString DefaultCivAddress(const QString& strModel)
{
    for (const SCivRow& row : kCivAddresses) {
        if (strModel == QString::fromUtf16(row.pszModel))
            return QStringLiteral("%1").arg(row.nAddress, 2, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

QStringList GetSpeedList(const QString& strRadio)
{
    switch (GetRadioFamily(strRadio)) {
    case 1:
    case 12:
        if (In(strRadio, {"IC-7300", "IC-7610", "IC-7851", "IC-9700"}))
            return Speeds({"4800", "9600", "19200", "38400", "57600", "115200"});
        return Speeds({"300", "1200", "4800", "9600", "19200", "38400"});
    case 2:
        if (In(strRadio, {"K3", "KX2", "KX3"}))
            return Speeds({"4800", "9600", "19200", "38400"});
        return Speeds({"4800"});
    case 3:
        if (In(strRadio, {"TS-50S", "TS-60S", "TS-140S", "TS-450S", "TS-680S", "TS-690S", "TS-790", "TS-850", "TS-950",
                          "R-5000"}))
            return Speeds({"4800"});
        if (strRadio == u"TS-940S")
            return Speeds({"4800", "9600"});
        return Speeds({"4800", "9600", "19200", "38400", "57600", "115200"});
    case 4:
        if (strRadio == u"FT-847")
            return Speeds({"4800", "9600", "57600"});
        if (In(strRadio, {"FT-100", "FT-1000MP MkV"}))
            return Speeds({"4800"});
        return Speeds({"4800", "9600", "38400"});
    case 5:
        return Speeds({"1200", "57600"});
    case 6:
        return Speeds({"57600"});
    case 7:
        if (strRadio == u"PCR-1000")
            return Speeds({"9600"});
        return Speeds({"300", "1200", "4800", "9600", "19200", "38400"});
    case 9:
    case 14:
        return Speeds({"9600", "19200", "38400", "57600", "115200"});
    case 10:
        return Speeds({"4800", "9600", "19200", "38400"});
    case 13:
        return Speeds({"57600"});
    case 15:
        return Speeds({"9600"});
    default:
        return {};
    }
}

SLineDefaults LineDefaultsOfFamily(int nFamily)
{
    SLineDefaults d;
    switch (nFamily) {
    case 1:
        d.bCTS = false;
        d.bEnableCTS = d.bEnableDTR = d.bEnableRTS = true;
        break;
    case 3:
        d.bCTS = true;
        d.bDTR = false;
        d.bRTS = true;
        d.bEnableCTS = d.bEnableDTR = d.bEnableRTS = true;
        break;
    case 4:
        d.bCTS = false;
        d.bEnableDTR = d.bEnableRTS = true;
        break;
    case 5:
        d.bCTS = d.bDTR = d.bRTS = true;
        d.bEnableCTS = d.bEnableDTR = d.bEnableRTS = true;
        break;
    case 7:
        d.bCTS = false;
        d.bDTR = d.bRTS = true;
        break;
    default:
        d.bCTS = d.bDTR = d.bRTS = false;
        break;
    }
    return d;
}

bool SComboState::SelectPrefix(const QString& strText)
{
    // A remembered "FT-991" must not open as "FT-991A", which may come first.
    for (int i = 0; i < astrItems.size(); ++i) {
        if (!strText.isEmpty() && astrItems[i].compare(strText, Qt::CaseInsensitive) == 0) {
            nSelected = i;
            return true;
        }
    }
    for (int i = 0; i < astrItems.size(); ++i) {
        if (astrItems[i].startsWith(strText, Qt::CaseInsensitive)) {
            nSelected = i;
            return true;
        }
    }
    return false;
}

bool SComboState::SelectText(const QString& strText)
{
    if (strText.isEmpty()) {
        if (!astrItems.isEmpty())
            nSelected = 0;
        return !astrItems.isEmpty();
    }
    for (int i = 0; i < astrItems.size(); ++i) {
        if (astrItems[i].compare(strText, Qt::CaseInsensitive) == 0) {
            nSelected = i;
            return true;
        }
    }
    return false;
}

QStringList& CConnectNewState::PortList()
{
    static QStringList s_astrPorts;
    return s_astrPorts;
}

QStringList CConnectNewState::FixedPortEntries()
{
    // The remote-station entry is the connection's own text, so that choosing it reaches
    // the remote-station link and "Auto-detect" skips it.
    return {QStringLiteral("Auto-detect"), QStringLiteral("Remote"), CConnection::kRemoteStationPortEntry};
}

QStringList CConnectNewState::RadioNames(int nFamily) const
{
    QStringList astrNames;
    int nRows = 0;
    const RadioModelRow* pRows = RadioModelTable(nRows);
    for (int i = 0; i < nRows; ++i) {
        if (pRows[i].nFamily == nFamily)
            astrNames << QString::fromUtf16(pRows[i].pszName);
    }
    for (const RadioCompanyRow& row : kCompanies) {
        if (row.nFamily != nFamily)
            continue;
        for (const char16_t* pszExtra : row.apszExtraModels) {
            if (pszExtra)
                astrNames << QString::fromUtf16(pszExtra);
        }
    }
    return astrNames;
}

void CConnectNewState::Open(const CConnectSettings& settings, const SerialPortSources& sources)
{
    m_strAddress = settings.GetString(QStringLiteral("Address"));
    m_bCTS = settings.GetInt(QStringLiteral("EnableCTS")) != 0;
    m_bDTR = settings.GetInt(QStringLiteral("EnableDTR")) != 0;
    m_bRTS = settings.GetInt(QStringLiteral("EnableRTS")) != 0;

    // Companies that are shown and have at least one model.
    m_company = SComboState();
    int nRows = 0;
    const RadioModelRow* pModels = RadioModelTable(nRows);
    for (const RadioCompanyRow& row : kCompanies) {
        if (!row.nShown)
            continue;
        const bool bHasModel =
            std::any_of(pModels, pModels + nRows, [&](const RadioModelRow& m) { return m.nFamily == row.nFamily; });
        if (bHasModel) {
            m_company.astrItems << QString::fromUtf16(row.pszCompany);
            m_company.anData << row.nFamily;
        }
    }
    m_company.nSelected = m_company.astrItems.isEmpty() ? -1 : 0;
    m_company.SelectPrefix(settings.GetString(QStringLiteral("Company")));
    OnCompanyChanged();

    // The radio box again, in table order this time.
    const int nFamily = m_company.nSelected >= 0 ? m_company.anData[m_company.nSelected] : 0;
    m_radio = SComboState();
    m_radio.astrItems = RadioNames(nFamily);
    m_radio.nSelected = m_radio.astrItems.isEmpty() ? -1 : 0;
    m_radio.SelectPrefix(settings.GetString(QStringLiteral("Radio")));
    OnRadioChanged();

    if (PortList().isEmpty()) {
        QStringList astrDescriptions, astrLocations, astrPorts, astrMakers;
        EnumerateSerialPorts(astrDescriptions, astrLocations, astrPorts, astrMakers, true, sources);
        SortSerialPorts(astrDescriptions, astrLocations, astrPorts, astrMakers);
        PortList() = astrPorts;
    }
    const QStringList astrPorts = PortList().isEmpty() ? QStringList{"COM1", "COM2", "COM3", "COM4"} : PortList();
    m_port = SComboState();
    m_port.astrItems = astrPorts + FixedPortEntries();
    m_port.nSelected = 1;
    m_strTypedPort.clear();
    const QString strPort = settings.GetString(QStringLiteral("Port"));
    if (!m_port.SelectPrefix(strPort))
        TakeUnlistedPort(strPort);
    m_speed.SelectPrefix(settings.GetString(QStringLiteral("Speed")));
}

void CConnectNewState::OnCompanyChanged()
{
    const int nFamily = m_company.nSelected >= 0 ? m_company.anData.value(m_company.nSelected) : 0;
    QStringList astrNames = RadioNames(nFamily);
    SortStringItems(astrNames);
    m_radio = SComboState();
    m_radio.astrItems = astrNames;
    m_radio.nSelected = astrNames.isEmpty() ? -1 : 0;
    OnRadioChanged();

    const SLineDefaults d = LineDefaultsOfFamily(nFamily);
    if (d.bCTS)
        m_bCTS = *d.bCTS;
    if (d.bDTR)
        m_bDTR = *d.bDTR;
    if (d.bRTS)
        m_bRTS = *d.bRTS;
    m_bEnableCTS = d.bEnableCTS;
    m_bEnableDTR = d.bEnableDTR;
    m_bEnableRTS = d.bEnableRTS;
}

void CConnectNewState::OnRadioChanged()
{
    const QString strAddress = DefaultCivAddress(m_radio.Text());
    if (!strAddress.isEmpty())
        m_strAddress = strAddress;
    UpdateControls();
}

void CConnectNewState::UpdateControls()
{
    m_nFamily = GetRadioFamily(m_radio.Text());
    m_bEnableAddress = m_nFamily == 1;
    m_bEnablePortSpeed = m_nFamily != 6;
    m_speed = SComboState();
    m_speed.astrItems = GetSpeedList(m_radio.Text());
    m_speed.nSelected = static_cast<int>(m_speed.astrItems.size()) - 1;
    m_speed.astrItems << QStringLiteral("Auto-detect");
}

void CConnectNewState::OnComPort(int nPort)
{
    if (m_port.SelectText(QStringLiteral("COM%1").arg(nPort)))
        m_strTypedPort.clear();
}

void CConnectNewState::TypePort(const QString& strPort)
{
    const QString strTrimmed = strPort.trimmed();
    if (!strTrimmed.isEmpty() && m_port.SelectText(strTrimmed))
        m_strTypedPort.clear();
    else
        m_strTypedPort = strTrimmed;
}

void CConnectNewState::TakeUnlistedPort(const QString& strPort)
{
    if (IsCharacterDevice(strPort))
        m_strTypedPort = strPort;
}

void CConnectNewState::SetLine(char chLine, bool bOn)
{
    if (chLine == 'C' && m_bEnableCTS)
        m_bCTS = bOn;
    else if (chLine == 'D' && m_bEnableDTR)
        m_bDTR = bOn;
    else if (chLine == 'R' && m_bEnableRTS)
        m_bRTS = bOn;
    else
        return;
    UpdateControls();
}

void CConnectNewState::ApplyPreset(const SPresetRow& row)
{
    qsizetype nDigits = 0;
    while (nDigits < row.strSpeed.size() && row.strSpeed[nDigits].isDigit())
        ++nDigits;
    const QString strSpeed = QString::number(row.strSpeed.left(nDigits).toUInt());
    m_company.SelectText(row.strCompany);
    OnCompanyChanged();
    m_radio.SelectText(row.strRadio);
    OnRadioChanged();
    if (m_port.SelectText(row.strPort))
        m_strTypedPort.clear();
    else
        TakeUnlistedPort(row.strPort);
    m_speed.SelectText(strSpeed);
    m_strAddress = row.strAddress;
    m_bCTS = row.strCTS == u"X";
    m_bDTR = row.strDTR == u"X";
    m_bRTS = row.strRTS == u"X";
}

#include "rig/app/ConnectSettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

const QString CConnectSettingsFile::kFileName = QStringLiteral("ZLVConnectSettings.xml");

CConnectSettingsFile::CConnectSettingsFile(const QString& strPath) : m_strPath(strPath) {}

QString CConnectSettingsFile::Value(const QString& strKey, const QString& strDefault) const
{
    return m_mapValues.value(strKey, strDefault);
}

void CConnectSettingsFile::SetValue(const QString& strKey, const QString& strValue)
{
    m_mapValues.insert(strKey, strValue);
}

bool CConnectSettingsFile::Exists() const
{
    return QFileInfo::exists(m_strPath);
}

bool CConnectSettingsFile::Load()
{
    m_mapValues.clear();
    m_strLoadError.clear();
    m_bSaveRefused = false;
    QFile file(m_strPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_strLoadError = QString("Cannot open %1: %2").arg(m_strPath, file.errorString());
        m_bSaveRefused = true;
        return false;
    }
    QXmlStreamReader reader(&file);
    QMap<QString, QString> mapRead;
    bool bRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (!bRoot) {
            if (reader.name() != QLatin1String("ZLVConnectSettings")) {
                reader.raiseError("the file is not a connection settings file");
                break;
            }
            bRoot = true;
            continue;
        }
        if (reader.name() == QLatin1String("Setting")) {
            const QString strName = reader.attributes().value("name").toString();
            mapRead.insert(strName, reader.readElementText());
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError() || !bRoot) {
        m_strLoadError = QString("%1 line %2: %3")
                             .arg(m_strPath)
                             .arg(reader.lineNumber())
                             .arg(reader.hasError() ? reader.errorString() : QString("empty file"));
        m_bSaveRefused = true;
        return false;
    }
    m_mapValues = mapRead;
    return true;
}

bool CConnectSettingsFile::Save()
{
    if (m_bSaveRefused)
        return false;
    QSaveFile file(m_strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement("ZLVConnectSettings");
    for (auto it = m_mapValues.constBegin(); it != m_mapValues.constEnd(); ++it) {
        writer.writeStartElement("Setting");
        writer.writeAttribute("name", it.key());
        writer.writeCharacters(it.value());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError() && file.commit();
}

void CConnectSettingsFile::SeedFirstRun()
{
    m_mapValues.insert("Company", "Kenwood");
    m_mapValues.insert("Radio", "TS-2000: Demo");
    m_mapValues.insert("Port", "None");
    m_mapValues.insert("Speed", "0");
    m_mapValues.insert("Address", "00");
    m_mapValues.insert("EnableCTS", "0");
    m_mapValues.insert("EnableDTR", "0");
    m_mapValues.insert("EnableRTS", "0");
    m_mapValues.insert("Presets", "TS-2000: Demo,None,0");
    m_mapValues.insert("AutoConnect", "1");
}

#include "satellite/shell/LogfileModel.h"

#include "station/core/XMLMgr.h"

#include <QDateTime>
#include <QLocale>

CLogfileModel::CLogfileModel(QObject* pParent) : QAbstractTableModel(pParent)
{
    m_aRows.reserve(10000);
}

void CLogfileModel::Append(const Row& row)
{
    const int n = static_cast<int>(m_aRows.size());
    beginInsertRows(QModelIndex(), n, n);
    m_aRows.push_back(row);
    endInsertRows();
}

void CLogfileModel::AddLine(const QString& strSource, const QString& strText)
{
    const size_t n = m_aRows.size();
    QString time, cls;
    const qsizetype bar = strSource.indexOf(QLatin1Char('|'));
    if (!strSource.isEmpty() && bar >= 0) {
        time = strSource.left(bar);
        cls = strSource.mid(bar + 1);
    } else {
        time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        cls = strSource;
    }
    if (cls.isEmpty() && strText.isEmpty())
        time.clear();
    const bool lastBlank = n >= 1 && m_aRows[n - 1].strTime.isEmpty();
    if (n >= 1 && !lastBlank && cls != m_aRows[n - 1].strClass)
        Append({});
    const size_t m = m_aRows.size();
    if (m >= 1 && m_aRows[m - 1].strTime.isEmpty() && time.isEmpty())
        return;
    Append({time, cls, strText});
}

void CLogfileModel::Erase()
{
    beginResetModel();
    m_aRows.clear();
    endResetModel();
}

bool CLogfileModel::WriteXml(const QString& strPath) const
{
    CXMLMgr xml;
    xml.m_bUTF8 = 1;
    if (!XmlStatus::Succeeded(xml.Initialise(true, strPath, QStringLiteral("LogfileView"), 392)))
        return false;
    XmlElement root = xml.CreateRootNode(QStringLiteral("ZLV"), QString(), true);
    xml.AddAttribute(root, QStringLiteral("Description"), QStringLiteral("Logfile"));
    xml.AddAttribute(root, QStringLiteral("Created"),
                     QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm")));
    for (const Row& r : m_aRows) {
        XmlElement e = xml.CreateSubNode(root, QStringLiteral("Row"));
        xml.AddAttribute(e, QStringLiteral("Time"), r.strTime);
        xml.AddAttribute(e, QStringLiteral("Class"), r.strClass);
        xml.AddAttribute(e, QStringLiteral("Text"), r.strText);
    }
    return XmlStatus::Succeeded(xml.Save(strPath, true));
}

bool CLogfileModel::LoadXml(const QString& strPath)
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV") ||
        xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Description")) != QLatin1String("Logfile"))
        return false;
    AddLine(QString(), QString());
    AddLine(QStringLiteral("++"), strPath);
    AddLine(QString(), QString());
    for (XmlNode p = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Row")); p; p = xml.NextSibling(p, QStringLiteral("Row")))
        Append({xml.GetNamedItem(p, QStringLiteral("Time")), xml.GetNamedItem(p, QStringLiteral("Class")),
                xml.GetNamedItem(p, QStringLiteral("Text"))});
    AddLine(QString(), QString());
    AddLine(QStringLiteral("--"), strPath);
    AddLine(QString(), QString());
    return true;
}

int CLogfileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_aRows.size());
}

int CLogfileModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant CLogfileModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row& r = m_aRows[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case 0: return r.strTime;
    case 1: return r.strClass;
    default: return r.strText;
    }
}

QVariant CLogfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const names[] = {"Time", "Class", "Text"};
    return section >= 0 && section < 3 ? QString::fromLatin1(names[section]) : QString();
}

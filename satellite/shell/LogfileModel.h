#pragma once
// The program log's rows: time, source ("Class") and text; a blank row separates the
// groups of lines of one source.
//
// Saved log file:
//   <?xml ...?> banner
//   <ZLV Description="Logfile" Created="%d-%b-%Y %H:%M">
//     <Row Time="..." Class="..." Text="..."/>...   every row in order, blank rows included

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

class CLogfileModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString strTime, strClass, strText;
        bool IsBlank() const { return strTime.isEmpty(); }
    };

    explicit CLogfileModel(QObject* pParent = nullptr);

    // Appends a line: the source may be "time|class"; empty source and text ask for a
    // blank row (never two in a row); a change of source opens a new group.
    void AddLine(const QString& strSource, const QString& strText);
    void Erase();
    bool WriteXml(const QString& strPath) const;
    // Loads a saved log between a "++" and a "--" line; false (nothing added) when the
    // file is not a saved log.
    bool LoadXml(const QString& strPath);

    const std::vector<Row>& Rows() const { return m_aRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Append(const Row& row);
    std::vector<Row> m_aRows;
};

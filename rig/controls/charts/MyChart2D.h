#pragma once

// The chart window of the band-scope dialog: a chart view whose context menu offers
// "Save Image", which writes the chart as JPEG (quality 80), PNG or a Windows bitmap,
// chosen by the file name's ending (".jpg", ".png", anything else a bitmap; letter case
// ignored), and then offers to open the file.

#include <QChartView>
#include <QString>

class CMyChart2D : public QChartView {
    Q_OBJECT
public:
    explicit CMyChart2D(QWidget* pParent = nullptr);

    // Writes the chart's picture to the path in the format its ending chooses; the
    // result of the write is not examined by the command (as the chart library's was not).
    bool WriteImage(const QString& strPath) const;
    // Command 33666: the save dialog, the picture, the question "Display file now?".
    void OnSaveImage();

    QString m_strFileName = QStringLiteral("ZLV Chart");

protected:
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
};

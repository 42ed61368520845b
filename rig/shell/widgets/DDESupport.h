#pragma once

// "DDE Monitor": every item of the rig program's DDE topic with its current value,
// refreshed four times a second, for software developers.

#include "rig/controls/widgets/BaseDialog.h"

#include <QStringList>
#include <QTimer>

class QLabel;
class QTreeWidget;

namespace platform {
class CDDEServer;
}

class CDDESupport : public CBaseDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kTemplateId = 556;
    enum ControlIds { IdCaption = 1140, IdList = 1126, IdViewer = 1654 };

    CDDESupport(platform::CDDEServer& server, QWidget* pParent = nullptr);

    void Refresh();
    QTreeWidget* List() const { return m_pList; }
    // The rows as a text file, "Item<tab>Value" lines (the "&Viewer" button opens it in
    // the desktop's viewer); its path, or empty when it cannot be written.
    QString ExportRows();

    QString m_strService = QStringLiteral("ZLV_RADIO");
    QString m_strTopic = QStringLiteral("ZLV_CAT");

protected:
    void OnInitDialog() override;

private:
    platform::CDDEServer& m_server;
    QLabel* m_pCaption = nullptr;
    QLabel* m_pServiceTopic = nullptr;
    QTreeWidget* m_pList = nullptr;
    QTimer m_timer;
};

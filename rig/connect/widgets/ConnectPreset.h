#pragma once

// The connect dialog's "Preset" page: the saved connections, one row each, sorted; a
// selected row is shown on the New page, a double-clicked one connects at once, and
// "Remo&ve" deletes the selected one after asking.

#include "rig/controls/widgets/BaseChildDialog.h"

#include <QStringList>

class CConnectNew;
class CConnectSettings;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CConnectPreset : public CBaseChildDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 660;
    enum Columns { ColCompany, ColRadio, ColPort, ColSpeed, ColAddress, ColCTS, ColDTR, ColRTS };

    // The page changes the settings' "Preset" and "Presets" and saves them.
    CConnectPreset(CConnectSettings& settings, CConnectNew* pNewPage);
    unsigned GetTemplateId() const override { return kTemplateId; }

    void FillList();
    // Shows the selected row on the New page and remembers it as "Preset".
    void ApplySelection();
    void OnRemove();

    QTreeWidget* m_pList = nullptr;
    QPushButton* m_pRemove = nullptr;

signals:
    // The "&Connect" command of the connect dialog (a double-clicked preset).
    void connectRequested();

protected:
    void OnInitDialog() override;

private:
    void UpdateRemove();

    CConnectSettings& m_settings;
    CConnectNew* m_pNewPage;
    QStringList m_astrPresets;
};

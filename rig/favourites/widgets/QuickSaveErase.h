#pragma once

// Erases chosen quick saves: one line per entry ("14.074.000  USB") with a tick; OK
// removes the ticked entries and saves both lists, Cancel changes nothing.

#include "rig/favourites/QuickSave.h"

#include <QDialog>

class QListWidget;

class CQuickSaveErase : public QDialog {
    Q_OBJECT
public:
    explicit CQuickSaveErase(CQuickSave& quickSave, QWidget* pParent = nullptr);
    QListWidget* List() const { return m_pList; }
    void accept() override;

private:
    CQuickSave& m_quickSave;
    QListWidget* m_pList = nullptr;
};

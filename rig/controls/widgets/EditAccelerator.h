#pragma once

// The shortcut editor: one key with optional Alt and Ctrl, bound to an arrow key of the
// radio panel or to a panel button's text. It shows the shortcuts already assigned and
// the program's reserved ones, warns when the combination is taken and asks before
// overwriting. The caller stores the result (ApplyToSet).

#include "rig/controls/CustomAccelerators.h"

#include <QDialog>
#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CEditAccelerator : public QDialog {
    Q_OBJECT
public:
    CEditAccelerator(QWidget* pParent, const QStringList& astrAssignedNames, const QList<uint32_t>& anAssignedCodes,
                     bool bAlt, bool bCtrl, const QString& strKey, const QString& strTarget);

    const CEditAcceleratorState& State() const { return m_state; }
    uint32_t Code() const { return m_state.Code(); }
    QString TargetText() const { return m_state.TargetText(); }
    // Puts the edited shortcut into the set and stores the set in the options.
    void ApplyToSet(CCustomAccelerators& set) const;

    QLineEdit* m_pKey = nullptr;
    QCheckBox* m_pAlt = nullptr;
    QCheckBox* m_pCtrl = nullptr;
    QRadioButton* m_apTarget[5] = {};
    QLineEdit* m_pText = nullptr;
    QListWidget* m_pAssigned = nullptr;
    QListWidget* m_pReserved = nullptr;
    QLabel* m_pWarning = nullptr;
    QPushButton* m_pOk = nullptr;

public slots:
    void accept() override;

protected:
    // Focusing the button-text edit chooses the text target.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Validate();
    CEditAcceleratorState m_state;
};

// Turns key presses on a window into the custom shortcuts' texts: a press whose code is
// in the set is consumed and reported through triggered().
class CAcceleratorDispatcher : public QObject {
    Q_OBJECT
public:
    CAcceleratorDispatcher(const CCustomAccelerators& set, QObject* pParent = nullptr);

signals:
    void triggered(const QString& strText);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    const CCustomAccelerators& m_set;
};

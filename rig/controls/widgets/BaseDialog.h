#pragma once

// The base of the rig program's dialogs: anchored controls that follow the dialog's size
// (rig/controls/ControlAnchor.h), a remembered window rectangle per dialog in the option
// store (rig/controls/WindowGeometry.h), a minimum size of the designed size, tooltips
// from "status\ntooltip" prompt texts, a 250 ms command-update tick for toolbar buttons
// and an optional toolbar at the top.
//
// Controls are known by their ids: SetControlId gives a child widget its id.

#include "rig/controls/ControlAnchor.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QRect>
#include <QTimer>
#include <functional>
#include <vector>

#include <QToolBar>

class QAction;

// The toolbar a dialog embeds; its buttons are updated from the dialog's command-update
// handlers on every tick.
class CBaseDialogToolBar : public QToolBar {
    Q_OBJECT
public:
    using QToolBar::QToolBar;
};

class CBaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit CBaseDialog(uint32_t nTemplateId, QWidget* pParent = nullptr);
    ~CBaseDialog() override;

    static void SetControlId(QWidget* pControl, int nId);
    static int ControlId(const QWidget* pControl);
    QWidget* GetDlgItem(int nId) const;

    // Replaces the anchor list by a copy (recorded rectangles cleared).
    void SetAnchors(const ControlAnchor* pAnchors, int nCount);
    void RecordLayout();
    void RepositionControls();
    // 0 saves, 1 restores.
    void SaveGeometry(int nMode);
    void SetFrameMetrics();
    // The toolbar above the controls: moves moveIds down by the toolbar's height + 4 and
    // the top edges of shrinkIds. Each action's data() holds its command id.
    void CreateToolbar(const QList<QAction*>& aActions, const QList<int>& anMoveIds, const QList<int>& anShrinkIds);
    QString GetCaption() const { return windowTitle(); }

    // A control's prompt text, "status text\ntooltip"; the tooltip is its second part (at
    // most 80 characters). Stands for the string resources of the controls' ids.
    static void SetPromptText(int nId, const QString& strPrompt);
    static QString TooltipText(int nId);

    uint32_t TemplateId() const { return m_nTemplateId; }
    bool IsAnchored(int nId) const;
    bool IsGeometryRestored() const { return m_bGeometryRestored; }
    bool IsLayoutReady() const { return m_bLayoutReady; }
    CBaseDialogToolBar* ToolBar() const { return m_pToolBar; }
    int ToolbarOffset() const { return m_nToolbarOffset; }

    int32_t m_nGeometryVariant = 0;
    bool m_bRestoreOnStart = true;
    bool m_bNoGrip = false;
    bool m_bResizable = true;
    // Called after every relayout (the dialogs' post-layout message).
    std::function<void()> m_fnPostLayout;

    void setVisible(bool bVisible) override;

signals:
    void CommandUpdateTick();

protected:
    // Runs once, just before the dialog is first shown.
    virtual void OnInitDialog();
    // Command-update handler of a toolbar command: return false when the dialog has none
    // (the button is then disabled).
    virtual bool OnUpdateCommand(int nId, QAction* pAction);

    void resizeEvent(QResizeEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    struct Anchored {
        ControlAnchor anchor;
        QRect rcRecorded;  // in dialog client coordinates
    };
    void OnTick();
    void CentreOverOwner();

    uint32_t m_nTemplateId;
    std::vector<Anchored> m_aAnchors;
    QSize m_sizeLayout;
    QSize m_sizeInitial;
    bool m_bLayoutReady = false;
    bool m_bGeometryRestored = false;
    bool m_bInitDone = false;
    int m_nToolbarOffset = 0;
    CBaseDialogToolBar* m_pToolBar = nullptr;
    QTimer m_timerSave;  // 1002: two seconds after the last move
    QTimer m_timerTick;  // 1003: 250 ms command update
};

// The resizable dialog with a command bar: the same layout and geometry, never a size
// grip, and its toolbar named "Standard".
class CBaseJockDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CBaseJockDialog(uint32_t nTemplateId, QWidget* pParent = nullptr);
    // The toolbar, the shrink control's top moved below it and moveIds moved down.
    bool ApplyLayout(const QList<QAction*>& aActions, int nShrinkId, const QList<int>& anMoveIds, bool bTextBelowIcons);
};

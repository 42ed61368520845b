#pragma once

// The extended standard controls of the rig program's dialogs: combo box, edit, rich
// text view, static text and tree with leaf drag-and-drop and three-state check boxes.

#include "rig/controls/ControlSettings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMetaType>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

class CMagicComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // The selected item's text; empty when nothing is selected.
    QString GetSelectedText() const;
    // Selects the first item whose data equals the value (unless it already is); false
    // when there is none (selection unchanged).
    bool SelectByData(uint32_t nValue);
    // Adds every string with its array index as item data.
    void AddStrings(const QStringList& astrItems);
    // Selects the first item that begins with the text (case ignored; an empty text
    // selects item 0 first); its index or -1.
    int SelectByText(const QString& strText);
};

class CMagicEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CMagicEdit(QWidget* pParent = nullptr);
    // The info colours: background and text (defaults: the tooltip colours).
    void SetInfoColours(bool bOn);
    void SetInnerMargin(int nPixels);
    // Writes the text as lines to "ZLV Help.txt" in the data folder (no header) and
    // returns the file's path; empty when it cannot be written.
    QString WriteHelpFile(const QString& strDataFolder) const;
    // Writes the help file and opens it in the system's text viewer, without waiting.
    void OpenInNotepad(const QString& strDataFolder);
    static constexpr int kTextLimit = 65536;
    COLORREF m_colBackground;
    COLORREF m_colText;

private:
    bool m_bInfoColours = false;
};

class CMagicRichEditCtrl : public QTextBrowser {
    Q_OBJECT
public:
    explicit CMagicRichEditCtrl(QWidget* pParent = nullptr);
    // Shows a help text resource (RegisterTextResource); an unknown number shows nothing.
    void LoadTextResource(unsigned int nResourceId);
    // "View": writes the text to the first "<product>_NNN.rtf" (NNN from 000 to 099) that
    // can be created in the folder and returns its path (empty when none could be).
    QString SaveToFolder(const QString& strFolder, const QString& strProduct) const;
    bool IsFirstLoadDone() const { return m_bFirstLoadDone; }

private:
    bool m_bFirstLoadDone = false;
    QString m_strLoaded;
};

class CMagicStatic : public QLabel {
    Q_OBJECT
public:
    explicit CMagicStatic(QWidget* pParent = nullptr);
    void SetColours(COLORREF colBack, COLORREF colText);
    COLORREF m_colBackground;
    COLORREF m_colText;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void ApplyColours();
};

// The payload of the tree's drop message: the dragged leaf and the leaf it was dropped on.
struct TreeDropRecord {
    QTreeWidgetItem* pDragged = nullptr;
    QTreeWidgetItem* pTarget = nullptr;
};
Q_DECLARE_METATYPE(TreeDropRecord)

class CMagicTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMagicTreeCtrl(QWidget* pParent = nullptr);

    // Check boxes: 1 unchecked, 2 checked, 3 partly checked (some leaves below checked).
    bool m_bCheckBoxes = false;
    unsigned int m_nCheckMessage = 0;  // posted to the parent after a check click; 0 none
    uintptr_t m_nNotifyParam = 0;
    // Drag and drop of leaves, while the drop message is not 0; posted to the owner.
    unsigned int m_nDropMessage = 0;
    QObject* m_pDropOwner = nullptr;

    static int CheckState(const QTreeWidgetItem* pItem);
    void SetCheckState(QTreeWidgetItem* pItem, int nState);
    void SetCheckStateRecursive(QTreeWidgetItem* pItem, int nState);
    // Recomputes every item with children below (and including) the item, bottom-up; null
    // for the whole tree.
    void RefreshParentCheckStates(QTreeWidgetItem* pItem);
    void CountCheckedLeaves(QTreeWidgetItem* pItem, int& nChecked, int& nUnchecked) const;
    // A click on an item's check box: unchecked becomes checked, checked or partly
    // checked becomes unchecked, with all descendants; then the ancestors follow.
    void ToggleCheck(QTreeWidgetItem* pItem);
    // The check box area of an item, in viewport coordinates.
    QRect CheckBoxRect(const QTreeWidgetItem* pItem) const;

    bool IsDragging() const { return m_pDragged != nullptr; }

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void UpdateAncestors(QTreeWidgetItem* pItem);
    int StateFromLeaves(QTreeWidgetItem* pItem) const;
    void EndDrag();
    void OnScrollTick();

    QTreeWidgetItem* m_pDragged = nullptr;
    QTreeWidgetItem* m_pDropTarget = nullptr;
    QTreeWidgetItem* m_pPressed = nullptr;
    QTreeWidgetItem* m_pLastCheckPress = nullptr;
    QElapsedTimer m_timerLastCheckPress;
    QPoint m_ptPress;
    QPoint m_ptMouse;
    QTimer m_timerScroll;  // 1: every 75 ms while dragging
    QTimer m_timerExpand;  // 2: 1000 ms over an item with children
    int m_nScrollTicks = 0;
};

#pragma once

// The base of dialogs that live inside another dialog: fitted onto a placeholder control
// of the parent, and scrolled vertically (scroll bar and wheel) when the parent gives them
// less height than they were designed with.

#include <QHash>
#include <QRect>
#include <QWidget>

class QScrollBar;

class CBaseChildDialog : public QWidget {
    Q_OBJECT
public:
    CBaseChildDialog();

    // The dialog's template id.
    virtual unsigned GetTemplateId() const = 0;

    // Gives the dialog its parent, runs its initialisation at its designed size and moves
    // it onto the placeholder (a control of the parent with that id); without such a
    // control it stays where it is.
    void CreateInPlaceholder(QWidget* pParent, int nPlaceholderId);

    int ScrollPosition() const { return m_nScrollPos; }
    int ScrollRange() const;
    QScrollBar* ScrollBar() const { return m_pScrollBar; }
    // Key 0 holds the client rectangle at initialisation; derived dialogs keep their own.
    QHash<unsigned, QRect> m_mapRects;

    // A scroll-bar request (line, page, thumb) and a wheel message.
    void OnVScroll(int nCode, int nThumbPosition = 0);
    void OnWheel(int nDelta);

protected:
    // Called once by CreateInPlaceholder before placing; derived dialogs build their
    // controls here and call the base.
    virtual void OnInitDialog();
    void resizeEvent(QResizeEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    void ScrollBy(int nDelta);
    void UpdateScrollBar();

    QWidget* m_pOwner = nullptr;
    QRect m_rcInitial;
    int m_nClientHeight = 0;
    int m_nScrollPos = 0;
    QScrollBar* m_pScrollBar;
};

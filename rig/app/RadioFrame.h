#pragma once

// One radio window of the main frame: the view's logic (CRadioView) over the radio's
// connection, and its panel (CRadioPanel) built from the model's tables. The window shows
// what the view learns, turns the panel's presses, menu choices and slider moves into the
// view's requests, answers the text commands routed to this radio, and closes only when
// the view's close request has gone through the communications worker.

#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/RadioViewLink.h"
#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/shell/TextCommandTarget.h"

#include <QHash>
#include <QWidget>
#include <memory>

class CConnection;
class QLabel;
class QMenu;
class QProgressBar;

class CRadioFrame : public QWidget, public IRadioViewWindow, public ITextCommandTarget {
    Q_OBJECT
public:
    // strModel: the model of the tables ("TS-2000"); strTitle: the window title (the radio
    // commands text of the connect).
    CRadioFrame(std::unique_ptr<CConnection> pConnection, const QString& strModel, const QString& strTitle,
                IRadioRequestQueue* pQueue, IRadioViewHost* pHost, QWidget* pParent = nullptr);
    ~CRadioFrame() override;

    CRadioView& View() { return *m_pView; }
    CRadioPanel& Panel() { return *m_pPanel; }
    // The radio as the DDE topic and the emulated ports use it.
    IRadioLink& Link() { return *m_pLink; }
    const QString& Title() const { return m_strTitle; }
    const QString& Model() const { return m_strModel; }

    // The user closes the window: the view's close request goes first; the window goes
    // when its result is back (CloseFrame). bNow (the program's shutdown, workers already
    // stopped) closes at once.
    void RequestClose();
    // "Slider &Controls" (the choice is kept per model) and "&Next Slider Layout".
    void ToggleSliders();
    void NextSliderLayout();
    // "&Elecraft" (Extended Menus) and the panel's "Menu" button on the K3, KX3 and KX2:
    // the modal configuration-menu window over this radio's connection.
    void OpenElecraftMenu();
    // The commands of the window's context menu (right button), in order; 0 separates.
    // Each is the main frame's action named "cmd<number>"; one the frame lacks is shown
    // disabled.
    static const QList<int>& ContextMenuCommands();
    // Builds the context menu (the caller shows it).
    QMenu* BuildContextMenu();
    bool IsClosed() const { return m_bClosed; }
    // The frame's Copy (57634) when this window is the active one and no pane with the
    // focus took it: the radio's frequency as dotted text on the clipboard.
    Q_INVOKABLE bool OnFrameCommand(int nCommand);

    // IRadioViewWindow
    void ShowDisplayText(bool bMain, const QString& strText) override;
    void ShowDisplayMode(const QString& strMode) override;
    void ShowDisplayDropdown(const QString& strName, const QString& strValue) override;
    void PaintButton(const QString& strName, bool bOn) override;
    void SetDropdownCaption(const QString& strName, const QString& strCaption, const QString& strToolTip) override;
    void SetBarMeter(bool bSMeter, int nValue, int nMax, const QString& strText) override;
    void SetSideMeter(const QString& strName, int nValue, int nMax) override;
    void SetSliderPosition(int nSliderIndex, int nValue) override;
    void EnableView(bool bEnable) override;
    void SetCaption(const QString& strTitle) override;
    void CloseFrame() override;

    // ITextCommandTarget
    int RadioNumber() const override;
    QString RadioName() const override;
    void OnListenerCommand(TextCommandRequest& request) override;
    void OnSetSplit(bool bSplitOn) override;

protected:
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

signals:
    // The view's close has completed: the main frame removes the window.
    void Closed(CRadioFrame* pFrame);

private:
    void RegisterPanel();

    std::unique_ptr<CRadioView> m_pView;
    std::unique_ptr<CRadioViewLink> m_pLink;
    CRadioPanel* m_pPanel = nullptr;
    QLabel* m_pMode = nullptr;
    QProgressBar* m_pSMeter = nullptr;
    QString m_strModel;
    QString m_strTitle;
    QHash<QString, int> m_mapSliderIndex;  // slider name -> the view's slider index
    QList<QString> m_lstSliderNames;       // by the view's slider index
    bool m_bClosed = false;
};

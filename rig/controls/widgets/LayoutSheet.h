#pragma once

// The "Customize Layout" sheet: appearance pages over the display settings, an undo
// snapshot, Apply / OK / Cancel, and the colour-scheme operations the pages ask for by
// registered message (load defaults, save, rename, load from a scheme or file, save to a
// file).
//
// A page is a CLayoutPage: it saves its controls into a settings set, loads them from
// one, and keeps a modified flag; the Buttons, Layout and Sliders: Layout pages also
// report whether the panel must be rebuilt (change flag), and the Layout page applies
// or restores the custom layout.

#include "rig/controls/ControlSettings.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QTabWidget;

class CLayoutPage : public QWidget {
    Q_OBJECT
public:
    enum Kind { Other, Schemes, Layout, Buttons, SlidersLayout };
    explicit CLayoutPage(Kind eKind, QWidget* pParent = nullptr) : QWidget(pParent), m_eKind(eKind) {}
    virtual void SaveInto(CControlSettings& settings) = 0;
    virtual void LoadFrom(const CControlSettings& settings) = 0;
    // The Layout page: 1 applies the custom layout, 0 restores the earlier one.
    virtual void ApplyCustomLayout(int) {}
    // The Schemes page: the selected scheme's name ("" when none) and its list refresh.
    virtual QString SelectedScheme() const { return QString(); }
    virtual void RefreshSchemes() {}

    Kind m_eKind;
    bool m_bModified = false;
    bool m_bChanged = false;
};

class CLayoutSheet : public QDialog {
    Q_OBJECT
public:
    static const QStringList& PageTitles();

    // nStartPage < 0: the stored "Layout Page" (default: the number itself); outside 0 to
    // 8: 0. The snapshot is the settings as stored in the registry now.
    CLayoutSheet(QWidget* pParent, int nStartPage, const QString& strRadio);
    // Adds the pages in tab order (the titles of PageTitles replace theirs).
    void AddPage(CLayoutPage* pPage);
    // Where "RegisteredMessage::nMsgNewSettings" and "nMsgRestart" go.
    void SetTargets(QObject* pMainFrame, QObject* pRadioView);

    void Apply(bool bFlag);
    int StartPage() const { return m_nStartPage; }
    QString LayoutFileName() const { return m_strLayoutFile; }

    // The scheme operations (the registered messages call them).
    void OnLoadDefaults();
    void OnSaveScheme();
    void OnRenameScheme();
    void OnLoadFromFile(const QString& strPath, bool bSelected);
    void OnSaveToFile();

    QTabWidget* m_pTabs = nullptr;
    QList<CLayoutPage*> m_apPages;
    QString m_strLastFileName = QStringLiteral("ZLV Colour Scheme.opt");
    bool m_bButtonsApplied = false;
    bool m_bLayoutApplied = false;

public slots:
    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    // The scheme-name prompt: false when cancelled.
    virtual bool AskSchemeName(const QString& strCaption, const QString& strInitial, QString& strName);

private:
    CLayoutPage* PageOf(CLayoutPage::Kind eKind) const;
    CControlSettings PagesSettings() const;
    void LoadPages(const CControlSettings& settings);
    void ShowError(const QString& strCaption, const QString& strText);
    void StorePage();

    CControlSettings m_snapshot;
    QPointer<QObject> m_pMainFrame;
    QPointer<QObject> m_pRadioView;
    int m_nStartPage = 0;
    QString m_strLayoutFile;
    bool m_bInitialised = false;
};

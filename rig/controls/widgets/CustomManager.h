#pragma once

// The user CAT command dialogs: the "CAT Command Manager" that edits a model's list of
// definitions (a copy; the caller takes the list after OK) and the "CAT Command
// Definition" dialog that edits one definition with help for the radio family's notation.

#include "rig/controls/CustomCommands.h"
#include "rig/controls/widgets/BaseDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CMagicRichEditCtrl;
class QTreeWidget;

namespace CustomManagerCmd {
constexpr int New = 33809;
constexpr int Copy = 33810;
constexpr int Edit = 33811;
constexpr int Delete = 33812;
constexpr int Load = 33813;
constexpr int Save = 33814;
constexpr int Up = 33815;
constexpr int Down = 33816;
}  // namespace CustomManagerCmd

class CCustomDefn : public CBaseDialog {
    Q_OBJECT
public:
    CCustomDefn(QWidget* pParent, int nFamily, const QString& strTitle, const QString& strCommand,
                const QString& strDescription);

    // The help text shown for a family (empty for families without help).
    static QString HelpText(int nFamily);

    QString m_strTitle;
    QString m_strCommand;
    QString m_strDescription;

    QLineEdit* m_pTitle = nullptr;
    QPlainTextEdit* m_pCommand = nullptr;
    QLineEdit* m_pDescription = nullptr;
    CMagicRichEditCtrl* m_pHelp = nullptr;
    QPushButton* m_pOk = nullptr;

public slots:
    void accept() override;

private:
    void Validate();
    int m_nFamily;
};

class CCustomManager : public CBaseJockDialog {
    Q_OBJECT
public:
    CCustomManager(QWidget* pParent, const CCustomList& list, const QString& strModel, int nFamily,
                   const QString& strPath);

    // Runs a toolbar command (as its button does).
    void RunCommand(int nId);

    CCustomList m_list;
    QString m_strPath;
    QString m_strModel;
    QString m_strBaseCaption;
    QTreeWidget* m_pList = nullptr;
    QList<QAction*> m_aActions;

public slots:
    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;
    bool OnUpdateCommand(int nId, QAction* pAction) override;

private:
    void Fill();
    void AddRow(const CCustom& item);
    void RowsToList();
    void SizeColumns();
    void Mark();
    int SelectedCount() const;
    int FirstSelected() const;
    int m_nFamily;
};
